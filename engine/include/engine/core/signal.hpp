// Typed signals: an object's notifications, connected to member functions or lambdas.
// A connection dies with either end; a duplicate connection to the same member function is
// refused with ERR_INVALID_PARAMETER. Signals can also be reached and connected by name.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/class_db.hpp"
#include "engine/core/error.hpp"
#include "engine/core/object.hpp"
#include "engine/core/variant_convert.hpp"

namespace eg {

// Connection flags, with the values 2D engines use.
enum ConnectFlags : uint32_t {
    CONNECT_DEFERRED = 1,  // the handler runs at the end of the frame
    CONNECT_ONE_SHOT = 4,  // the connection ends after its first call
};

// One connection, as the emitter holds it and diagnostics list it.
struct ConnectionRecord {
    uint64_t id = 0;
    WeakHandle<Object> emitter;
    std::string signal;
    WeakHandle<Object> target;  // empty for a free lambda
    bool has_target = false;
    std::string method;         // handler name: the method's name, or "<lambda>"
    std::string key;            // identity of a member-function handler, for duplicates
    uint32_t flags = 0;
    bool connected = true;
    std::function<void(const Array&)> variant_call;  // set for connections made by name
};

// A connection as seen from its target, for diagnostics.
struct IncomingConnection {
    WeakHandle<Object> emitter;
    std::string signal;
    std::string method;
};

// The untyped side of a signal: its name, its owner and its connections.
class SignalBase {
public:
    // A signal of `owner` (may be null) called `name`, a string that outlives it (a literal).
    SignalBase(Object* owner, const char* name);
    virtual ~SignalBase();
    SignalBase(const SignalBase&) = delete;
    SignalBase& operator=(const SignalBase&) = delete;

    // The signal's name, as given.
    std::string_view name() const { return name_; }
    Object* owner() const { return owner_; }
    // Number of parameters the signal passes.
    virtual int argument_count() const = 0;

    // Connects to `target`'s method called `method` by name; ERR_INVALID_PARAMETER for a
    // duplicate or an unknown method, ERR_INVALID_PARAMETER for a null target.
    Error connect_by_name(Object* target, std::string_view method, uint32_t flags = 0);
    // True when `target`'s method of that name is connected.
    bool is_connected_by_name(Object* target, std::string_view method) const;
    // Removes that connection; false when there was none.
    bool disconnect_by_name(Object* target, std::string_view method);
    // Emits with Variant arguments (for name-based callers); missing arguments are nil.
    virtual void emit_variant(const Array& args) = 0;
    // Live connections, in connection order.
    std::vector<std::shared_ptr<ConnectionRecord>> connections() const;
    // Removes every connection.
    void disconnect_all();

protected:
    std::vector<std::shared_ptr<ConnectionRecord>> records_;
    uint64_t next_id_ = 1;

    // Finds a live connection with that target and key.
    std::shared_ptr<ConnectionRecord> find(const Object* target, const std::string& key) const;
    // Adds a record and tells the target about it.
    void add_record(const std::shared_ptr<ConnectionRecord>& record);
    // Drops dead and disconnected records.
    void prune();
    // Runs `call` now, or at the end of the frame for deferred connections.
    void dispatch(ConnectionRecord& record, std::function<void()> call);

private:
    Object* owner_;
    const char* name_;  // a literal: every node has a score of signals, and most never connect
};

template <class... Args>
class Signal : public SignalBase {
public:
    using Handler = std::function<void(Args...)>;

    Signal(Object* owner, const char* name) : SignalBase(owner, name) {}

    int argument_count() const override { return sizeof...(Args); }

    // Connects `target->*method`; refused with ERR_INVALID_PARAMETER when already connected.
    template <class T, class... P>
    Error connect(T* target, void (T::*method)(P...), uint32_t flags = 0) {
        static_assert(sizeof...(P) <= sizeof...(Args), "handler takes more arguments than the signal passes");
        if (!target) return Error::ERR_INVALID_PARAMETER;
        std::string key = detail::member_key(method);
        if (find(target, key)) return Error::ERR_INVALID_PARAMETER;
        auto record = make_record(target, key, method_name_of(target, key), flags);
        handlers_[record->id] = [target, method](Args... args) { call_prefix<sizeof...(P)>(target, method, args...); };
        add_record(record);
        return Error::OK;
    }

