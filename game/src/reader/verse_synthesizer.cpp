#include "reader/verse_synthesizer.hpp"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "reader/speech/resample.hpp"
#include "reader/speech/speaker.hpp"
#include "reader/speech/verse_parts.hpp"
#include "reader/speech/verse_text.hpp"

namespace game {

namespace {

struct Job {
    uint64_t id = 0;
    std::string text;
    std::string language;
};

#ifndef __EMSCRIPTEN__
Verse_Synthesizer::Result speak_with_espeak(const std::string& text, const std::string& language, const std::atomic<bool>& stop) {
    speech::Speaker speaker;  // joins the process's espeak-ng session
    Verse_Synthesizer::Result result;
    result.rate = speech::VERSE_RATE;
    result.samples = speaker.speak_verse(text, language, &stop, &result.words);
    if (result.samples.empty()) result.error = speaker.last_error();
    return result;
}

// One worker thread with its own espeak-ng session; jobs in, results out, under one lock. The
// state is shared with the thread, so that a verse being spoken when the reader closes can be
// abandoned: it stops within a moment and the thread ends on its own, never joined by a frame.
class Worker_Synthesizer final : public Verse_Synthesizer {
    struct State {
        mutable std::mutex mutex;
        std::condition_variable wake, idle;
        std::deque<Job> jobs;
        std::deque<Result> done;
        uint64_t last_id = 0;
        uint64_t cancelled_below = 0;
        bool busy = false;
        bool stopping = false;
        std::atomic<bool> drop_current{false};  // the job being spoken is no longer wanted
    };

public:
    Worker_Synthesizer(bool lockstep, Voice voice)
        : lockstep_(lockstep),
          state_(std::make_shared<State>()),
          thread_([state = state_, voice = std::move(voice)] { run(*state, voice); }) {}
    ~Worker_Synthesizer() override {
        bool busy = false;
        {
            std::lock_guard<std::mutex> lock(state_->mutex);
            state_->stopping = true;
            state_->jobs.clear();
            busy = state_->busy;
            state_->drop_current = true;
        }
        state_->wake.notify_all();
        // An idle thread leaves at once; one in the middle of a verse is left to end it alone.
        if (busy) thread_.detach();
        else thread_.join();
    }

    uint64_t request(const std::string& text, const std::string& language) override {
        std::lock_guard<std::mutex> lock(state_->mutex);
        const uint64_t id = ++state_->last_id;
        state_->jobs.push_back(Job{id, text, language});
        state_->wake.notify_all();
        return id;
    }
    void cancel_all() override {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->jobs.clear();
        state_->done.clear();
        // The job being spoken now stops early and is dropped when it comes back.
        state_->cancelled_below = state_->last_id + 1;
        if (state_->busy) state_->drop_current = true;
    }
    std::vector<Result> poll() override {
        std::unique_lock<std::mutex> lock(state_->mutex);
        if (lockstep_) state_->idle.wait(lock, [this] { return state_->jobs.empty() && !state_->busy; });
        std::vector<Result> out(std::make_move_iterator(state_->done.begin()), std::make_move_iterator(state_->done.end()));
        state_->done.clear();
        return out;
    }
    size_t pending() const override {
        std::lock_guard<std::mutex> lock(state_->mutex);
        return state_->jobs.size() + state_->done.size() + (state_->busy ? 1 : 0);
    }

private:
    static void run(State& state, const Voice& voice) {
        std::unique_lock<std::mutex> lock(state.mutex);
        for (;;) {
            state.wake.wait(lock, [&state] { return state.stopping || !state.jobs.empty(); });
            if (state.stopping) return;
            Job job = std::move(state.jobs.front());
            state.jobs.pop_front();
            state.busy = true;
            state.drop_current = false;
            lock.unlock();
            Result result = voice(job.text, job.language, state.drop_current);
            result.id = job.id;
            lock.lock();
            state.busy = false;
            if (job.id >= state.cancelled_below && !state.stopping) state.done.push_back(std::move(result));
            if (state.jobs.empty()) state.idle.notify_all();
        }
    }

    const bool lockstep_;
    std::shared_ptr<State> state_;
    std::thread thread_;  // last: starts once everything above exists
};
#endif

// No threads: each poll speaks parts of the first job (clauses, or runs of a long clause's
// words) while its budget lasts, each as within the whole verse, and resamples each as it
// comes; the verse is handed out once whole.
class Sliced_Synthesizer final : public Verse_Synthesizer {
public:
    uint64_t request(const std::string& text, const std::string& language) override {
        jobs_.push_back(Job{++last_id_, text, language});
        return last_id_;
    }
    void cancel_all() override {
        jobs_.clear();
        forget_verse();
    }
    void set_slice_budget(double seconds) override { budget_ = seconds; }
    size_t pending() const override { return jobs_.size(); }
    std::string loaded_voice() const override { return loaded_voice_; }

