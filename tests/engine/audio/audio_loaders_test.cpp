// Sounds through the resource loader: loaded once per path and shared, loop mark included.
#include <unistd.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../storage/temp_dir.hpp"
#include "audio_test_support.hpp"
#include "engine/audio/audio_loaders.hpp"
#include "engine/audio/audio_stream_ogg_vorbis.hpp"
#include "engine/scene/resource_loader.hpp"

namespace eg {
namespace {

namespace fs = std::filesystem;

// Builds a small resource tree on disk, with a generated WAV, a copied Ogg tone and a text file
// posing as Ogg, then loads from it by relative path through a ResourceLoader that the audio
// loaders are registered with. One test checks that loading a path again gives the object already
// loaded, so a loop mark set through one reference shows through the next. The other checks that a
// failed load gives null and logs one error.
class AudioLoaders : public ::testing::Test {
protected:
    // Each test has its own folder: the tests run in parallel.
    test::TempDir scratch{"eg-audio-res"};
    // Built from scratch, so it must stay declared after it: members are initialised in
    // declaration order.
    fs::path root = scratch.path();
    std::unique_ptr<ResourceLoader> loader;

    void SetUp() override {
        ASSERT_FALSE(scratch.path().empty());
        fs::create_directories(root / "assets/Audio/Effects");
        auto wav = test::make_wav({0.5, -0.5, 0.25}, test::WavFormat{});
        std::ofstream(root / "assets/Audio/Effects/button tap.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
        fs::copy_file(fs::path(EG_FIXTURES_DIR) / "audio/tone_mono_22050.ogg", root / "assets/Audio/loop.ogg");
        std::ofstream(root / "assets/Audio/broken.ogg") << "not an ogg file";
        loader = std::make_unique<ResourceLoader>(root.string());
        register_audio_loaders(*loader);
    }
};

TEST_F(AudioLoaders, EachPathLoadsOnceAndIsShared) {
    auto tap = loader->load_as<AudioStreamWAV>("assets/Audio/Effects/button tap.wav");
    ASSERT_TRUE(tap);
    EXPECT_EQ(tap->get_path(), "assets/Audio/Effects/button tap.wav");
    // Asked for as the base type yet equal to tap: the pointers match, so nothing was decoded into
    // a second object.
    EXPECT_EQ(loader->load_as<AudioStream>("assets/Audio/Effects/button tap.wav"), tap);

    auto loop = loader->load_as<AudioStreamOggVorbis>("assets/Audio/loop.ogg");
    ASSERT_TRUE(loop);
    loop->set_loop(true);
    EXPECT_TRUE(loader->load_as<AudioStream>("assets/Audio/loop.ogg")->has_loop());
}

TEST_F(AudioLoaders, AMissingOrUndecodableSoundIsOneErrorNamingItsPath) {
    for (const char* path : {"assets/Audio/none.wav", "assets/Audio/broken.ogg"}) {
        test::LogCapture log;
        EXPECT_FALSE(loader->load(path));
        ASSERT_EQ(log.errors.size(), 1u) << path;
        EXPECT_NE(log.errors[0].find(path), std::string::npos) << log.errors[0];
    }
}

}  // namespace
}  // namespace eg
