// Error codes of engine operations, numbered as 2D engines commonly number them, so that
// logs print the familiar figures (a refused duplicate connection is 31).
#pragma once

namespace eg {

// Gives failures one shared set of numbers and turns a code into what a log line needs. error_code
// yields the bare integer and error_text a short phrase, so ERR_FILE_NOT_FOUND becomes 7 and "file
// not found". Both are constexpr, keep no state and can be called in any order. A new enumerator
// needs its own unused number here and a matching case in error_text.
enum class Error : int {
    // Zero, so a value-initialised Error{} means success.
    OK = 0,
    FAILED = 1,
    ERR_UNAVAILABLE = 2,
    ERR_UNCONFIGURED = 3,
    ERR_UNAUTHORIZED = 4,
    // The explicit value keeps the gap at 5; counting on from the line above would give 5 here.
    ERR_OUT_OF_MEMORY = 6,
    ERR_FILE_NOT_FOUND = 7,
    ERR_FILE_BAD_DRIVE = 8,
    ERR_FILE_BAD_PATH = 9,
    ERR_FILE_NO_PERMISSION = 10,
    ERR_FILE_ALREADY_IN_USE = 11,
    ERR_FILE_CANT_OPEN = 12,
    ERR_FILE_CANT_WRITE = 13,
    ERR_FILE_CANT_READ = 14,
    ERR_FILE_UNRECOGNIZED = 15,
    ERR_FILE_CORRUPT = 16,
    ERR_FILE_MISSING_DEPENDENCIES = 17,
    ERR_FILE_EOF = 18,
    ERR_CANT_OPEN = 19,
    ERR_CANT_CREATE = 20,
    ERR_PARSE_ERROR = 43,
    // Numbering steps back from 43 to 30. Without the explicit value this would become 44, the
    // number of ERR_BUSY, and the two equal case labels in error_text would not compile.
    ERR_INVALID_DATA = 30,
    ERR_INVALID_PARAMETER = 31,
    ERR_ALREADY_EXISTS = 32,
    ERR_DOES_NOT_EXIST = 33,
    ERR_CYCLIC_LINK = 40,
    ERR_BUSY = 44,
};

// The code as a number, as log lines print it.
constexpr int error_code(Error e) { return static_cast<int>(e); }

// What the code means, in a few words for a log line beside its number.
constexpr const char* error_text(Error e) {
    // There is no default label, so compilers that check enum switches can warn when an enumerator
    // lacks a case. Each phrase is a string literal: callers may keep the pointer and must not
    // free it.
    switch (e) {
        case Error::OK: return "no error";
        case Error::FAILED: return "failed";
        case Error::ERR_UNAVAILABLE: return "unavailable";
        case Error::ERR_UNCONFIGURED: return "not configured";
        case Error::ERR_UNAUTHORIZED: return "not authorized";
        case Error::ERR_OUT_OF_MEMORY: return "out of memory";
        case Error::ERR_FILE_NOT_FOUND: return "file not found";
        case Error::ERR_FILE_BAD_DRIVE: return "bad drive";
        case Error::ERR_FILE_BAD_PATH: return "bad path";
        case Error::ERR_FILE_NO_PERMISSION: return "permission denied";
        case Error::ERR_FILE_ALREADY_IN_USE: return "file already in use";
        case Error::ERR_FILE_CANT_OPEN: return "cannot open the file";
        case Error::ERR_FILE_CANT_WRITE: return "cannot write the file";
        case Error::ERR_FILE_CANT_READ: return "cannot read the file";
        case Error::ERR_FILE_UNRECOGNIZED: return "file format not recognized";
        case Error::ERR_FILE_CORRUPT: return "file damaged";
        case Error::ERR_FILE_MISSING_DEPENDENCIES: return "a file it needs is missing";
        case Error::ERR_FILE_EOF: return "file ends too early";
        case Error::ERR_CANT_OPEN: return "cannot open";
        case Error::ERR_CANT_CREATE: return "cannot create";
        case Error::ERR_PARSE_ERROR: return "cannot parse";
        case Error::ERR_INVALID_DATA: return "invalid data";
        case Error::ERR_INVALID_PARAMETER: return "invalid parameter";
        case Error::ERR_ALREADY_EXISTS: return "already exists";
        case Error::ERR_DOES_NOT_EXIST: return "does not exist";
        case Error::ERR_CYCLIC_LINK: return "cyclic link";
        case Error::ERR_BUSY: return "busy";
    }
    // Reached by a number without an enumerator, such as static_cast<Error>(5), which the fixed
    // int type permits; the result is therefore never null.
    return "unknown error";
}

}  // namespace eg
