// GameMaster: directories, plain and encrypted files, JSON, record envelopes, score
// comparators and the clock readings the game stores.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/game_master.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/app/clock.hpp"
#include "engine/json/json_document.hpp"
#include "engine/json/json_reader.hpp"
#include "engine/json/json_writer.hpp"
#include "engine/storage/directories.hpp"
#include "engine/storage/encrypted_format.hpp"
#include "engine/storage/file_access.hpp"
#include "engine/storage/sha256.hpp"

namespace game {

using eg::FileAccess;

// --- Directories and files ---

void GameMaster::verify_recursive_dir(const std::string& path) {
    // An existing folder returns at once, without a log line. The method gives no result, so a
    // caller learns of a failure only from the log or from a later open that fails.
    if (eg::dir_exists(path)) return;
    eg::Error err = eg::make_dir_recursive(path);
    // The code first, then what it means and for which folder: a bare number told no one anything.
    if (err != eg::Error::OK)
        eg::log_warning(std::to_string(eg::error_code(err)) + ": cannot make the folder " + path + " (" +
                        eg::error_text(err) + ").");
}

// The four openers hand the file over to the caller as its sole owner. Test the pointer before
// use: the methods below take null to mean that the open failed.
std::unique_ptr<FileAccess> GameMaster::write_access_encrypted_file(const std::string& path, const std::string& pass) {
    return FileAccess::open_encrypted(path, FileAccess::Mode::WRITE, pass);
}

std::unique_ptr<FileAccess> GameMaster::read_access_encrypted_file(const std::string& path, const std::string& pass) {
    return FileAccess::open_encrypted(path, FileAccess::Mode::READ, pass);
}

std::unique_ptr<FileAccess> GameMaster::write_access_file(const std::string& path) {
    return FileAccess::open(path, FileAccess::Mode::WRITE);
}

std::unique_ptr<FileAccess> GameMaster::read_access_file(const std::string& path) {
    return FileAccess::open(path, FileAccess::Mode::READ);
}

// --- JSON ---

bool GameMaster::save_encrypted_json_data(const std::string& path, const std::string& pass, const Variant& data) {
    // The whole text is built before anything is opened, so its size can be checked while the old
    // file is still untouched.
    std::string text = eg::json::stringify(data);
    // A file the reader would refuse would lose every record in it: the old one stays instead.
    const uint64_t cap = eg::file_size_cap(eg::FileKind::SAVE);
    // The header and the tag count too, since the cap applies to the file as stored. A total equal
    // to the cap passes and one byte more is refused: with a cap of 1000 and 40 bytes of header
    // and tag, a text of 960 bytes is the longest that is saved.
    if (text.size() + eg::ENCRYPTED_HEADER_SIZE + eg::ENCRYPTED_TAG_SIZE > cap) {
        eg::log_warning("The file at " + path + " would grow past the " + eg::describe_size(cap) +
                        " a save file may have; the JSON data was not saved.");
        return false;
    }
    std::unique_ptr<FileAccess> file = write_access_encrypted_file(path, pass);
    if (!file) {
        eg::log_warning("Failed to open file at " + path + " ; the JSON data was not saved.");
        return false;
    }
    file->store_string(text);
    // The verdict on the save is taken from close(), so the method answers true only once the file
    // has closed without an error.
    eg::Error err = file->close();
    // A save that fails on the way leaves the old file whole; say so instead of staying silent.
    if (err != eg::Error::OK) {
        eg::log_warning("Failed to write file at " + path + " (error " + std::to_string(eg::error_code(err)) + ": " +
                        eg::error_text(err) + "); the JSON data was not saved.");
        return false;
    }
    return true;
}

// A missing file, one that cannot be opened, a text that does not parse and a JSON null all come
// back as a nil Variant. A caller that must tell them apart has only the log to go by.
Variant GameMaster::load_encrypted_json(const std::string& path, const std::string& pass) {
    // Only a missing file is "non-existent"; a folder or a FIFO in its place is refused by the
    // file access, which names the cause.
    if (!eg::path_exists(path)) {
        eg::log_warning("Cannot open non-existent file at " + path + " !");
        return {};
    }
    return load_file_access_json_content(path, pass);
}

Variant GameMaster::load_file_access_json_content(const std::string& path, const std::string& pass) {
    std::unique_ptr<FileAccess> file = read_access_encrypted_file(path, pass);
    if (!file) return {};
    Variant parsed = json_content_access(path, file->get_as_text());
    file->close();
    return parsed;
}

// The caller owns the returned document. Null covers a missing file, a failed open, a text that
// neither reading accepts and a root that is null.
std::unique_ptr<eg::json::Document> GameMaster::load_encrypted_json_document(const std::string& path, const std::string& pass) {
    if (!eg::path_exists(path)) {
        eg::log_warning("Cannot open non-existent file at " + path + " !");
        return nullptr;
    }
    std::unique_ptr<FileAccess> file = read_access_encrypted_file(path, pass);
    if (!file) return nullptr;
    // Both parse attempts below work on this one text, so the file is closed only after they are
    // done.
    const std::string& content = file->get_as_text();
    std::unique_ptr<eg::json::Document> document = eg::json::Document::parse(content);
    // The in-place reader refuses integers beyond 64 bits, which the Variant reader keeps as
    // numbers: such a text is read that way and laid out again for it, member order kept.
    if (!document) {
        if (std::optional<Variant> parsed = eg::json::parse(content)) document = eg::json::Document::parse(eg::json::stringify_compact(*parsed));
    }
    file->close();
    if (!document || document->root().is_null()) {
        eg::log_warning("Cannot open non-existent file at (" + path + ")");
        return nullptr;
    }
    return document;
}

// A valid text that holds just null is treated like one that does not parse: both log the warning
// and give nil, so nil cannot be used as a stored value at the top level.
Variant GameMaster::json_content_access(const std::string& path, const std::string& content) {
    std::optional<Variant> parsed = eg::json::parse(content);
    if (!parsed || parsed->is_nil()) {
        eg::log_warning("Cannot open non-existent file at (" + path + ")");
        return {};
    }
    return *parsed;
}

Dictionary GameMaster::read_json_file(const std::string& path) {
    std::unique_ptr<FileAccess> file = read_access_file(path);
    if (!file) return {};
    // The text is copied out here, which lets the file be closed before parsing starts.
    std::string content = file->get_as_text();
    file->close();
    Variant parsed = json_content_access(path, content);
    return parsed.as_dictionary();
}

// --- Records ---

Dictionary GameMaster::resource_dict_format(const Dictionary& input) {
    // The record is wrapped twice, as {"uuid-<hash>": {"data": input}}. get_array_sort_json_uuid
    // unwraps exactly this shape, so the "data" key must stay the same in both.
    Dictionary data;
    data.set("data", input);
    Dictionary envelope;
    envelope.set("uuid-" + set_uuid(), data);
    return envelope;
}

std::string GameMaster::set_uuid() {
    auto* clock = get_tree() ? get_tree()->get_service<eg::Clock>() : nullptr;
    double unix_seconds = clock ? clock->get_unix_time() : 0.0;
    int64_t micros = clock ? static_cast<int64_t>(clock->get_ticks_usec()) : 0;
    int64_t difference = static_cast<int64_t>(std::floor(unix_seconds)) - micros;
    return eg::sha256_hex(std::to_string(difference));
}

// Turns each stored envelope into a plain row of its record's values. The keys are dropped, so
// position is all that is left: a record with the values "Ann" and 120 becomes the row ["Ann",
// 120], and the comparators below take the second place as the score. Rows keep the order of the
// store; sorting is left to the caller.
Array GameMaster::get_array_sort_json_uuid(const Dictionary& store) {
    Array rows;
    for (const auto& [key, value] : store) {
        const Dictionary& data = value.as_dictionary().get("data").as_dictionary();
        rows.emplace_back(data.values());
    }
    return rows;
}

namespace {
// The result is a reference, so a row with fewer than two values needs a fallback that outlives
// the call; a temporary Variant would not.
const Variant& score_of(const Array& row) { return row.size() > 1 ? row[1] : Dictionary::empty_value(); }

int64_t score_int(const Variant& v) {
    if (v.is_number()) return v.as_int();
    // Scores read back as text still compare by value.
    const std::string& s = v.as_string();
    char* end = nullptr;
    // Reading stops at the first character that is not part of the number: "120 pts" gives 120.
    // When nothing could be read, end stays at the start of the text and the score counts as 0.
    // Values beyond the range are clamped by strtoll.
    long long n = std::strtoll(s.c_str(), &end, 10);
    return end == s.c_str() ? 0 : n;
}

std::string score_text(const Variant& v) { return v.type() == Variant::Type::String ? v.as_string() : v.to_string(); }
}  // namespace

// True when a belongs before b, with the higher score first. Equal scores give false both ways, as
// std::sort requires. Without use_int the scores compare as text, character by character, so "90"
// comes before "120" here although 120 is the larger number.
bool GameMaster::sort_descending(const Array& a, const Array& b, bool use_int) {
    if (use_int) return score_int(score_of(b)) < score_int(score_of(a));
    return score_text(score_of(b)) < score_text(score_of(a));
}

bool GameMaster::sort_ascending(const Array& a, const Array& b, bool use_int) {
    if (use_int) return score_int(score_of(b)) > score_int(score_of(a));
    return score_text(score_of(b)) > score_text(score_of(a));
}

// --- Clock ---

std::string GameMaster::get_this_date_time() const {
    // Without a tree or a clock service the date is an empty text, so callers must be ready to
    // show nothing.
    auto* clock = get_tree() ? get_tree()->get_service<eg::Clock>() : nullptr;
    if (!clock) return {};
    eg::LocalDate d = clock->get_local_date();
    return format_short_date(d.year, d.month, d.day);
}

std::string GameMaster::format_short_date(int year, int month, int day) {
    char two[8];
    // Adding 100 before the second remainder keeps the result within 0 to 99 even for a negative
    // year, so two digits are enough. The date 2024, 3, 7 reads "3 / 7 / 24": only the year is
    // padded.
    std::snprintf(two, sizeof two, "%02d", ((year % 100) + 100) % 100);
    return std::to_string(month) + " / " + std::to_string(day) + " / " + two;
}

// Rounds to two decimals by printing the number and reading it back. For example, 100000 ms is
// 1.666... minutes and returns 1.67. Both calls follow the same C locale, so the decimal mark
// written is the one read.
double GameMaster::minutes_from_milliseconds(double milliseconds) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", milliseconds / 60000.0);
    return std::strtod(text, nullptr);
}

// Gives the tick count that the two methods below expect as their start. It is a reading to
// subtract from, not a time of day, and it is 0 when there is no clock.
int64_t GameMaster::init_elapsed_time() const {
    auto* clock = get_tree() ? get_tree()->get_service<eg::Clock>() : nullptr;
    return clock ? static_cast<int64_t>(clock->get_ticks_msec()) : 0;
}

double GameMaster::get_elapsed_time_seconds(int64_t start, bool in_seconds) const {
    double ms = static_cast<double>(init_elapsed_time() - start);
    return in_seconds ? ms / 1000.0 : ms;
}

// With in_seconds set the result is in minutes, rounded to two decimals; otherwise it is plain
// milliseconds. A start of 2000 read at 95000 gives 1.55 or 93000.
double GameMaster::get_elapsed_time_minutes(int64_t start, bool in_seconds) const {
    double ms = static_cast<double>(init_elapsed_time() - start);
    return in_seconds ? minutes_from_milliseconds(ms) : ms;
}

}  // namespace game
