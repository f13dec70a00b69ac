// Bible_UI: the content of the scripture reader. It reads the scripture data file once when it
// opens and shows one of three pages stacked on the page picture (the books of both
// testaments, the chapters of a book, the verses of a chapter in English or Spanish), with
// back, next, language and play; play narrates the chapter verse by verse and scrolls the
// column along, marking the verse and the word being spoken. Files: bible_ui.cpp (data, pages,
// navigation), bible_ui_typography.cpp (text components, sizes), bible_ui_narration.cpp (the
// queue, scroll sync, on-device speech), bible_ui_marks.cpp (the verse and word marks).
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/handle.hpp"
#include "engine/core/variant.hpp"
#include "engine/json/json_document.hpp"
#include "engine/json/json_outline.hpp"
#include "engine/ui/control.hpp"
#include "reader/speech/word_timing.hpp"

namespace eg {
class AudioStream;
class AudioStreamPlayer;
class AudioStreamWAV;
class Button;
class FlatStyleBox;
class Label;
class ScrollContainer;
class Sprite2D;
class Texture2D;
class TextureButton;
class Theme;
class VBoxContainer;
}  // namespace eg

namespace game {

class GameMaster;
class Verse_Synthesizer;

class Bible_UI : public eg::Control {
    EG_CLASS(Bible_UI, eg::Control)
public:
    Bible_UI();
    ~Bible_UI() override;

    static constexpr const char* PAGE_FLIP_SOUND = "assets/Audio/Effects/paperflip.wav";
    static constexpr const char* TAP_SOUND = "assets/Audio/Effects/button tap.wav";
    static constexpr const char* BUTTON_THEME = "Scenes/App/Pages/Player_World/Integrations/Dependencies/Bible/Bible_UI.theme";
    static constexpr const char* EN_ICON = "assets/UI/Game_Icons/EN.png";
    static constexpr const char* ES_ICON = "assets/UI/Game_Icons/ES.png";
    // One sheet of icons for every book and chapter button: cells of LIST_ICON_CELL px.
    static constexpr const char* LIST_ICONS = "assets/UI/Bible/list_icons.png";
    static constexpr float LIST_ICON_CELL = 128.0f;
    enum class ListIcon { OLD_TESTAMENT_BOOK = 0, NEW_TESTAMENT_BOOK = 1, CHAPTER = 2 };

    enum class Page { VERSES = 0, CHAPTERS = 1, BOOKS = 2 };
    // The plate behind the verse being spoken (each verse block's first child, hidden until
    // its verse sounds) and the mark behind the word being spoken (inside that plate).
    static constexpr const char* VERSE_MARK = "verse_mark";
    static constexpr const char* WORD_MARK = "word_mark";

    // --- Data and navigation ---
    // The scripture object (the file's first member's value) in outline: its testaments and
    // their books, each with its place in the file; a book is read and parsed when it opens.
    eg::json::Outline bible_json;
    std::vector<std::string> ot_array;       // book keys of the old testament, file order
    std::vector<std::string> nt_array;       // book keys of the new testament
    std::vector<std::string> bible_book_index;  // both, old first
    std::map<Page, eg::WeakHandle<eg::Control>> PageReference;
    eg::Array pages;                         // the direct children of base_page
    eg::Array books_available;               // every text button under the books page
    eg::Array chapters_available;            // the chapter buttons of the open book
    Page active_page = Page::BOOKS;
    std::string active_testament;
    std::string active_book;
    std::string active_chapter;
    std::string language = "english";
    eg::Ref<eg::Theme> button_theme;
    eg::Vector2 page_size;                   // the verse area's minimum size (pixels)
    // The scripture data file: a packaged path, or an absolute one (tests' own files).
    std::string scripture_path;

    // --- Narration ---
    std::vector<std::string> audio_verses;   // narration paths of the open chapter; not empty while narrating
    eg::Array active_verse_nodes;            // the verse blocks, taken at play
    eg::Array audio_queue;                   // one player per verse, children of sound_queue_node
    int64_t active_audio_index = 0;
    eg::WeakHandle<eg::AudioStreamPlayer> playing_verse_player;
    eg::WeakHandle<eg::Control> playing_verse_node;
    eg::WeakHandle<eg::Control> last_playing_verse_node;
    bool audio_finished = false;
    bool paused_touched = false;
    double total_node_height = 0.0;
    std::string bible_ambient_file = "assets/Audio/Start_Title/symphony_loop_give_credit.ogg";

    // Start-up steps, in order (run by _ready).
    void get_bible_json();
    void init_books();
    void init_nav_controls_state();
    void init_page_dictionary();

    // Brings `page` to the top of base_page.
    void set_page_view(Page page);
    void match_page_view(Page page) { set_page_view(page); }
    // A text button as `list`'s last child with `text` (upper-cased when asked), smooth
    // filtering and the button theme; null without a list.
    eg::Button* init_button(eg::Control* list, const std::string& text, bool upper = false);

