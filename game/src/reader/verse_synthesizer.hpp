// On-device speech of verses that have no packaged clip, ahead of the voice: the reader asks
// for a verse or two ahead, and picks the finished ones up once a frame, so no frame waits.
// Behind this interface a worker thread speaks; a thread-free build speaks in slices on the
// main thread instead, a clause or a few words at a time within a frame budget. Headless runs use the
// worker in lockstep: each frame's pick-up waits until what was asked is done, so a run
// repeats exactly on the virtual clock.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "reader/speech/word_timing.hpp"

namespace game {

class Verse_Synthesizer {
public:
    enum class Kind {
        WORKER,           // a worker thread; poll never waits
        WORKER_LOCKSTEP,  // the same, but poll waits for every job asked so far (headless)
        SLICED,           // no threads: poll speaks within its time budget on the calling thread
    };
    // A finished job: mono samples at `rate` per second and when each shown word of the
    // verse is said in them, or empty samples and the reason.
    struct Result {
        uint64_t id = 0;
        std::vector<float> samples;
        int rate = 0;
        std::vector<speech::Word_Timing> words;
        std::string error;
    };

    // Speaks one verse on the worker thread (the result's id is filled in by the caller); it
    // should end soon once `stop` turns true. The default speaks with espeak-ng; tests give a
    // stand-in.
    using Voice = std::function<Result(const std::string& text, const std::string& language, const std::atomic<bool>& stop)>;

    // Never waits for a verse being spoken: that verse is abandoned.
    virtual ~Verse_Synthesizer() = default;
    // The synthesiser of `kind`; WORKER kinds fall back to SLICED where threads are not built
    // (the sliced kind always speaks with espeak-ng).
    static std::unique_ptr<Verse_Synthesizer> create(Kind kind, Voice voice = nullptr);

    // Queues verse `text` in `language` ("english" or "spanish"); returns the job's id (never 0).
    virtual uint64_t request(const std::string& text, const std::string& language) = 0;
    // Forgets every queued job and the results not yet picked up; a job being spoken stops
    // early and is never handed out.
    virtual void cancel_all() = 0;
    // The jobs finished since the last call, in the order asked; called once a frame on the
    // main thread (the sliced kind does its work here).
    virtual std::vector<Result> poll() = 0;
    // Jobs asked and not yet handed out.
    virtual size_t pending() const = 0;
    // Time the sliced kind may spend in one poll, in seconds (default 4 ms); at least one
    // part of a verse (a clause, or a few of its words) is spoken per poll.
    virtual void set_slice_budget(double seconds) { (void)seconds; }
    // Loads the voice of `language` now, so that the first verse asked for does not pay for it
    // in its frame: espeak-ng's first synthesis in a voice loads its data and runs much code
    // for the first time (about 15 ms in the browser here, a few times that on a cheap phone).
    // Call it in a frame with no other heavy work; it does nothing while verses are queued.
    // The worker kinds load the voice on their own thread, so they do nothing here.
    virtual void prepare(const std::string& language) { (void)language; }
    // The language whose voice is loaded on this thread (by prepare or the last verse spoken);
    // empty when none is, as always for the worker kinds.
    virtual std::string loaded_voice() const { return {}; }
};

}  // namespace game
