// Weak handles: non-owning pointers to objects that can die on their own.
#pragma once

#include <memory>

namespace eg {

class Object;

// Shared between an object and every weak handle to it; cleared when the object dies.
struct ObjectLife {
    Object* object = nullptr;
};

// A non-owning handle that knows when its object is gone.
template <class T>
class WeakHandle {
public:
    WeakHandle() = default;
    WeakHandle(T* object) : ptr_(object) {  // NOLINT: implicit on purpose, like a pointer
        if (object) life_ = object->life();
    }
    template <class U>
    WeakHandle(const WeakHandle<U>& other) : life_(other.life_token()), ptr_(other.raw()) {}  // NOLINT
    // The object, or null once it has been destroyed.
    T* get() const { return life_ && life_->object ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { life_.reset(); ptr_ = nullptr; }
    bool operator==(const WeakHandle& o) const { return get() == o.get(); }
    // Internals for conversions between handle types.
    const std::shared_ptr<ObjectLife>& life_token() const { return life_; }
    T* raw() const { return ptr_; }

private:
    std::shared_ptr<ObjectLife> life_;
    T* ptr_ = nullptr;
};

}  // namespace eg