    // Connects a lambda that lives as long as `lifetime` does (or as the signal, if null).
    // Returns the connection's id, for disconnect(id).
    uint64_t connect(Handler handler, Object* lifetime = nullptr, uint32_t flags = 0) {
        auto record = make_record(lifetime, std::string(), "<lambda>", flags);
        handlers_[record->id] = std::move(handler);
        add_record(record);
        return record->id;
    }

    template <class T, class... P>
    bool is_connected(T* target, void (T::*method)(P...)) const {
        return find(target, detail::member_key(method)) != nullptr;
    }

    template <class T, class... P>
    bool disconnect(T* target, void (T::*method)(P...)) {
        auto record = find(target, detail::member_key(method));
        if (!record) return false;
        record->connected = false;
        return true;
    }

    bool disconnect(uint64_t id) {
        for (auto& r : records_)
            if (r->id == id && r->connected) {
                r->connected = false;
                return true;
            }
        return false;
    }

    // Calls every live handler in connection order; handlers added meanwhile wait for the
    // next emission, handlers removed meanwhile are skipped.
    void emit(Args... args) {
        if (records_.empty()) return;
        std::vector<std::shared_ptr<ConnectionRecord>> snapshot = records_;
        const bool has_owner = owner() != nullptr;
        WeakHandle<Object> self_owner(owner());
        for (auto& record : snapshot) {
            if (!record->connected) continue;
            if (record->has_target && !record->target) {
                record->connected = false;
                continue;
            }
            if (record->flags & CONNECT_ONE_SHOT) record->connected = false;
            if (record->variant_call) {
                Array a{to_variant(args)...};
                auto fn = record->variant_call;
                dispatch(*record, [fn, a] { fn(a); });
            } else {
                auto it = handlers_.find(record->id);
                if (it == handlers_.end()) continue;
                Handler h = it->second;
                if (record->flags & CONNECT_DEFERRED) {
                    auto rec = record;
                    dispatch(*record, [h, rec, args...] {
                        if (!rec->has_target || rec->target) h(args...);
                    });
                } else {
                    h(args...);
                }
            }
            if (has_owner && !self_owner) return;  // a handler destroyed the emitter
        }
        prune_handlers();
    }

    void emit_variant(const Array& a) override { emit_from_array(a, std::index_sequence_for<Args...>{}); }

private:
    std::map<uint64_t, Handler> handlers_;

    std::shared_ptr<ConnectionRecord> make_record(Object* target, std::string key, std::string method, uint32_t flags) {
        auto record = std::make_shared<ConnectionRecord>();
        record->id = next_id_++;
        record->target = target;
        record->has_target = target != nullptr;
        record->key = std::move(key);
        record->method = std::move(method);
        record->flags = flags;
        return record;
    }

    static std::string method_name_of(Object* target, const std::string& key) {
        for (const MethodInfo* m : target->get_class_info().all_methods())
            if (m->key == key) return m->name;
        return "<method>";
    }

    template <size_t N, class T, class M>
    static void call_prefix(T* target, M method, Args... args) {
        auto all = std::forward_as_tuple(args...);
        call_prefix_impl(target, method, all, std::make_index_sequence<N>{});
    }
    template <class T, class M, class Tuple, size_t... I>
    static void call_prefix_impl(T* target, M method, Tuple& all, std::index_sequence<I...>) {
        (target->*method)(std::get<I>(all)...);
    }

    template <size_t... I>
    void emit_from_array(const Array& a, std::index_sequence<I...>) {
        [[maybe_unused]] auto arg = [&](size_t i) -> const Variant& { return i < a.size() ? a[i] : Dictionary::empty_value(); };
        emit(from_variant<std::decay_t<Args>>(arg(I))...);
    }

    void prune_handlers() {
        bool any_dead = false;
        for (auto& r : records_) any_dead |= !r->connected;
        if (!any_dead) return;
        for (auto& r : records_)
            if (!r->connected) handlers_.erase(r->id);
        prune();
    }
};

}  // namespace eg
