// The scripture reader opened over a composed garden world in a headless run, on the
// packaged scripture file or on a small one written for the test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "../../engine/storage/temp_dir.hpp"
#include "../world/world_fixture.hpp"
#include "core/constants.hpp"
#include "engine/audio/audio_server.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_container.hpp"
#include "engine/ui/texture_button.hpp"
#include "reader/bible.hpp"
#include "reader/bible_ui.hpp"

namespace game::testing {

class ReaderTest : public WorldTest {
protected:
    eg::test::TempDir scratch_;
    Bible* screen = nullptr;
    Bible_UI* reader = nullptr;

    // Opens the reader on `viewport`, on the file at `scripture` (absolute) or the packaged one.
    void open(const std::string& scripture = {}, eg::Vector2i viewport = {375, 812}) {
        if (!env) enter("fire_button", viewport);
        eg::Ref<eg::PackedScene> scene = env->scene(Constants::BIBLE);
        ASSERT_NE(scene, nullptr);
        std::unique_ptr<eg::Node> instance = scene->instantiate();
        ASSERT_NE(instance, nullptr);
        if (!scripture.empty()) instance->get_node_as<Bible_UI>("ui_app/Bible_UI")->scripture_path = scripture;
        eg::Node* mount = env->tree().get_current_scene()->find_child("Agent_UI");
        ASSERT_NE(mount, nullptr);
        eg::Node& added = mount->add_child(std::move(instance));
        added.set_owner(mount);
        screen = dynamic_cast<Bible*>(&added);
        ASSERT_NE(screen, nullptr);
        reader = screen->get_reader();
        ASSERT_NE(reader, nullptr);
        env->frame();
    }

    // A scripture file written for the test from the JSON text of its scripture object. Before
    // the world is entered it goes to this test's own folder: tests run side by side.
    std::string write_scripture(const std::string& scripture_object, const std::string& name = "scripture.json") {
        const std::string path = env ? env->user_dir() + name : scratch_.file(name);
        std::ofstream(path) << "{\"bible\": " << scripture_object << "}";
        return path;
    }
    std::string write_raw(const std::string& text, const std::string& name) {
        const std::string path = env->user_dir() + name;
        std::ofstream(path) << text;
        return path;
    }

    static std::vector<eg::Button*> buttons(const eg::Array& list) {
        std::vector<eg::Button*> out;
        for (const eg::Variant& v : list) out.push_back(dynamic_cast<eg::Button*>(v.as_object()));
        return out;
    }
    eg::Button* book_button(const std::string& title) const {
        for (eg::Button* b : buttons(reader->books_available))
            if (b && b->get_text() == title) return b;
        return nullptr;
    }
    eg::Button* chapter_button(const std::string& key) const {
        for (eg::Button* b : buttons(reader->chapters_available))
            if (b && b->get_text() == "CHAPTER " + key) return b;
        return nullptr;
    }
    // Opens a book and one of its chapters, by their buttons' actions.
    void open_chapter(const std::string& title, const std::string& chapter) {
        eg::Button* book = book_button(title);
        ASSERT_NE(book, nullptr) << title;
        reader->pressed_book(book);
        env->frame();
        eg::Button* button = chapter_button(chapter);
        ASSERT_NE(button, nullptr) << chapter;
        reader->pressed_chapter(button);
        env->frame();
    }
    // The page on top of the page picture.
    std::string top_page() const {
        eg::Control* base = reader->get_base_page();
        return base->get_child(base->get_child_count() - 1)->get_name();
    }
    int voices_of(const std::string& path) const {
        int n = 0;
        for (const auto& v : env->audio().get_voice_log()) n += v.stream_path == path;
        return n;
    }
    // The texts of the labels under `node`, in tree order.
    static std::vector<std::string> texts(const eg::Node* node) {
        std::vector<std::string> out;
        for (eg::Node* n : node->find_children_by_kind("Label")) out.push_back(dynamic_cast<eg::Label*>(n)->get_text());
        return out;
    }
};

}  // namespace game::testing
