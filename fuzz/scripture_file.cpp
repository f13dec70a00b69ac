// Fuzzes the scripture reader with any scripture file: the reader's content scene opens on it
// (from the project's res/ folder; pictures are not needed), then the first book, its first
// chapter, the language switch, next and back are pressed, as a child would. Whatever the file
// holds, the reader must open and navigate without a fault.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/button.hpp"
#include "headless_game.hpp"
#include "reader/bible_ui.hpp"
#include "reader/verse_synthesizer.hpp"

namespace {

constexpr const char* READER_SCENE = "Scenes/App/Pages/Player_World/Integrations/Dependencies/Bible/Bible_UI";

// The game, and the scripture file each input is written to.
struct Setup : HeadlessGame {
    std::string file;
    Setup() : HeadlessGame(READER_SCENE) {
        const char* tmp = std::getenv("TMPDIR");
        file = std::string(tmp && tmp[0] ? tmp : "/tmp") + "/eg-fuzz-scripture-" + std::to_string(::getpid()) + ".json";
    }
    ~Setup() { std::remove(file.c_str()); }
};

// Speech is not what this fuzzes (and espeak-ng under the sanitizers costs a second a verse):
// a synthesiser that takes every verse and never answers.
class SilentSynthesizer : public game::Verse_Synthesizer {
public:
    uint64_t request(const std::string&, const std::string&) override { return ++asked_; }
    void cancel_all() override {}
    std::vector<Result> poll() override { return {}; }
    size_t pending() const override { return 0; }

private:
    uint64_t asked_ = 0;
};

eg::Button* first_button(const eg::Array& buttons) {
    for (const eg::Variant& v : buttons)
        if (auto* b = dynamic_cast<eg::Button*>(v.as_object())) return b;
    return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    if (FILE* f = std::fopen(setup.file.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    } else {
        __builtin_trap();
    }
    eg::Node* scene = setup.app->tree().get_current_scene();
    std::unique_ptr<eg::Node> made = setup.scene->instantiate();
    auto* ui = dynamic_cast<game::Bible_UI*>(made.get());
    if (!ui) __builtin_trap();
    ui->scripture_path = setup.file;
    scene->add_child(std::move(made));
    ui->use_synthesizer(std::make_unique<SilentSynthesizer>());
    if (eg::Button* book = first_button(ui->books_available)) {
        ui->pressed_book(book);
        if (eg::Button* chapter = first_button(ui->chapters_available)) {
            ui->pressed_chapter(chapter);
            ui->pressed_lang_button();
            ui->pressed_next_nav();
            ui->pressed_back_nav();
        }
        ui->pressed_back_nav();
    }
    std::unique_ptr<eg::Node> gone = scene->remove_child(*ui);
    gone.reset();
    // One frame runs the deferred calls and frees the nodes queued for the end of the frame.
    setup.app->step();
    return 0;
}
