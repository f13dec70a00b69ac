/*
 * Drives the scripture reader through three stacked pages: books, chapters, verses. At entry the
 * JSON file is only outlined into bible_json; a pressed book is read by its byte range into
 * book_document_ and its chapters become buttons, and a pressed chapter fills the verse column.
 * active_testament, active_book and active_chapter are the state the handlers share: open_chapters
 * and open_verses answer from them, so they have to be set before a page is filled. Next, back and
 * a change of language empty the verse column before anything new goes in.
 */
#include "reader/bible_ui.hpp"

#include <cstdlib>

#include "core/constants.hpp"
#include "core/game_master.hpp"
#include "engine/audio/audio_stream_player.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/render/sprite_2d.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/resource_loader.hpp"
#include "engine/core/file_reader.hpp"
#include "engine/core/mapped_file.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_container.hpp"
#include "engine/ui/texture_button.hpp"
#include "engine/ui/theme.hpp"
#include "reader/reader_layout.hpp"
#include "reader/speech/narration_path.hpp"
#include "reader/verse_synthesizer.hpp"
#include "world/world_services.hpp"

namespace game {

EG_REGISTER_CLASS(Bible_UI) {
    b.field("language", &Bible_UI::language);
    b.field("scripture_path", &Bible_UI::scripture_path);
    b.field("active_book", &Bible_UI::active_book);
    b.field("active_chapter", &Bible_UI::active_chapter);
    b.field("active_testament", &Bible_UI::active_testament);
    b.method("pressed_back_nav", &Bible_UI::pressed_back_nav);
    b.method("pressed_next_nav", &Bible_UI::pressed_next_nav);
    b.method("pressed_lang_button", &Bible_UI::pressed_lang_button);
    b.method("pressed_play_verse_audio", &Bible_UI::pressed_play_verse_audio);
}

namespace {
// Node paths from this control. The scene has to keep these names, as the getters below find their
// nodes by them.
constexpr const char* BOOKS_SCROLL = "page_texture/books_texture/books_margin/books_scroll";
constexpr const char* BOOKS_PAGE = "page_texture/books_texture/books_margin/books_scroll/books_page";
constexpr const char* CHAPTERS_SCROLL = "page_texture/chapters_texture/chapters_margin/chapters_scroll";
constexpr const char* VERSES_AREA = "page_texture/verses_texture/center_container/margin_container/verses_column";
constexpr eg::Color NEXT_YELLOW(0.992f, 0.906f, 0.0f, 1.0f);

// Gives null for a null object or one that is not a control, so the caller has to test the result.
eg::Control* control_of(const eg::Variant& v) { return dynamic_cast<eg::Control*>(v.as_object()); }
}  // namespace

Bible_UI::Bible_UI() : scripture_path(Constants::BIBLE_JSON) {}
Bible_UI::~Bible_UI() = default;

GameMaster* Bible_UI::master() const { return world_master(*this); }

// --- Scene nodes ---

eg::Control* Bible_UI::get_base_page() const { return get_node_as<eg::Control>("page_texture"); }
eg::Control* Bible_UI::get_books_page() const { return get_node_as<eg::Control>(BOOKS_PAGE); }
eg::Control* Bible_UI::get_ot_book_buttons() const { return get_node_as<eg::Control>(std::string(BOOKS_PAGE) + "/ot_book_buttons"); }
eg::Control* Bible_UI::get_nt_book_buttons() const { return get_node_as<eg::Control>(std::string(BOOKS_PAGE) + "/nt_book_buttons"); }
eg::ScrollContainer* Bible_UI::get_chapters_scroll_container() const { return get_node_as<eg::ScrollContainer>(CHAPTERS_SCROLL); }
eg::Control* Bible_UI::get_chapters_page() const { return get_node_as<eg::Control>(std::string(CHAPTERS_SCROLL) + "/chapters_page"); }
eg::Control* Bible_UI::get_chapters_page_book_title() const {
    return get_node_as<eg::Control>(std::string(CHAPTERS_SCROLL) + "/chapters_page/chapters_page_book_title");
}
eg::Control* Bible_UI::get_verses_title() const { return get_node_as<eg::Control>(std::string(VERSES_AREA) + "/verses_title"); }
eg::ScrollContainer* Bible_UI::get_verse_scroll_container() const {
    return get_node_as<eg::ScrollContainer>(std::string(VERSES_AREA) + "/verse_scroll_container");
}
eg::Control* Bible_UI::get_verses() const { return get_node_as<eg::Control>(std::string(VERSES_AREA) + "/verse_scroll_container/verses"); }
eg::TextureButton* Bible_UI::get_back_button() const { return get_node_as<eg::TextureButton>("nav/back_button"); }
eg::TextureButton* Bible_UI::get_next_button() const { return get_node_as<eg::TextureButton>("nav/next_button"); }
eg::TextureButton* Bible_UI::get_play_button() const { return get_node_as<eg::TextureButton>("nav/play_button"); }
eg::TextureButton* Bible_UI::get_lang_button() const { return get_node_as<eg::TextureButton>("nav/lang_button"); }
eg::Sprite2D* Bible_UI::get_lang_sprite() const { return get_node_as<eg::Sprite2D>("nav/lang_button/lang_sprite"); }
eg::Node* Bible_UI::get_sound_queue_node() const { return get_node("sound_queue_node"); }
eg::AudioStreamPlayer* Bible_UI::get_bible_ambient_audio() const { return get_node_as<eg::AudioStreamPlayer>("bible_ambient_audio"); }

// Answers only when the loaded document is that of the active book. The recorded key, such as
// old_testament/genesis, is compared with the active names, so a book that failed to load gives an
// empty value and not the chapters of another one.
eg::json::Value Bible_UI::open_chapters() const {
    if (active_book.empty() || active_testament.empty() || !book_document_ || book_document_key_ != active_testament + "/" + active_book)
        return {};
    return book_document_->root()["chapters"];
}

// Follows active_chapter into the open book: chapters, then 3, then verses. With no chapter chosen
// the value is empty.
eg::json::Value Bible_UI::open_verses() const {
    if (active_chapter.empty()) return {};
    return open_chapters()[active_chapter]["verses"];
}

// --- Start-up ---

void Bible_UI::_ready() {
    // The theme and the icons are loaded first because init_books puts them on the buttons it
    // makes.
    if (eg::ResourceLoader* loader = world_loader(*this)) {
        button_theme = loader->load_as<eg::Theme>(BUTTON_THEME);
        list_icons_ = loader->load_as<eg::Texture2D>(LIST_ICONS);
    }
    lay_out_page();
    // In the browser the scripture may still be downloading: its books come when it is there.
    if (eg::ResourceLoader* loader = world_loader(*this); loader && loader->is_on_its_way(scripture_path)) show_scripture_waiting();
    else get_bible_json();
    // These steps feed each other: init_books reads the outline and fills pages,
    // init_page_dictionary sorts pages into PageReference, and set_page_view finds its node there.
    init_books();
    init_nav_controls_state();
    init_page_dictionary();
    set_page_view(Page::BOOKS);
    if (auto* b = get_back_button()) b->pressed.connect(this, &Bible_UI::pressed_back_nav);
    if (auto* b = get_next_button()) b->pressed.connect(this, &Bible_UI::pressed_next_nav);
    if (auto* b = get_play_button()) b->pressed.connect(this, &Bible_UI::pressed_play_verse_audio);
    if (auto* b = get_lang_button()) b->pressed.connect(this, &Bible_UI::pressed_lang_button);
    if (auto* scroll = get_verse_scroll_container()) scroll->gui_input.connect(this, &Bible_UI::verse_scroll_input);
    if (GameMaster* gm = master()) gm->set_ogg_audio_loop(get_bible_ambient_audio(), bible_ambient_file, -10.0, "Boot");
    start_synthesizer();
    set_process(true);  // speech pick-up and the scroll step
}

// Drops everything from an earlier load before reading, so a failure leaves no books rather than
// the old ones. bible_json and bible_file_ are set together, and only when at least one testament
// holds a book; load_book needs both.
void Bible_UI::get_bible_json() {
    bible_json = {};
    bible_file_.clear();
    book_document_.reset();
    book_document_key_.clear();
    eg::ResourceLoader* loader = world_loader(*this);
    const std::string& path = scripture_path;
    // A path that starts with a slash is used as it stands and any other is resolved by the
    // loader. Without a loader the result is empty, which becomes the not-found failure below.
    const std::string full = !path.empty() && path[0] == '/' ? path : (loader ? loader->resolve(path) : std::string());
    // Mapped, not copied, and scanned once for the books alone: the 31,000 verses are parsed a
    // book at a time, when the book opens. The mapping goes when the scan is done.
    eg::Result<eg::MappedFile> file = full.empty() ? eg::Result<eg::MappedFile>(eg::Failure{eg::Error::ERR_FILE_NOT_FOUND, "no resource folder"})
                                                   : eg::MappedFile::open(full, eg::FileKind::DATA);
    if (!file) {
        eg::log_error("Bible_UI: the scripture file " + path + " cannot be read (" + file.reason() + "); the reader shows no books.");
        return;
    }
    std::string error;
    // Three levels: the top object, the scripture object, the testaments' books.
    std::optional<eg::json::Outline> top = eg::json::outline(file->text(), 3, &error);
    // The scripture object is the first member of the top object, whatever its key is.
    if (top && top->object && !top->members.empty() && top->members.front().object) {
        const eg::json::Outline& scripture = top->members.front();
        bool any_book = false;
        for (const char* testament : {"old_testament", "new_testament"})
            if (const eg::json::Outline* books = scripture.find(testament); books && books->object)
                any_book = any_book || !books->members.empty();
        // One testament with a book is enough; the other may be absent or empty.
        if (any_book) {
            // scripture refers to this same member, so it must not be read after the move; the
            // return follows at once.
            bible_json = std::move(top->members.front());
            // Kept for load_book, which opens the file again by this path after the mapping is
            // gone.
            bible_file_ = full;
            return;
        }
        error = "no testament holds a book";
    }
    eg::log_error("Bible_UI: the scripture file " + path + " is not scripture data" + (error.empty() ? std::string() : " (" + error + ")") +
                  "; the reader shows no books.");
}

// Cuts one book out of the file by the offsets in the outline and parses it as a document of its
// own: a book from 1000 to 5000 reads 4000 bytes. The old document and its key go first and the
// new key is set last, so after a failure at any step open_chapters gives an empty value.
void Bible_UI::load_book(const std::string& testament, const std::string& key) {
    book_document_.reset();
    book_document_key_.clear();
    const eg::json::Outline* books = bible_json.find(testament);
    const eg::json::Outline* book = books ? books->find(key) : nullptr;
    if (!book || bible_file_.empty()) return;
    eg::Result<std::string> text = eg::read_file_part(bible_file_, eg::FileKind::DATA, book->begin, book->end - book->begin,
                                                      eg::json::Document::PADDING);
    std::string error = text ? std::string() : text.reason();
    if (text) book_document_ = eg::json::Document::parse_padded(*text, &error);
    // Checked once here, so that callers of open_chapters can walk and count its value as an
    // object. A book that fails is treated like one that did not parse.
    if (book_document_ && !book_document_->root()["chapters"].is_object()) {
        book_document_.reset();
        error = "its chapters are not an object";
    }
    if (!book_document_) {
        eg::log_error("Bible_UI: the book " + key + " of the scripture file " + scripture_path + " cannot be read (" + error +
                      "); it shows no chapters.");
        return;
    }
    book_document_key_ = testament + "/" + key;
}

void Bible_UI::init_books() {
    ot_array.clear();
    nt_array.clear();
    if (const eg::json::Outline* books = bible_json.find("old_testament"); books && books->object)
        for (const eg::json::Outline& m : books->members) ot_array.push_back(m.key);
    if (const eg::json::Outline* books = bible_json.find("new_testament"); books && books->object)
        for (const eg::json::Outline& m : books->members) nt_array.push_back(m.key);
    // Old testament keys first, then new, the order in which the buttons are made below. The
    // search by place in pressed_book pairs the two lists, so the orders have to agree: with 39
    // old books and 27 new ones, the first new book is at place 39 in both.
    bible_book_index = ot_array;
    bible_book_index.insert(bible_book_index.end(), nt_array.begin(), nt_array.end());
    for (const std::string& key : ot_array) set_list_icon(init_button(get_ot_book_buttons(), key, true), ListIcon::OLD_TESTAMENT_BOOK);
    for (const std::string& key : nt_array) set_list_icon(init_button(get_nt_book_buttons(), key, true), ListIcon::NEW_TESTAMENT_BOOK);
    page_texture_responsiveness();
    // The lists are collected from the tree, so this has to wait until the buttons are in the
    // page.
    books_available.clear();
    pages.clear();
    if (GameMaster* gm = master()) {
        gm->push_back_recursive_variants(get_books_page(), "Button", books_available);
        gm->find_and_push_back_variants_to_array(get_base_page(), "Control", pages);
    }
    fit_list_font(books_available, get_node_as<eg::ScrollContainer>(BOOKS_SCROLL));
    for (const eg::Variant& v : books_available) {
        if (auto* button = dynamic_cast<eg::Button*>(v.as_object())) {
            // The handler keeps a weak handle, not a bare pointer: a button that has gone arrives
            // as null, which pressed_book tests for.
            eg::WeakHandle<eg::Button> weak(button);
            button->pressed.connect([this, weak] { pressed_book(weak.get()); }, this);
        }
    }
}

void Bible_UI::init_nav_controls_state() {
    // The books page uses none of these. pressed_book brings up back, and pressed_chapter the
    // other three.
    for (eg::TextureButton* b : {get_play_button(), get_back_button(), get_next_button(), get_lang_button()})
        if (b) b->hide();
}

void Bible_UI::init_page_dictionary() {
    // Pages are told apart by a word in the node name, so chapters_texture goes under CHAPTERS.
    // The tests are independent and a later match replaces an earlier one; renaming a page node or
    // giving another control such a word changes which page is shown.
    for (const eg::Variant& v : pages) {
        eg::Control* page = control_of(v);
        if (!page) continue;
        const std::string& name = page->get_name();
        if (name.find("verses") != std::string::npos) PageReference[Page::VERSES] = page;
        if (name.find("chapters") != std::string::npos) PageReference[Page::CHAPTERS] = page;
        if (name.find("books") != std::string::npos) PageReference[Page::BOOKS] = page;
    }
}

// --- Pages ---

void Bible_UI::set_page_view(Page page) {
    eg::Control* base = get_base_page();
    auto it = PageReference.find(page);
    // For a page that was not found node is null, and the loop below then hides all the mapped
    // pages.
    eg::Control* node = it != PageReference.end() ? it->second.get() : nullptr;
    // Later children are drawn over earlier ones, so the page goes to the last place: index 2 of
    // three children. Only a direct child of the base can be moved this way.
    if (base && node && node->get_parent() == base) base->move_child(*node, base->get_child_count() - 1);
    // The pages under the top one are covered whole: they are not drawn (nor their pictures
    // decoded) until they come up.
    for (const auto& [kind, other] : PageReference)
        if (eg::Control* c = other.get()) c->set_visible(c == node);
    // Recorded even when the page has no node, since the back and next handlers choose their
    // branch by it.
    active_page = page;
}

// Adds one themed button to the list. Null comes back without a list or a game master, and callers
// may pass that straight to set_list_icon, which accepts it.
eg::Button* Bible_UI::init_button(eg::Control* list, const std::string& text, bool upper) {
    GameMaster* gm = master();
    if (!list || !gm) return nullptr;
    auto* button = gm->new_base_node<eg::Button>(list);
    if (!button) return nullptr;
    button->set_text(upper ? GameMaster::uppercase(text) : text);
    button->set_texture_filter(eg::TextureFilter::Linear);
    button->set_theme(button_theme);
    // A finger-sized plate; the text scales with the screen like the verses.
    const reader_layout::Frame frame = reader_layout::frame_for(gm->viewport_size);
    // Only the height is held to a minimum; the width of 0 leaves the button to fill its list.
    button->set_custom_minimum_size(eg::Vector2(0.0f, frame.list_button_height));
    button->add_theme_font_size_override("font_size", frame.list_font_size);
    button->set_h_size_flags(eg::SIZE_FILL);
    return button;
}

void Bible_UI::set_list_icon(eg::Button* button, ListIcon icon) const {
    if (!button || !list_icons_) return;
    // A child who cannot read the title still sees a book (or a page) to press.
    button->set_icon(list_icons_);
    // The icons lie side by side in one picture, so an enum value of 2 takes the cell that starts
    // at twice LIST_ICON_CELL.
    button->set_icon_region(eg::Rect2(eg::Vector2(static_cast<float>(icon) * LIST_ICON_CELL, 0.0f),
                                      eg::Vector2(LIST_ICON_CELL, LIST_ICON_CELL)));
}

void Bible_UI::play_page_flip() {
    if (GameMaster* gm = master()) gm->play_one_time_wav_stream(this, gm->load_audiostream(PAGE_FLIP_SOUND), 0.0, "SFX");
}

void Bible_UI::play_tap() {
    if (GameMaster* gm = master()) gm->play_one_time_wav_stream(this, gm->load_audiostream(TAP_SOUND), 0.0, "SFX");
}

// --- Button actions ---

void Bible_UI::pressed_book(eg::Button* button) {
    play_page_flip();
    GameMaster* gm = master();
    if (!button || !gm) return;
    // Book titles are shown in upper case, so GENESIS turns back into the key genesis. A key
    // written Genesis would not match and goes on to the search by place.
    const std::string book = GameMaster::lowercase(button->get_text());
    // The book is found by its lower-cased title; a key that does not come back from
    // upper- and lower-casing is found by the button's place among the books instead.
    std::string key;
    for (const std::string& k : bible_book_index)
        if (k == book) key = k;
    if (key.empty()) {
        int place = 0;
        for (const eg::Variant& v : books_available) {
            if (v.as_object() == button && place < static_cast<int>(bible_book_index.size()))
                key = bible_book_index[static_cast<size_t>(place)];
            ++place;
        }
    }
    if (!key.empty()) {
        if (eg::Label* header = set_header_text_component()) {
            header->set_text(GameMaster::uppercase(key));
            fit_header_font(header);
        }
        for (const char* testament : {"old_testament", "new_testament"}) {
            const eg::json::Outline* books = bible_json.find(testament);
            // The old testament is tried first and the break below ends the search, so a key found
            // in both opens from the old one.
            if (!books || !books->object || !books->find(key)) continue;
            // Testament and book are set along with the load, because open_chapters compares them
            // with the key load_book records.
            active_testament = testament;
            active_book = key;
            load_book(testament, key);
            // The label is the word CHAPTER, one blank and the chapter's key. pressed_chapter cuts
            // the key out again after that blank, so the two have to change together. A book that
            // did not load adds no buttons.
            for (auto m : open_chapters().members())
                set_list_icon(init_button(get_chapters_page(), "CHAPTER " + std::string(m.key)), ListIcon::CHAPTER);
            chapters_available.clear();
            gm->push_back_recursive_variants(get_chapters_page(), "Button", chapters_available);
            fit_list_font(chapters_available, get_chapters_scroll_container());
            // The list is measured afresh for each book: grown once for a wide one, it would
            // otherwise keep that width for every book after it.
            if (auto* margin = get_node_as<eg::Control>("page_texture/chapters_texture/chapters_margin"))
                if (auto* page = dynamic_cast<eg::Control*>(margin->get_parent())) margin->set_size(page->get_size());
            for (const eg::Variant& v : chapters_available) {
                if (auto* chapter = dynamic_cast<eg::Button*>(v.as_object())) {
                    eg::WeakHandle<eg::Button> weak(chapter);
                    chapter->pressed.connect([this, weak] { pressed_chapter(weak.get()); }, this);
                }
            }
            break;
        }
    }
    // One scroll container serves all the books; without the reset a book would open at the offset
    // left by the one before it.
    if (auto* scroll = get_chapters_scroll_container()) scroll->set_v_scroll(0);
    set_page_view(Page::CHAPTERS);
    if (auto* back = get_back_button()) back->show();
}

void Bible_UI::pressed_chapter(eg::Button* button) {
    play_page_flip();
    if (!button) return;
    const std::string& text = button->get_text();
    const size_t blank = text.find(' ');
    // In CHAPTER 12 the blank is at index 7, so the chapter is the text from index 8, 12. A label
    // without a blank gives an empty chapter.
    active_chapter = blank == std::string::npos ? std::string() : text.substr(blank + 1);
    // The page is shown before it is filled, so its rows come in visible and are not told
    // one by one that they were shown.
    set_page_view(Page::VERSES);
    if (open_chapters()[active_chapter].exists()) init_verses_of_chapters(text);
    // Switched on first and off again below for the last chapter, because switching off acts only
    // on a visible button.
    next_button_state(true);
    if (auto* play = get_play_button()) play->show();
    if (auto* lang = get_lang_button()) lang->show();
    // The count serves as the last chapter's number, which holds for keys that run from 1 without
    // gaps: in a book of 50, chapter 50 turns the button off.
    if (active_chapter == std::to_string(open_chapters().size())) next_button_state(false);
}

void Bible_UI::pressed_back_nav() {
    play_page_flip();
    GameMaster* gm = master();
    if (!gm) return;
    // The state is copied before anything changes. The first branch needs no chapter set and the
    // second needs one, so a single press goes up one page at most.
    const bool narrating = is_narrating();
    const Page page = active_page;
    const bool book_set = !active_book.empty(), chapter_set = !active_chapter.empty();
    const bool have_chapters = !chapters_available.empty();
    eg::TextureButton* play = get_play_button();
    eg::TextureButton* lang = get_lang_button();
    eg::TextureButton* next = get_next_button();
    // A damaged book shows no chapter buttons, and back still leads to the books from it.
    if (book_set && !chapter_set && page == Page::CHAPTERS) {
        set_page_view(Page::BOOKS);
        if (auto* back = get_back_button()) back->hide();
        if (play && play->is_visible()) {
            play->hide();
            if (lang) lang->hide();
        }
        if (next && next->is_visible()) next->hide();
        // pressed_book only adds buttons, so those left here would show up in the next book's
        // list.
        gm->free_nodes_and_clear_array(get_chapters_page(), chapters_available);
        gm->free_children_nodes(get_chapters_page_book_title());
        // With the name empty and the document released, open_chapters is empty until another book
        // is pressed. active_testament can stay, as pressed_book sets it anew.
        active_book.clear();
        book_document_.reset();
        book_document_key_.clear();
    }
    if (chapter_set && have_chapters && page == Page::VERSES) {
        set_page_view(Page::CHAPTERS);
        if (play && play->is_visible()) {
            play->hide();
            if (lang) lang->hide();
        }
        next_button_state(false);
        gm->free_children_nodes(get_verses_title());
        gm->free_children_nodes(get_verses());
        // An empty chapter is what lets the next press on back take the first branch and go on to
        // the books.
        active_chapter.clear();
    }
    if (narrating) reset_audio_state();
}

void Bible_UI::pressed_next_nav() {
    play_page_flip();
    GameMaster* gm = master();
    if (!gm) return;
    const bool narrating = is_narrating();
    if (!active_chapter.empty() && !chapters_available.empty() && active_page == Page::VERSES) {
        // A narration stops first, so its queue never holds the blocks about to go.
        if (narrating) reset_audio_state();
        gm->free_children_nodes(get_verses_title());
        gm->free_children_nodes(get_verses());
        // The key is counted up as a number and turned back into text, so 9 becomes 10, where
        // comparing or stepping characters would fail. Text without a leading number counts as 0
        // and gives 1.
        active_chapter = std::to_string(std::atoll(active_chapter.c_str()) + 1);
        if (open_chapters()[active_chapter].exists()) init_verses_of_chapters("CHAPTER " + active_chapter);
        if (active_chapter == std::to_string(open_chapters().size())) next_button_state(false);
    }
    if (narrating) reset_audio_state();
}

// Off means transparent, disabled and ignored by the mouse, yet still visible as a node; on undoes
// all three. A button that is already hidden is left untouched by off, so callers that want it
// gone hide it themselves.
void Bible_UI::next_button_state(bool state) {
    eg::TextureButton* next = get_next_button();
    if (!next) return;
    if (state) {
        next->show();
        next->set_disabled(false);
        next->set_mouse_filter(eg::MouseFilter::Stop);
        next->set_modulate(NEXT_YELLOW);
    } else if (next->is_visible()) {
        next->set_modulate(eg::Color(1, 1, 1, 0));
        next->set_disabled(true);
        next->set_mouse_filter(eg::MouseFilter::Ignore);
    }
}

void Bible_UI::pressed_lang_button() {
    play_tap();
    // Whatever is not english turns into english, not spanish alone.
    language = language == "english" ? "spanish" : "english";
    voice_ahead_in_ = 2;  // the other language's voice, a frame or two from now
    // language has to be switched before this call, because the new rows look up their text by it.
    refresh_render_verses();
    eg::ResourceLoader* loader = world_loader(*this);
    if (eg::Sprite2D* sprite = get_lang_sprite(); sprite && loader)
        sprite->set_texture(loader->load_as<eg::Texture2D>(language == "spanish" ? ES_ICON : EN_ICON));
}

void Bible_UI::refresh_render_verses() {
    // Done whether or not a narration is running, and before the verse rows it may refer to are
    // freed.
    reset_audio_state();
    if (GameMaster* gm = master()) {
        gm->free_children_nodes(get_verses_title());
        gm->free_children_nodes(get_verses());
    }
    // The chapter itself does not change; its header is written again because the title labels
    // were freed with the verses.
    if (open_chapters()[active_chapter].exists()) init_verses_of_chapters("CHAPTER " + active_chapter);
}

// Builds the titles and one row for each verse of the active chapter. It adds to the containers
// without emptying them, so the old rows have to be freed first: back does so on leaving the page,
// and next and the language change just before they call this.
void Bible_UI::init_verses_of_chapters(const std::string& chapter_header) {
    const float w = reader_layout::column_width(page_size);
    // The margin is cut to whole pixels: a reading width of 390 gives 5.07, so 5, and the titles
    // are that much narrower than the column.
    const float m = static_cast<float>(static_cast<int>(reading_width() * 0.013f));
    eg::Control* title = get_verses_title();
    if (eg::Label* book = set_verse_header_text_component(title, 35.0f, 0, w - m, true))
        book->set_text(GameMaster::uppercase(active_book));
    if (eg::Label* chapter = set_verse_header_text_component(title, 20.0f, 5, w - m, true)) chapter->set_text(chapter_header);
    eg::Control* verses = get_verses();
    // language is used as the key inside each verse's text object, so its values have to match the
    // names in the data.
    for (auto m_ : open_verses().members())
        set_verse_text_component(verses, std::string(m_.key), std::string(m_.value["text"][language].as_string()), w,
                                 25.0f, 25.0f);
    // The chapter's verse clips, where the page downloads them on demand.
    if (eg::ResourceLoader* loader = world_loader(*this); loader && open_verses().first_member().value.exists()) {
        const std::string first = speech::verse_audio_path(active_book, active_chapter, open_verses().first_member().key, language);
        // Everything from the last slash on is cut off, leaving the folder of the first verse's
        // clip: a/b/1.wav gives a/b.
        loader->fetch_ahead(first.substr(0, first.rfind('/')));
    }
    begin_clips_ahead();
    prefetch_first_verse();
}

}  // namespace game