    // A word spoken through every step a verse takes: the first synthesis in a voice, not only
    // its loading, costs far more than the next (in the browser, ten milliseconds and more).
    void prepare(const std::string& language) override {
        if (!jobs_.empty() || loaded_voice_ == language || !speech::verse_voice(language)) return;
        if (!speaker_) speaker_ = std::make_unique<speech::Speaker>();
        jobs_.push_back(Job{0, "Amen.", language});
        std::optional<Result> done;
        while (!done) done = speak_next();
        jobs_.pop_front();
        forget_verse();
        loaded_voice_ = done->error.empty() ? language : std::string();
    }

    std::vector<Result> poll() override {
        std::vector<Result> out;
        if (jobs_.empty()) return out;
        if (!speaker_) speaker_ = std::make_unique<speech::Speaker>();
        const auto now = [] { return std::chrono::steady_clock::now(); };
        const auto seconds = [](auto d) { return std::chrono::duration<double>(d).count(); };
        const auto start = now();
        double step = 0.0;  // what the last step took: another starts only if it fits too
        do {
            const auto step_start = now();
            if (std::optional<Result> done = speak_next()) {
                out.push_back(std::move(*done));
                jobs_.pop_front();
                forget_verse();
            }
            step = seconds(now() - step_start);
        } while (!jobs_.empty() && seconds(now() - start) + step < budget_);
        return out;
    }

private:
    // One step of the first job: its next part, or the finished verse.
    std::optional<Result> speak_next() {
        const Job& job = jobs_.front();
        const std::optional<speech::VerseVoice> voice = speech::verse_voice(job.language);
        if (!resampler_) {
            said_ = speech::spoken_text_mapped(job.text);
            parts_ = speech::verse_parts(said_.text);
            resampler_.emplace(speaker_->sample_rate());
        }
        std::string error;
        if (!voice) error = "no voice for the language \"" + job.language + "\"";
        else if (parts_.empty()) error = "nothing to say";
        if (error.empty() && next_part_ < parts_.size()) {
            const uint32_t from = parts_[next_part_];
            const uint32_t until = next_part_ + 1 < parts_.size() ? parts_[next_part_ + 1] : 0;
            ++next_part_;
            std::vector<speech::Voiced_Word> words;
            std::vector<float> part = speaker_->speak_part(said_.text, from, until, voice->name, voice->words_per_minute, &words);
            loaded_voice_ = job.language;
            if (part.empty() && !speaker_->last_error().empty()) error = speaker_->last_error();
            for (speech::Voiced_Word w : words) voiced_.push_back(speech::Voiced_Word{w.at, w.sample + spoken_});
            spoken_ += static_cast<int64_t>(part.size());
            resampler_->add(part);
            if (error.empty()) return std::nullopt;
        }
        Result result;
        result.id = job.id;
        result.rate = speech::VERSE_RATE;
        int64_t first = 0;
        if (error.empty()) result.samples = speech::shape_verse(resampler_->finish(), speech::VERSE_RATE, &first);
        result.error = !error.empty() ? error : (result.samples.empty() ? "no speech came out" : "");
        if (!result.error.empty()) result.samples.clear();
        else
            result.words = speech::clip_word_timings(job.text, said_, voiced_, speaker_->sample_rate(), first,
                                                     result.samples.size());
        return result;
    }

    void forget_verse() {
        resampler_.reset();
        parts_.clear();
        next_part_ = 0;
        spoken_ = 0;
        voiced_.clear();
    }

    std::unique_ptr<speech::Speaker> speaker_;
    std::deque<Job> jobs_;
    // The verse being spoken: as said, its parts, how far it is and its speech so far.
    speech::Mapped_Text said_;
    std::vector<uint32_t> parts_;
    size_t next_part_ = 0;
    std::optional<speech::Resampler_To_44100> resampler_;  // none before the verse's first step
    int64_t spoken_ = 0;                                   // samples spoken, at the speaker's rate
    std::vector<speech::Voiced_Word> voiced_;              // offsets in said_.text, samples in what was spoken
    uint64_t last_id_ = 0;
    double budget_ = 0.004;
    std::string loaded_voice_;  // the language whose voice espeak-ng holds
};

}  // namespace

std::unique_ptr<Verse_Synthesizer> Verse_Synthesizer::create(Kind kind, Voice voice) {
#ifndef __EMSCRIPTEN__
    if (!voice) voice = speak_with_espeak;
    if (kind == Kind::WORKER) return std::make_unique<Worker_Synthesizer>(false, std::move(voice));
    if (kind == Kind::WORKER_LOCKSTEP) return std::make_unique<Worker_Synthesizer>(true, std::move(voice));
#endif
    (void)kind;
    (void)voice;
    return std::make_unique<Sliced_Synthesizer>();
}

}  // namespace game