    void pressed_book(eg::Button* button);
    void pressed_chapter(eg::Button* button);
    void pressed_back_nav();
    void pressed_next_nav();
    void pressed_lang_button();
    // true: shown, reacting, tinted yellow; false: a shown button turns transparent and inert.
    void next_button_state(bool state);
    // Fills the verses page with the two headers and the open chapter's verse blocks.
    void init_verses_of_chapters(const std::string& chapter_header);
    // Rebuilds the verses page in the current language, ending any narration.
    void refresh_render_verses();

    // --- Typography ---
    // Sizes the verse area from the page picture (page_size).
    void page_texture_responsiveness();
    // One header or verse row in a margin container under `parent`; returns its label.
    eg::Label* set_verse_header_text_component(eg::Control* parent, float n = 40.0f, int bottom_margin = 15,
                                               float min_width = 390.0f, bool centred = true, bool spacer = false,
                                               float spacer_width = 15.0f, eg::Color color = eg::Color(0, 0, 0, 1));
    // One verse block (number row and text row) under `parent`; returns the block.
    eg::Control* set_verse_text_component(eg::Control* parent, const std::string& key, const std::string& text,
                                          float min_width, float number_divisor = 35.0f, float text_divisor = 35.0f);
    // The chapters page's book header (fixed 40 px); returns its label.
    eg::Label* set_header_text_component(int bottom_margin = 15, int font_size = 40,
                                         eg::Color color = eg::Color(0, 0, 0, 1));
    // trunc(vw / n * 1.3): the font size of divisor n for this screen (vw: the reading width).
    int font_size_for(float n) const;
    // The width the reader's fonts scale with: the viewport width, at most 3/4 of its height
    // (a landscape screen reads in a portrait column).
    float reading_width() const;

    // --- Narration ---
    void pressed_play_verse_audio();
    void verse_scroll_input(const eg::Ref<eg::InputEvent>& event);
    void get_verse_file_paths();
    void init_audio_queue();
    void play_audio_from_queue();
    void on_audio_finished();
    void audio_sync_scroll();
    void reset_audio_state();
    // True while a narration is under way.
    bool is_narrating() const { return !audio_verses.empty(); }
    // Moves the verse and word marks to what the mixer has played of the verse sounding now
    // (run every frame).
    void update_marks();
    // Turns the marks off (hidden at once) or on again; on by default (benchmarks weigh them).
    void set_follow_marks(bool on);
    // The block whose verse mark shows; null when none does.
    eg::Control* get_marked_verse() const { return marked_verse_.get(); }
    // The word mark, while one exists (inside the marked verse's plate).
    eg::Control* get_word_mark() const { return word_mark_.get(); }
    // The place among the marked verse's words of the word marked (NO_WORD before its first).
    size_t get_marked_word() const { return marked_word_; }
    // When each word of the verse at queue place `index` is said, once known; null before.
    const std::vector<speech::Word_Timing>* get_word_timings(size_t index) const {
        return index < verse_words_.size() && verse_words_[index] ? &*verse_words_[index] : nullptr;
    }
    static constexpr size_t NO_WORD = std::numeric_limits<size_t>::max();

    // --- Scene nodes (null when missing) ---
    eg::Control* get_base_page() const;
    eg::Control* get_books_page() const;
    eg::Control* get_ot_book_buttons() const;
    eg::Control* get_nt_book_buttons() const;
    eg::Control* get_chapters_page() const;
    eg::Control* get_chapters_page_book_title() const;
    eg::Control* get_verses_title() const;
    eg::Control* get_verses() const;
    eg::ScrollContainer* get_verse_scroll_container() const;
    eg::ScrollContainer* get_chapters_scroll_container() const;
    eg::TextureButton* get_back_button() const;
    eg::TextureButton* get_next_button() const;
    eg::TextureButton* get_play_button() const;
    eg::TextureButton* get_lang_button() const;
    eg::Sprite2D* get_lang_sprite() const;
    eg::Node* get_sound_queue_node() const;
    eg::AudioStreamPlayer* get_bible_ambient_audio() const;

    // The open book's chapters object / the open chapter's verses object; missing when none
    // (also when the open book's part of the file turned out damaged).
    eg::json::Value open_chapters() const;
    eg::json::Value open_verses() const;
    // The on-device speech of verses without a packaged clip; null until the reader opens.
    Verse_Synthesizer* get_synthesizer() const { return synthesizer_.get(); }
    // Replaces the synthesiser (benchmarks run the worker as on a device); ends any narration.
    void use_synthesizer(std::unique_ptr<Verse_Synthesizer> synthesizer);

