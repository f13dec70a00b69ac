// Placeholder translation unit for a module that has no sources yet.
namespace eg::detail { void empty_module_anchor() {} }
