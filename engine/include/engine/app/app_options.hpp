// The command line of the game binary, which doubles as its own test driver:
//   --headless  --viewport WxH  --frames N  --seed N  --user-dir DIR  --script FILE
//   --dump-tree PATH  --res-dir DIR  --start-time UNIX_SECONDS  --monkey SEED
//   --record-audio FILE (headless: the mixer's output as a WAV file, 44.1 kHz 16-bit stereo,
//   735 frames of sound per 1/60 s frame, so frame n starts at sample n x 735)
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace eg {

struct AppOptions {
    bool headless = false;
    std::optional<Vector2i> viewport;       // window or test size in pixels
    std::optional<int64_t> frames;          // run this many frames, then end
    std::optional<uint64_t> seed;           // fixes every random draw
    std::string user_dir;                   // moves the per-user data folder
    std::string script;                     // automation script (JSON)
    std::string dump_tree;                  // tree dump written when the run ends
    std::string record_audio;               // headless: WAV file the mixed sound goes to
    std::string res_dir;                    // resource root, over EG_RES_DIR and <exe dir>/res
    std::optional<double> start_time;       // virtual clock's Unix time at launch (headless)
    std::optional<uint64_t> monkey;         // random play with this seed (soak tests)
    std::string executable;                 // argv[0], to find <exe dir>/res
};

// Reads the command line; nullopt (with one error line naming the bad argument) for an
// unknown option, a missing value or a value that does not parse.
std::optional<AppOptions> parse_command_line(const std::vector<std::string>& args);

// The resource root: `--res-dir`, else the environment variable EG_RES_DIR, else the folder
// "res" beside the executable (or share/element-garden/res of an install). Empty (with one
// error line) when that folder does not exist or holds no project.json.
std::string find_resource_root(const AppOptions& options);

}  // namespace eg
