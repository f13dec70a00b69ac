#include "reader/verse_synthesizer.hpp"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "reader/speech/speaker.hpp"
#include "reader/speech/verse_text.hpp"

namespace game {

namespace {

struct Job {
    uint64_t id = 0;
    std::string text;
    std::string language;
};

Verse_Synthesizer::Result speak(speech::Speaker& speaker, const Job& job) {
    Verse_Synthesizer::Result result;
    result.id = job.id;
    result.rate = speech::VERSE_RATE;
    result.samples = speaker.speak_verse(job.text, job.language);
    if (result.samples.empty()) result.error = speaker.last_error();
    return result;
}

#ifndef __EMSCRIPTEN__
// One worker thread with its own espeak-ng session; jobs in, results out, under one lock.
class Worker_Synthesizer final : public Verse_Synthesizer {
public:
    explicit Worker_Synthesizer(bool lockstep) : lockstep_(lockstep), thread_([this] { run(); }) {}
    ~Worker_Synthesizer() override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
            jobs_.clear();
        }
        wake_.notify_all();
        thread_.join();
    }

    uint64_t request(const std::string& text, const std::string& language) override {
        std::lock_guard<std::mutex> lock(mutex_);
        const uint64_t id = ++last_id_;
        jobs_.push_back(Job{id, text, language});
        wake_.notify_all();
        return id;
    }
    void cancel_all() override {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.clear();
        done_.clear();
        // The job being spoken now is dropped when it comes back.
        cancelled_below_ = last_id_ + 1;
    }
    std::vector<Result> poll() override {
        std::unique_lock<std::mutex> lock(mutex_);
        if (lockstep_) idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
        std::vector<Result> out(std::make_move_iterator(done_.begin()), std::make_move_iterator(done_.end()));
        done_.clear();
        return out;
    }
    size_t pending() const override {
        std::lock_guard<std::mutex> lock(mutex_);
        return jobs_.size() + done_.size() + (busy_ ? 1 : 0);
    }

private:
    void run() {
        speech::Speaker speaker;  // espeak-ng's session lives on this thread only
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
            lock.unlock();
            Result result = speak(speaker, job);
            lock.lock();
            busy_ = false;
            if (job.id >= cancelled_below_) done_.push_back(std::move(result));
            if (jobs_.empty()) idle_.notify_all();
        }
    }

    const bool lockstep_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Job> jobs_;
    std::deque<Result> done_;
    uint64_t last_id_ = 0;
    uint64_t cancelled_below_ = 0;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;  // last: starts once everything above exists
};
#endif

// No threads: each poll speaks sentences of the first job until its budget is spent, and
// joins them when the verse is whole.
class Sliced_Synthesizer final : public Verse_Synthesizer {
public:
    uint64_t request(const std::string& text, const std::string& language) override {
        jobs_.push_back(Job{++last_id_, text, language});
        return last_id_;
    }
    void cancel_all() override {
        jobs_.clear();
        sentences_.clear();
        next_sentence_ = 0;
        spoken_.clear();
    }
    void set_slice_budget(double seconds) override { budget_ = seconds; }
    size_t pending() const override { return jobs_.size(); }

    std::vector<Result> poll() override {
        std::vector<Result> out;
        if (jobs_.empty()) return out;
        if (!speaker_) speaker_ = std::make_unique<speech::Speaker>();
        const auto start = std::chrono::steady_clock::now();
        const auto spent = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
        do {
            Job& job = jobs_.front();
            const std::optional<speech::VerseVoice> voice = speech::verse_voice(job.language);
            if (sentences_.empty()) sentences_ = split_sentences(speech::spoken_text(job.text));
            std::string error;
            if (!voice) error = "no voice for the language \"" + job.language + "\"";
            else if (sentences_.empty()) error = "nothing to say";
            if (error.empty() && next_sentence_ < sentences_.size()) {
                std::vector<float> part = speaker_->speak(sentences_[next_sentence_++], voice->name, voice->words_per_minute);
                if (part.empty() && !speaker_->last_error().empty()) error = speaker_->last_error();
                spoken_.insert(spoken_.end(), part.begin(), part.end());
            }
            if (!error.empty() || next_sentence_ >= sentences_.size()) {
                Result result;
                result.id = job.id;
                result.rate = speech::VERSE_RATE;
                if (error.empty()) result.samples = speech::verse_clip(spoken_, speaker_->sample_rate());
                result.error = !error.empty() ? error : (result.samples.empty() ? "no speech came out" : "");
                if (!result.error.empty()) result.samples.clear();
                out.push_back(std::move(result));
                jobs_.pop_front();
                sentences_.clear();
                next_sentence_ = 0;
                spoken_.clear();
            }
        } while (!jobs_.empty() && spent() < budget_);
        return out;
    }

    // Sentences end after ".", "!", "?", ";" or ":" followed by a blank.
    static std::vector<std::string> split_sentences(const std::string& text) {
        std::vector<std::string> out;
        std::string current;
        for (size_t i = 0; i < text.size(); ++i) {
            current.push_back(text[i]);
            const char c = text[i];
            const bool end = (c == '.' || c == '!' || c == '?' || c == ';' || c == ':') &&
                             (i + 1 == text.size() || text[i + 1] == ' ');
            if (end) {
                if (current.find_first_not_of(' ') != std::string::npos) out.push_back(current);
                current.clear();
            }
        }
        if (current.find_first_not_of(' ') != std::string::npos) out.push_back(current);
        return out;
    }

private:
    std::unique_ptr<speech::Speaker> speaker_;
    std::deque<Job> jobs_;
    std::vector<std::string> sentences_;
    size_t next_sentence_ = 0;
    std::vector<float> spoken_;
    uint64_t last_id_ = 0;
    double budget_ = 0.004;
};

}  // namespace

std::unique_ptr<Verse_Synthesizer> Verse_Synthesizer::create(Kind kind) {
#ifndef __EMSCRIPTEN__
    if (kind == Kind::WORKER) return std::make_unique<Worker_Synthesizer>(false);
    if (kind == Kind::WORKER_LOCKSTEP) return std::make_unique<Worker_Synthesizer>(true);
#endif
    (void)kind;
    return std::make_unique<Sliced_Synthesizer>();
}

}  // namespace game
