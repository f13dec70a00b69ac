// A fixed-size single-producer single-consumer queue: the lock-free hand-over between the
// main thread and the mixing thread. One thread pushes, one thread pops; neither ever waits.
#pragma once

#include <atomic>
#include <cstddef>
#include <optional>
#include <vector>

namespace eg {

template <class T>
class SpscRing {
public:
    // Holds up to `capacity` items; all storage is allocated here, never while in use.
    explicit SpscRing(size_t capacity) : slots_(capacity + 1) {}
    SpscRing(const SpscRing&) = delete;
    SpscRing& operator=(const SpscRing&) = delete;

    // Producer side: moves `item` in; false (and `item` untouched) when the ring is full.
    bool push(T& item) {
        size_t head = head_.load(std::memory_order_relaxed);
        size_t next = advance(head);
        if (next == tail_.load(std::memory_order_acquire)) return false;
        slots_[head] = std::move(item);
        head_.store(next, std::memory_order_release);
        return true;
    }
    // Producer side, for temporaries.
    bool push(T&& item) { return push(item); }

    // Consumer side: the oldest item, or empty when there is none.
    std::optional<T> pop() {
        size_t tail = tail_.load(std::memory_order_relaxed);
        if (tail == head_.load(std::memory_order_acquire)) return std::nullopt;
        std::optional<T> out(std::move(slots_[tail]));
        slots_[tail] = T{};  // leave nothing owned behind in the slot
        tail_.store(advance(tail), std::memory_order_release);
        return out;
    }

    // Either side: true when nothing is waiting (a snapshot; the other side may change it).
    bool empty() const { return head_.load(std::memory_order_acquire) == tail_.load(std::memory_order_acquire); }
    size_t capacity() const { return slots_.size() - 1; }

private:
    std::vector<T> slots_;
    alignas(64) std::atomic<size_t> head_{0};  // next slot to write, owned by the producer
    alignas(64) std::atomic<size_t> tail_{0};  // next slot to read, owned by the consumer

    size_t advance(size_t i) const { return i + 1 == slots_.size() ? 0 : i + 1; }
};

}  // namespace eg
