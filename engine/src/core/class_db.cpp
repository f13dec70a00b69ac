/*
 * Answers questions about classes by name, using ClassInfo records that each point to their
 * parent. Single lookups climb from the class to its root, so a child's entry hides a parent's of
 * the same name, while the full lists run from the root down. ClassDB stores pointers and no
 * copies, so a ClassInfo must live as long as the database uses it.
 */
#include "engine/core/class_db.hpp"

#include <set>

namespace eg {

const PropertyInfo* ClassInfo::find_property(std::string_view prop) const {
    for (const ClassInfo* c = this; c; c = c->parent)
        for (const PropertyInfo& p : c->properties)
            if (p.name == prop) return &p;
    return nullptr;
}

const MethodInfo* ClassInfo::find_method(std::string_view method) const {
    for (const ClassInfo* c = this; c; c = c->parent)
        for (const MethodInfo& m : c->methods)
            if (m.name == method) return &m;
    return nullptr;
}

bool ClassInfo::is_a(std::string_view class_name) const {
    for (const ClassInfo* c = this; c; c = c->parent)
        if (c->name == class_name) return true;
    return false;
}

std::vector<const PropertyInfo*> ClassInfo::all_properties() const {
    std::vector<const ClassInfo*> chain;
    for (const ClassInfo* c = this; c; c = c->parent) chain.push_back(c);
    std::vector<const PropertyInfo*> out;
    // The chain was gathered child first, so it is walked backwards to put base properties first.
    // A name declared in both parent and child is listed twice.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const PropertyInfo& p : (*it)->properties) out.push_back(&p);
    return out;
}

std::vector<const MethodInfo*> ClassInfo::all_methods() const {
    std::vector<const ClassInfo*> chain;
    for (const ClassInfo* c = this; c; c = c->parent) chain.push_back(c);
    std::vector<const MethodInfo*> out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const MethodInfo& m : (*it)->methods) out.push_back(&m);
    return out;
}

// Made on first use by creating one sample object and reading its properties, then kept. A class
// without a factory gets an empty Dictionary.
const Dictionary& ClassInfo::defaults() const {
    if (!defaults_) {
        auto d = std::make_unique<Dictionary>();
        if (factory) {
            std::unique_ptr<Object> sample = factory();
            for (const PropertyInfo* p : all_properties())
                if (p->getter) d->set(p->name, p->getter(*sample));
        }
        defaults_ = std::move(d);
    }
    return *defaults_;
}

ClassDB& ClassDB::singleton() {
    static ClassDB db;
    return db;
}

// A class added again replaces its entry, but parents are filled in only where missing, so they
// can be found without being registered themselves.
void ClassDB::add(const ClassInfo& info) {
    classes_[info.name] = &info;
    for (const ClassInfo* p = info.parent; p; p = p->parent)
        if (!classes_.count(p->name)) classes_[p->name] = p;
}

const ClassInfo* ClassDB::find(std::string_view name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second;
}

// Null both for an unknown name and for a class that has no factory.
std::unique_ptr<Object> ClassDB::instantiate(std::string_view name) const {
    const ClassInfo* info = find(name);
    return info && info->factory ? info->factory() : nullptr;
}

std::vector<std::string> ClassDB::class_names() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : classes_) out.push_back(k);
    return out;
}

}  // namespace eg
