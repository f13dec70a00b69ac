// The root of every engine type: class identity, properties and signals by name, metadata,
// and a life token from which weak handles learn that the object is gone.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/error.hpp"
#include "engine/core/variant.hpp"

namespace eg {

class ClassInfo;
class SignalBase;
struct ConnectionRecord;
struct IncomingConnection;

// Declares the class-identity members of an engine type; put it first in the class body.
#define EG_CLASS(Name, Parent)                                                        \
public:                                                                               \
    using Super = Parent;                                                             \
    static constexpr const char* class_static_name() { return #Name; }                \
    static const ::eg::ClassInfo& static_class_info();                                \
    const ::eg::ClassInfo& get_class_info() const override { return static_class_info(); } \
                                                                                      \
private:

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    static constexpr const char* class_static_name() { return "Object"; }
    static const ClassInfo& static_class_info();
    // The class of the most derived type, with its registered properties and methods.
    virtual const ClassInfo& get_class_info() const { return static_class_info(); }
    // The class name of the most derived registered type, e.g. "Node2D".
    std::string_view get_class() const;
    // True when this object is of class `name` or derives from it.
    bool is_class(std::string_view name) const;

    // Reads a registered property; nil when there is none of that name.
    Variant get(std::string_view property) const;
    // Writes a registered property; false (and nothing changes) when there is none or the
    // value cannot be converted to its type.
    bool set(std::string_view property, const Variant& value);
    // True when the class has a property of that name.
    bool has_property(std::string_view property) const;

    // Calls a registered method by name with `args`; nil when there is none.
    Variant call(std::string_view method, const Array& args = {});
    bool has_method(std::string_view method) const;

    // The signal of that name, or null when the object has none.
    SignalBase* find_signal(std::string_view name) const;
    // Every signal of the object, in declaration order. Valid while the object lives.
    const std::vector<SignalBase*>& get_signal_list() const { return signals_; }
    // Connections made to this object's methods by signals of other objects that still live.
    std::vector<IncomingConnection> get_incoming_connections() const;

    // Metadata: free-form values by key.
    void set_meta(const std::string& key, const Variant& value) { meta_[key] = value; }
    Variant get_meta(const std::string& key, const Variant& fallback = {}) const;
    bool has_meta(const std::string& key) const { return meta_.count(key) != 0; }
    void remove_meta(const std::string& key) { meta_.erase(key); }
    std::vector<std::string> get_meta_list() const;

    // The token weak handles hold; its object pointer is cleared in the destructor.
    const std::shared_ptr<ObjectLife>& life() const { return life_; }

    // Runs `call` at the end of the frame when the object can reach a frame loop (a node in a
    // tree); returns false when it cannot, and the caller runs it at once instead.
    virtual bool defer_call(std::function<void()> call);

    // Object count, for diagnostics.
    static int64_t live_object_count();

private:
    friend class SignalBase;
    std::shared_ptr<ObjectLife> life_;
    std::vector<SignalBase*> signals_;
    std::map<std::string, Variant> meta_;
    std::vector<std::weak_ptr<ConnectionRecord>> incoming_;  // records held by emitters
};

}  // namespace eg
