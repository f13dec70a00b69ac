// Plain-text logging: print, warning and error, one line each on the standard error stream.
// Tests install a sink to capture the lines and assert their texts.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eg {

enum class LogLevel { Print, Warning, Error };

// Writes `message` as one line; warnings are prefixed "WARNING: ", errors "ERROR: ".
void log_print(std::string_view message);
void log_warning(std::string_view message);
void log_error(std::string_view message);

// Receives every line (without prefix) with its level; returns nothing.
using LogSink = std::function<void(LogLevel, std::string_view)>;

// Installs `sink` in addition to standard error while it lives; restores the previous sink on
// destruction. Nesting is allowed. `echo` false keeps standard error quiet (tests).
class ScopedLogSink {
public:
    explicit ScopedLogSink(LogSink sink, bool echo = false);
    ~ScopedLogSink();
    ScopedLogSink(const ScopedLogSink&) = delete;
    ScopedLogSink& operator=(const ScopedLogSink&) = delete;

private:
    LogSink previous_;
    bool previous_echo_;
};

}  // namespace eg
