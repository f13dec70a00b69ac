/*
 * Formats messages by level for standard error and passes them on to an optional sink, all under
 * one mutex. ScopedLogSink objects stack: each saves the sink and echo flag it finds and restores
 * them when destroyed, so they have to end in the reverse order of their creation.
 */
#include "engine/core/log.hpp"

#include <cstdio>
#include <mutex>

namespace eg {
namespace {

// The log is process-wide by nature (standard error is); the sink lives beside it.
struct LogState {
    std::mutex mutex;
    LogSink sink;
    bool echo = true;
};

LogState& state() {
    static LogState s;
    return s;
}

void emit(LogLevel level, std::string_view message) {
    LogState& s = state();
    // Held while the sink runs, and not recursive, so a sink must not log.
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.echo) {
        const char* prefix = level == LogLevel::Error ? "ERROR: " : level == LogLevel::Warning ? "WARNING: " : "";
        // The precision bounds the read, as a string_view need not end in a null byte.
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
    }
    if (s.sink) s.sink(level, message);
}

}  // namespace

void log_print(std::string_view message) { emit(LogLevel::Print, message); }
void log_warning(std::string_view message) { emit(LogLevel::Warning, message); }
void log_error(std::string_view message) { emit(LogLevel::Error, message); }

ScopedLogSink::ScopedLogSink(LogSink sink, bool echo) {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    previous_ = std::move(s.sink);
    previous_echo_ = s.echo;
    LogSink outer = previous_;
    s.sink = [outer, inner = std::move(sink)](LogLevel level, std::string_view message) {
        inner(level, message);
        if (outer) outer(level, message);
    };
    // An inner scope can silence the echo but cannot bring it back within a silenced one.
    s.echo = echo && previous_echo_;
}

ScopedLogSink::~ScopedLogSink() {
    LogState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sink = std::move(previous_);
    s.echo = previous_echo_;
}

}  // namespace eg
