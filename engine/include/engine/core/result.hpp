// The one result form at the engine's module edges: a value, or the Error code with a short
// reason a log line can print ("permission denied", "not a regular file (a folder)").
// A failure converts to any Result: `return Failure{Error::ERR_FILE_CANT_READ, "..."};`.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/core/error.hpp"

namespace eg {

// Why an operation failed: the code and a reason in plain words.
struct Failure {
    Error error = Error::FAILED;
    std::string reason;
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}  // NOLINT: a value is a success
    Result(Failure failure) : failure_(std::move(failure)) {  // NOLINT: so is a failure
        if (failure_.error == Error::OK) failure_.error = Error::FAILED;
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    // The value; only when ok().
    T& value() & { return *value_; }
    const T& value() const& { return *value_; }
    T&& value() && { return std::move(*value_); }
    T& operator*() & { return *value_; }
    const T& operator*() const& { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }

    // OK for a value, else the failure's code.
    Error error() const { return ok() ? Error::OK : failure_.error; }
    // Empty for a value, else the failure's reason.
    const std::string& reason() const { return failure_.reason; }
    // The failure itself, to hand on to a caller's own Result.
    const Failure& failure() const { return failure_; }

private:
    std::optional<T> value_;
    Failure failure_{Error::OK, {}};
};

}  // namespace eg
