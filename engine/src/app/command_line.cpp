/*
 * Turns the program's arguments into AppOptions, then finds the folder the game's resources load
 * from. parse_command_line walks the arguments once and gives up with nullopt at the first one it
 * cannot take, after logging why; the rule that spans two options is checked after the walk.
 * find_resource_root works from the finished options, tries its places in a fixed order and
 * returns an empty string when it fails. The number parsers write their result only on success.
 */
#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "engine/app/app_options.hpp"
#include "engine/app/automation_script.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/project_settings.hpp"

namespace eg {
namespace {

// Digits only, after one minus sign where `sign` allows it: strtoll would also take leading
// blanks and a plus sign (" 5", "+5"), which no one means on a command line.
bool plain_digits(const std::string& text, bool sign) {
    size_t start = sign && !text.empty() && text[0] == '-' ? 1 : 0;
    // Refuses both an empty text and a lone "-", where no digit is left to read.
    if (start == text.size()) return false;
    for (size_t i = start; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// A whole decimal number in [lo, hi]; false for anything else, also one past the range of
// 64 bits (strtoll would quietly give its largest value).
bool parse_int(const std::string& text, int64_t& out, int64_t lo = INT64_MIN, int64_t hi = INT64_MAX) {
    if (!plain_digits(text, true)) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || v < lo || v > hi) return false;
    out = v;
    return true;
}

// Unsigned 64 bits, no sign.
bool parse_uint(const std::string& text, uint64_t& out) {
    // The sign has to be refused here: strtoull accepts "-1" and wraps it to 18446744073709551615.
    if (!plain_digits(text, false)) return false;
    char* end = nullptr;
    errno = 0;
    unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE) return false;
    out = v;
    return true;
}

// The last second of the year 9999: dates past it have no four-digit year.
constexpr int64_t kLatestStartTime = 253402300799;

std::string executable_dir(const std::string& argv0) {
    std::error_code ec;
    // On Linux this link names the running binary itself, however it was started. Where it cannot
    // be read, argv[0] is taken relative to the working directory.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) exe = std::filesystem::absolute(argv0, ec);
    return exe.parent_path().string();
}

}  // namespace

// An option given twice keeps its last value: "--frames 5 --frames 9" runs with 9. The first
// argument is the program's own name and is not read as an option.
std::optional<AppOptions> parse_command_line(const std::vector<std::string>& args) {
    AppOptions o;
    if (!args.empty()) o.executable = args[0];
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value of the current option, whatever it looks like, and
        // logs its own error when there is none or it is empty. Callers only have to return.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                log_error("Option " + a + " needs a value.");
                return false;
            }
            // Moves the loop's own index onto the value, so the loop goes on with the argument
            // after it. The reference a still names the option, which the messages below rely on.
            out = args[++i];
            if (out.empty()) {
                log_error("Option " + a + " needs a value, not an empty one.");
                return false;
            }
            return true;
        };
        // Logs and hands back nullopt, so that a branch can refuse its value with a single return.
        auto bad = [&](const std::string& v) {
            log_error("Option " + a + ": cannot read '" + v + "'.");
            return std::nullopt;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--viewport") {
            if (!value(v)) return std::nullopt;
            size_t x = v.find('x');
            int64_t w = 0, h = 0;
            constexpr int64_t lo = ProjectSettings::MIN_VIEWPORT_SIDE, hi = ProjectSettings::MAX_VIEWPORT_SIDE;
            // "1280x720" splits at the first x into "1280" and "720"; "1280x720x2" fails because
            // "720x2" is not all digits. The npos test must come first, since npos + 1 wraps to 0
            // and would read the whole text as the height.
            if (x == std::string::npos || !parse_int(v.substr(0, x), w) || !parse_int(v.substr(x + 1), h)) return bad(v);
            // The sides are parsed without limits above so that a readable size out of range gets
            // this message, which names the limits, and not the general one. The narrowing to 32
            // bits comes only after this check.
            if (w < lo || h < lo || w > hi || h > hi) {
                log_error("Option --viewport: '" + v + "' is outside " + std::to_string(lo) + " to " +
                          std::to_string(hi) + " pixels a side.");
                return std::nullopt;
            }
            o.viewport = Vector2i(static_cast<int32_t>(w), static_cast<int32_t>(h));
        } else if (a == "--frames") {
            int64_t n = 0;
            if (!value(v)) return std::nullopt;
            if (!parse_int(v, n, 0, AutomationScript::MAX_FRAME)) {
                log_error("Option --frames: '" + v + "' is not a whole number from 0 to " +
                          std::to_string(AutomationScript::MAX_FRAME) + ".");
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--seed") {
            uint64_t n = 0;
            if (!value(v)) return std::nullopt;
            if (!parse_uint(v, n)) return bad(v);
            o.seed = n;
        } else if (a == "--monkey") {
            uint64_t n = 0;
            if (!value(v)) return std::nullopt;
            if (!parse_uint(v, n)) return bad(v);
            o.monkey = n;
        } else if (a == "--start-time") {
            int64_t n = 0;
            if (!value(v)) return std::nullopt;
            if (!parse_int(v, n, 0, kLatestStartTime)) return bad(v);
            o.start_time = static_cast<double>(n);
        } else if (a == "--user-dir") {
            if (!value(o.user_dir)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--record-audio") {
            if (!value(o.record_audio)) return std::nullopt;
        } else if (a == "--dump-tree") {
            if (!value(o.dump_tree)) return std::nullopt;
        } else if (a == "--res-dir") {
            if (!value(o.res_dir)) return std::nullopt;
        } else {
            log_error("Unknown option '" + a + "'.");
            return std::nullopt;
        }
    }
    // Checked after the loop so that the two options may come in either order.
    if (!o.record_audio.empty() && !o.headless) {
        log_error("Option --record-audio needs --headless: a window's sound goes to the sound device.");
        return std::nullopt;
    }
    return o;
}

