// The on-device speech of verses: a verse being spoken when the synthesiser goes away is
// abandoned at once, never waited for.
#include "reader/verse_synthesizer.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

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

}  // namespace
}  // namespace game
