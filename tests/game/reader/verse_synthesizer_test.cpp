// The on-device speech of verses: a verse being spoken when the synthesiser goes away is
// abandoned at once, never waited for.
#include "reader/verse_synthesizer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "reader/speech/verse_parts.hpp"

namespace game {
namespace {

// A voice that goes on speaking until the test lets it go (or a long while passes), whether
// or not it is told to stop, as a synthesis stuck in a loop would; it notes the request to stop.
struct Stubborn_Voice {
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false, told_to_stop = false, let_go = false, ended = false;

    Verse_Synthesizer::Voice voice() {
        return [this](const std::string&, const std::string&, const std::atomic<bool>& stop) {
            std::unique_lock<std::mutex> lock(mutex);
            started = true;
            changed.notify_all();
            const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!let_go && std::chrono::steady_clock::now() < give_up) {
                if (stop.load() && !told_to_stop) {
                    told_to_stop = true;
                    changed.notify_all();
                }
                changed.wait_for(lock, std::chrono::milliseconds(1));
            }
            ended = true;
            changed.notify_all();
            return Verse_Synthesizer::Result{};
        };
    }
    // Waits (at most 20 s) until `flag` is set; tells whether it was.
    bool wait_for(bool Stubborn_Voice::*flag) {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(20), [&] { return this->*flag; });
    }
    void release() {
        std::lock_guard<std::mutex> lock(mutex);
        let_go = true;
        changed.notify_all();
    }
};

TEST(VerseSynthesizer, AVerseBeingSpokenIsAbandonedNotWaitedForWhenTheSynthesizerGoes) {
    for (auto kind : {Verse_Synthesizer::Kind::WORKER, Verse_Synthesizer::Kind::WORKER_LOCKSTEP}) {
        Stubborn_Voice stubborn;
        std::unique_ptr<Verse_Synthesizer> synth = Verse_Synthesizer::create(kind, stubborn.voice());
        synth->request("And it was so.", "english");
        ASSERT_TRUE(stubborn.wait_for(&Stubborn_Voice::started));
        synth.reset();  // must return while the verse is still being spoken
        {
            std::lock_guard<std::mutex> lock(stubborn.mutex);
            EXPECT_FALSE(stubborn.ended);
        }
        EXPECT_TRUE(stubborn.wait_for(&Stubborn_Voice::told_to_stop));
        stubborn.release();
        EXPECT_TRUE(stubborn.wait_for(&Stubborn_Voice::ended));
    }
}

TEST(VerseSynthesizer, CancellingTellsTheVerseBeingSpokenToStopAndHandsNothingOut) {
    Stubborn_Voice stubborn;
    std::unique_ptr<Verse_Synthesizer> synth = Verse_Synthesizer::create(Verse_Synthesizer::Kind::WORKER_LOCKSTEP, stubborn.voice());
    synth->request("And it was so.", "english");
    ASSERT_TRUE(stubborn.wait_for(&Stubborn_Voice::started));
    synth->cancel_all();
    EXPECT_TRUE(stubborn.wait_for(&Stubborn_Voice::told_to_stop));
    stubborn.release();
    EXPECT_TRUE(synth->poll().empty());  // lockstep: waits until the worker is idle
    EXPECT_EQ(synth->pending(), 0u);
}

TEST(VerseSynthesizer, TheWorkerSpeaksAVerseWithNumbers) {
    // Speaks a verse whose words hold digits and underscores through espeak-ng, in lockstep.
    std::unique_ptr<Verse_Synthesizer> synth = Verse_Synthesizer::create(Verse_Synthesizer::Kind::WORKER_LOCKSTEP);
    const uint64_t id = synth->request("In the 600th year, on day 2a, a_b spoke.", "english");
    const std::vector<Verse_Synthesizer::Result> done = synth->poll();
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].id, id);
    EXPECT_EQ(done[0].error, "");
    EXPECT_GT(done[0].samples.size(), 44100u);
}

// What the thread-free kind hands out for `text`, each poll allowed a single step, and how
// many polls that took.
Verse_Synthesizer::Result speak_sliced(const std::string& text, const std::string& language, int* polls) {
    std::unique_ptr<Verse_Synthesizer> synth = Verse_Synthesizer::create(Verse_Synthesizer::Kind::SLICED);
    synth->set_slice_budget(0.0);
    synth->request(text, language);
    *polls = 0;
    for (; *polls < 1000; ++*polls) {
        std::vector<Verse_Synthesizer::Result> done = synth->poll();
        if (!done.empty()) return std::move(done.front());
    }
    return {};
}

Verse_Synthesizer::Result speak_whole(const std::string& text, const std::string& language) {
    std::unique_ptr<Verse_Synthesizer> synth = Verse_Synthesizer::create(Verse_Synthesizer::Kind::WORKER_LOCKSTEP);
    synth->request(text, language);
    std::vector<Verse_Synthesizer::Result> done = synth->poll();
    return done.empty() ? Verse_Synthesizer::Result{} : std::move(done.front());
}