namespace {

// A folder the game can run from: its settings file is there. Any other folder ("/", a home
// folder given by mistake) would load nothing, or another folder's files.
bool holds_the_project(const std::string& root, const std::string& from) {
    // With an error code the file test does not throw; a folder that cannot be looked into counts
    // as one without the file.
    std::error_code ec;
    if (std::filesystem::is_regular_file(std::filesystem::path(root) / "project.json", ec)) return true;
    log_error("Resource folder '" + root + "' (" + from + ") holds no project.json: it is not the game's resources; "
              "set --res-dir or EG_RES_DIR.");
    return false;
}

}  // namespace

// The order is --res-dir, then EG_RES_DIR, then the two places near the executable. The first
// place named or found decides: if it turns out to be wrong, the search ends with an empty string
// and does not fall back to the next one.
std::string find_resource_root(const AppOptions& options) {
    std::string root = options.res_dir;
    std::string from = "--res-dir";
    if (root.empty()) {
        // A variable that is set but empty counts as not set.
        if (const char* env = std::getenv("EG_RES_DIR"); env && *env) {
            root = env;
            from = "EG_RES_DIR";
        }
    }
    std::error_code ec;
    if (root.empty()) {
        // A build keeps res/ beside the binary; an install keeps it in share/ beside bin/,
        // wherever the prefix is.
        const std::string exe = executable_dir(options.executable);
        const std::string beside = exe + "/res";
        const std::string installed = exe + "/../share/element-garden/res";
        // A res folder beside the binary that holds no project.json ends the search here, even if
        // an installed one exists. holds_the_project has logged the reason by then.
        if (std::filesystem::is_directory(beside, ec)) return holds_the_project(beside, "beside the executable") ? beside : "";
        if (std::filesystem::is_directory(installed, ec)) {
            // Takes the ".." out of the path, so "/opt/g/bin/../share" becomes "/opt/g/share". If
            // that fails, the untidied path is used, which is known to be a folder.
            const std::filesystem::path tidy = std::filesystem::weakly_canonical(installed, ec);
            const std::string found = ec || tidy.empty() ? installed : tidy.string();
            return holds_the_project(found, "beside the executable") ? found : "";
        }
        log_error("Resource folder not found: neither '" + beside + "' nor '" + installed +
                  "' (beside the executable); set --res-dir or EG_RES_DIR.");
        return {};
    }
    if (!std::filesystem::is_directory(root, ec)) {
        log_error("Resource folder not found: '" + root + "' (from " + from + "); set --res-dir or EG_RES_DIR.");
        return {};
    }
    return holds_the_project(root, "from " + from) ? root : "";
}

}  // namespace eg
