/*
 * Keeps a signal's connection records and shares each one that has a target with that object's
 * incoming list. Disconnecting clears the record's connected flag; prune() takes dead records out
 * later, when a record is added or everything is disconnected. Until then the look-ups skip them.
 */
#include "engine/core/signal.hpp"

#include <algorithm>

namespace eg {

SignalBase::SignalBase(Object* owner, const char* name) : owner_(owner), name_(name) {
    if (!owner_) return;
    // A control has about twenty signals: room for them at once, not by regrowing.
    if (owner_->signals_.empty()) owner_->signals_.reserve(24);
    owner_->signals_.push_back(this);
}

SignalBase::~SignalBase() {
    // The records are shared, so whoever else holds one sees that the connection ended with the
    // signal.
    for (auto& r : records_) r->connected = false;
    if (owner_) {
        // Members die in reverse order, so the signal is nearly always the last one listed.
        auto& list = owner_->signals_;
        if (!list.empty() && list.back() == this)
            list.pop_back();
        else
            list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

std::shared_ptr<ConnectionRecord> SignalBase::find(const Object* target, const std::string& key) const {
    // An empty key matches nothing, so a connection without a key is not found as a duplicate.
    if (key.empty()) return nullptr;
    for (const auto& r : records_)
        if (r->connected && r->has_target && r->target.get() == target && r->key == key) return r;
    return nullptr;
}

void SignalBase::add_record(const std::shared_ptr<ConnectionRecord>& record) {
    record->emitter = owner_;
    record->signal = name_;
    prune();
    records_.push_back(record);
    if (Object* t = record->target.get()) {
        auto& in = t->incoming_;
        // Expired entries are swept on each add, so the target's list does not grow with
        // connections that came and went.
        in.erase(std::remove_if(in.begin(), in.end(), [](const auto& w) { return w.expired(); }), in.end());
        in.push_back(record);
    }
}

void SignalBase::prune() {
    records_.erase(std::remove_if(records_.begin(), records_.end(),
                                  [](const auto& r) { return !r->connected || (r->has_target && !r->target); }),
                   records_.end());
}

void SignalBase::dispatch(ConnectionRecord& record, std::function<void()> call) {
    // A deferred call that the owner accepts is finished with here. Without an owner, or when
    // defer_call() returns false, the call runs at once instead of being lost.
    if ((record.flags & CONNECT_DEFERRED) && owner_ && owner_->defer_call(call)) return;
    call();
}

Error SignalBase::connect_by_name(Object* target, std::string_view method, uint32_t flags) {
    if (!target) return Error::ERR_INVALID_PARAMETER;
    const MethodInfo* m = target->get_class_info().find_method(method);
    if (!m) return Error::ERR_INVALID_PARAMETER;
    // One live connection per target and method. After a disconnect find() skips the old record,
    // so the same pair can be connected again.
    if (find(target, m->key)) return Error::ERR_INVALID_PARAMETER;
    auto record = std::make_shared<ConnectionRecord>();
    record->id = next_id_++;
    record->target = target;
    record->has_target = true;
    record->key = m->key;
    record->method = m->name;
    record->flags = flags;
    // The stored call holds the target weakly: it does not keep the object alive, and does nothing
    // once the object is gone.
    WeakHandle<Object> weak(target);
    std::string name(method);
    record->variant_call = [weak, name](const Array& args) {
        if (Object* t = weak.get()) t->call(name, args);
    };
    add_record(record);
    return Error::OK;
}

bool SignalBase::is_connected_by_name(Object* target, std::string_view method) const {
    if (!target) return false;
    const MethodInfo* m = target->get_class_info().find_method(method);
    return m && find(target, m->key) != nullptr;
}

bool SignalBase::disconnect_by_name(Object* target, std::string_view method) {
    if (!target) return false;
    const MethodInfo* m = target->get_class_info().find_method(method);
    if (!m) return false;
    auto r = find(target, m->key);
    if (!r) return false;
    r->connected = false;
    return true;
}

std::vector<std::shared_ptr<ConnectionRecord>> SignalBase::connections() const {
    std::vector<std::shared_ptr<ConnectionRecord>> out;
    for (const auto& r : records_)
        if (r->connected && (!r->has_target || r->target)) out.push_back(r);
    return out;
}

void SignalBase::disconnect_all() {
    for (auto& r : records_) r->connected = false;
    prune();
}

}  // namespace eg