// The largest step between neighbouring samples: a click at a join would stand out.
float largest_step(const std::vector<float>& samples) {
    float out = 0.0f;
    for (size_t i = 1; i < samples.size(); ++i) out = std::max(out, std::fabs(samples[i] - samples[i - 1]));
    return out;
}

// Spoken a part a poll, a verse sounds as when spoken whole: as long, with the voice's own
// pauses between its parts, no click where they join and every word at its place.
TEST(VerseSynthesizer, TheThreadFreeKindSpeaksAVersePartByPartAsTheWholeSoundsAndMarks) {
    const struct {
        const char* language;
        const char* text;
    } verses[] = {
        {"english", "And the LORD God formed man of the dust of the ground, and breathed into his nostrils the breath of "
                    "life; and man became a living soul."},
        {"english", "And Adam knew Eve his wife; and she conceived, and bare Cain, and said, \u201CI have gotten a man "
                    "from the LORD.\u201D And in the 130th year, 1,000 men went."},
        {"spanish", "Y form\u00F3 JEHOV\u00C1 Dios al hombre del polvo de la tierra, y alent\u00F3 en su nariz soplo "
                    "de vida; y fu\u00E9 el hombre en alma viviente."},
        // One long clause cut between words.
        {"english", "And the whole earth was of one language and of one speech and they went on and on over the plain "
                    "of the land of Shinar"},
    };
    for (const auto& v : verses) {
        SCOPED_TRACE(v.text);
        int polls = 0;
        const Verse_Synthesizer::Result sliced = speak_sliced(v.text, v.language, &polls);
        const Verse_Synthesizer::Result whole = speak_whole(v.text, v.language);
        ASSERT_EQ(sliced.error, "");
        ASSERT_EQ(whole.error, "");
        // A part a poll, then the verse.
        EXPECT_EQ(static_cast<size_t>(polls), speech::verse_parts(v.text).size());
        EXPECT_GT(polls, 1);
        // As long as the whole within 80 ms: no pause lost or doubled at a join.
        const double seconds = static_cast<double>(sliced.samples.size()) / sliced.rate;
        const double whole_seconds = static_cast<double>(whole.samples.size()) / whole.rate;
        EXPECT_NEAR(seconds, whole_seconds, 0.08);
        EXPECT_LE(largest_step(sliced.samples), largest_step(whole.samples) * 1.25f + 0.02f);
        // Every shown word, in order, within 80 ms of where the whole verse says it.
        ASSERT_EQ(sliced.words.size(), whole.words.size());
        for (size_t i = 0; i < sliced.words.size(); ++i) {
            EXPECT_EQ(sliced.words[i].begin, whole.words[i].begin);
            if (i > 0) {
                EXPECT_GE(sliced.words[i].sample, sliced.words[i - 1].sample);
            }
            EXPECT_NEAR(static_cast<double>(sliced.words[i].sample) / sliced.rate,
                        static_cast<double>(whole.words[i].sample) / whole.rate, 0.08)
                << "word " << i;
        }
    }
}

TEST(VerseSynthesizer, TheThreadFreeKindTellsWhyAVerseCannotBeSpoken) {
    int polls = 0;
    EXPECT_EQ(speak_sliced(" ", "english", &polls).error, "nothing to say");
    EXPECT_EQ(speak_sliced("And it was so.", "klingon", &polls).error, "no voice for the language \"klingon\"");
    EXPECT_TRUE(speak_sliced("And it was so.", "klingon", &polls).samples.empty());
}

TEST(VerseSynthesizer, TheThreadFreeKindLoadsAVoiceAheadAndSaysWhichItHolds) {
    std::unique_ptr<Verse_Synthesizer> synth = Verse_Synthesizer::create(Verse_Synthesizer::Kind::SLICED);
    synth->prepare("klingon");
    EXPECT_EQ(synth->loaded_voice(), "");
    synth->prepare("spanish");
    EXPECT_EQ(synth->loaded_voice(), "spanish");
    EXPECT_EQ(synth->pending(), 0u) << "loading a voice asks for no verse";
    // A verse in the other language leaves that one's voice loaded.
    synth->request("And it was so.", "english");
    std::vector<Verse_Synthesizer::Result> done;
    for (int polls = 0; done.empty() && polls < 1000; ++polls) done = synth->poll();
    ASSERT_EQ(done.size(), 1u);
    EXPECT_FALSE(done.front().samples.empty()) << done.front().error;
    EXPECT_EQ(synth->loaded_voice(), "english");
    // The worker loads its voice on its own thread.
    std::unique_ptr<Verse_Synthesizer> worker = Verse_Synthesizer::create(Verse_Synthesizer::Kind::WORKER_LOCKSTEP);
    worker->prepare("english");
    EXPECT_EQ(worker->loaded_voice(), "");
}

}  // namespace
}  // namespace game
