// The device drivers: SDL's dummy device plays in real time on its own thread or from slices
// queued by the main thread; a device that does not open falls back to a silent driver that
// still keeps real time. These wait on the wall clock (at most a few seconds), never time it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "audio_test_support.hpp"

namespace eg {
namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        if (had_) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (had_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

// Runs frames until `done` or a few seconds have gone by; true when done.
bool run_until(AudioServer& server, const std::function<bool()>& done) {
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (std::chrono::steady_clock::now() > give_up) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        server.update(1.0 / 60.0);
    }
    return true;
}

TEST(AudioDriver, ADeviceThatWillNotOpenFallsBackToSilenceThatKeepsRealTime) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
    test::LogCapture log;
    auto server = AudioServer::create(AudioDriverKind::Device, 44100);
    EXPECT_EQ(std::string(server->get_driver().get_name()), "silent");
    EXPECT_EQ(server->get_mix_rate(), 44100);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_TRUE(log.errors.empty());

    bool finished = false;
    auto start = std::chrono::steady_clock::now();
    server->play(test::constant_sound(0.1, 0.5f, 44100), {}, 0.0, [&] { finished = true; });
    server->update(1.0);  // the frame time is not what counts here
    EXPECT_FALSE(finished);
    EXPECT_TRUE(run_until(*server, [&] { return finished; }));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(90));
}

class DummyDevice : public ::testing::TestWithParam<AudioDriverKind> {};

TEST_P(DummyDevice, PlaysASoundToItsEnd) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    auto server = AudioServer::create(GetParam(), 48000);
    EXPECT_NE(std::string(server->get_driver().get_name()), "silent");
    bool finished = false;
    VoiceId id = server->play(test::constant_sound(0.05), {}, 0.0, [&] { finished = true; });
    EXPECT_TRUE(run_until(*server, [&] { return finished; }));
    const VoiceRecord* r = server->find_voice_record(id);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->frames_mixed, static_cast<uint64_t>(0.05 * server->get_mix_rate()));
    EXPECT_NEAR(r->peak, 0.5f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(BothPaths, DummyDevice,
                         ::testing::Values(AudioDriverKind::Device, AudioDriverKind::DeviceSingleThreaded));

// Collects what is written to the process's standard error (fd 2) while it lives.
class StderrCapture {
public:
    StderrCapture() : file_(std::tmpfile()) {
        std::fflush(stderr);
        saved_ = ::dup(2);
        if (file_) ::dup2(::fileno(file_), 2);
    }
    ~StderrCapture() { restore(); }
    // Everything written so far; standard error goes back to where it was.
    std::string text() {
        restore();
        std::string out;
        if (!file_) return out;
        std::rewind(file_);
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0) out.append(buffer, n);
        return out;
    }

private:
    std::FILE* file_;
    int saved_ = -1;
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }
};

TEST(AudioDriver, ALSAsOwnLinesDoNotReachStandardError) {
    // Without a sound card ALSA would print a dozen lines of its configuration search before
    // the engine's one warning; with a card it opens quietly. Either way no "ALSA lib" line.
    ScopedEnv driver("SDL_AUDIODRIVER", "alsa");
    StderrCapture captured;
    {
        auto server = AudioServer::create(AudioDriverKind::Device, 48000);
        server.reset();
    }
    const std::string text = captured.text();
    EXPECT_EQ(text.find("ALSA lib"), std::string::npos) << text;
}

}  // namespace
}  // namespace eg