    void _ready() override;
    void _process(double delta_seconds) override;
    // True while the books page waits for the scripture to arrive (see show_scripture_waiting).
    bool is_waiting_for_scripture() const { return scripture_waiting_.get() != nullptr; }

private:
    // The waiting state of a books page whose scripture is still on its way: the reader's logo
    // breathing in the middle of the page until the books are there.
    void show_scripture_waiting();
    void wait_for_scripture(double delta_seconds);
    eg::WeakHandle<eg::Control> scripture_waiting_;
    double scripture_wait_seconds_ = 0.0;

    std::string bible_file_;  // the scripture file's full path, for the books read later
    std::unique_ptr<eg::json::Document> book_document_;  // the open book, parsed
    std::string book_document_key_;                       // whose book it is
    std::unique_ptr<Verse_Synthesizer> synthesizer_;
    // Frames until the synthesiser loads the language's voice ahead (0: loaded or not asked):
    // not in the frame that opens the reader or changes the language, which has its own work.
    int voice_ahead_in_ = 0;
    void load_voice_ahead();
    // Per verse of the queue: the text to speak when no packaged clip exists (empty: a clip).
    std::vector<std::string> spoken_texts_;
    std::vector<uint64_t> speech_jobs_;  // synthesis job per queue place (0: none asked)
    bool waiting_for_speech_ = false;    // the verse at active_audio_index - 1 waits for its voice
    bool skip_pending_ = false;          // a verse that cannot be spoken ends its turn next frame
    std::map<size_t, std::string> failed_speech_;  // queue places whose speech failed ahead of their turn
    // The open chapter's first verse, spoken before play when it has no clip.
    uint64_t prefetch_job_ = 0;
    std::string prefetched_path_;
    eg::Ref<eg::AudioStreamWAV> prefetched_stream_;
    std::vector<speech::Word_Timing> prefetched_words_;
    // The open chapter's verse clips, opened a few a frame before play.
    struct Clip_Ahead {
        eg::Ref<eg::AudioStream> clip;  // null when it did not load
        bool opened = false;            // false: the file was not there, play looks again
        bool given_up = false;          // neither there nor on its way: looked for once more
                                        // only when something arrives
    };
    std::vector<std::string> clip_paths_ahead_;
    std::vector<Clip_Ahead> clips_ahead_;  // one per clip_paths_ahead_
    size_t clips_looked_for_ = 0;          // neither opened nor given up
    size_t next_clip_look_ = 0;  // where the next frame looks for clips not opened yet
    uint64_t arrivals_seen_ = 0;  // the loader's arrivals when the clips were given up

    // --- Marks ---
    std::vector<std::string> shown_texts_;  // per queue place: the verse text as shown
    // Per queue place: when each shown word is said (known once spoken, or read at its turn).
    std::vector<std::optional<std::vector<speech::Word_Timing>>> verse_words_;
    eg::WeakHandle<eg::Control> marked_verse_;
    eg::WeakHandle<eg::Control> word_mark_;
    size_t marked_word_ = NO_WORD;
    bool follow_marks_ = true;
    eg::Ref<eg::FlatStyleBox> verse_mark_style_, word_mark_style_;

    GameMaster* master() const;
    eg::Ref<eg::Texture2D> list_icons_;  // shared by every list button

    // Makes the list buttons' text smaller where the widest would not fit the list (and its
    // scroll bar) on this screen.
    void fit_list_font(const eg::Array& buttons, const eg::ScrollContainer* scroll);
    // Makes the chapters page's book header smaller where its text would not fit the list.
    void fit_header_font(eg::Label* header);
    // Shows `icon`'s cell of the shared sheet at the left of the button's text.
    void set_list_icon(eg::Button* button, ListIcon icon) const;
    // Reads and parses the book `key` of `testament` from the file (logs and keeps none when
    // its part of the file is damaged).
    void load_book(const std::string& testament, const std::string& key);
    void play_page_flip();
    void play_tap();
    void lay_out_page();
    void start_synthesizer();
    void request_speech_ahead();
    void take_finished_speech();
    void start_player(eg::AudioStreamPlayer* player);
    // Logs that the verse at `index` `why` ("cannot be spoken (...)") and ends its turn next frame.
    void skip_unspeakable(int64_t index, const std::string& why);
    void prefetch_first_verse();
    void begin_clips_ahead();
    void load_clips_ahead();
    // The clip of queue place `index` at `path`: the one opened ahead, else opened now.
    eg::Ref<eg::AudioStream> clip_of_verse(size_t index, const std::string& path);
    void add_verse_mark(eg::Control* block);
    void mark_verse(eg::Control* block);
    void mark_word(eg::Control* block, const speech::Word_Timing& word, size_t k);
    const std::vector<speech::Word_Timing>& words_of(size_t index, const eg::AudioStreamPlayer& player);
    void clear_marks();
};

}  // namespace game
