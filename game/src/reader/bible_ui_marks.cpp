// Bible_UI's follow-along marks: a soft plate behind the verse being spoken and a brighter
// mark behind the word being spoken, moved by the sound the mixer has really played, so a
// child following with a finger keeps the place.
#include <algorithm>
#include <cmath>

#include "core/game_master.hpp"
#include "engine/audio/audio_stream.hpp"
#include "engine/audio/audio_stream_player.hpp"
#include "engine/core/file_reader.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/resource_loader.hpp"
#include "engine/ui/flat_style_box.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "reader/bible_ui.hpp"
#include "reader/speech/speaker.hpp"
#include "reader/speech/word_timing.hpp"
#include "world/world_services.hpp"

namespace game {

namespace {
constexpr float WORD_MARK_PAD = 3.0f;  // pixels around a marked word's glyphs

// Each call makes a new style. add_verse_mark keeps the two it needs, so the panels share them.
eg::Ref<eg::FlatStyleBox> mark_style(eg::Color color, float radius) {
    auto style = std::make_shared<eg::FlatStyleBox>();
    style->set_bg_color(color);
    style->set_corner_radius(radius);
    return style;
}

// Finds the plate by place and name: it must be child 0 of the block and named VERSE_MARK. That
// holds because the block gets its plate before its rows. A null block, an empty one or one
// without a plate gives null, so callers may pass a handle's get() unchecked.
eg::Panel* plate_of(eg::Control* block) {
    if (!block || block->get_child_count() == 0) return nullptr;
    auto* plate = dynamic_cast<eg::Panel*>(block->get_child(0));
    return plate && plate->get_name() == Bible_UI::VERSE_MARK ? plate : nullptr;
}

// The label of a block's verse text: the second of its two rows.
eg::Label* text_label_of(eg::Control* block) {
    // Relies on the verse number's label coming before the text's, the order in which the rows are
    // added. A block with fewer than two labels gives null, and no word is marked in it.
    std::vector<eg::Node*> labels = block->find_children_by_kind("Label");
    return labels.size() >= 2 ? dynamic_cast<eg::Label*>(labels[1]) : nullptr;
}
}  // namespace

void Bible_UI::add_verse_mark(eg::Control* block) {
    GameMaster* gm = master();
    if (!gm || !block) return;
    // Both styles are made with the first block and shared by all later ones. mark_verse needs
    // word_mark_style_ only for a block that has a plate, so it is set by then.
    if (!verse_mark_style_) {
        verse_mark_style_ = mark_style(eg::Color(1.0f, 0.95f, 0.74f, 1.0f), 12.0f);
        word_mark_style_ = mark_style(eg::Color(1.0f, 0.80f, 0.32f, 1.0f), 6.0f);
    }
    auto* plate = gm->new_base_node<eg::Panel>(block);
    plate->set_name(VERSE_MARK);
    // The plate covers the whole block once shown, so it must let presses and drags through to
    // what lies under it.
    plate->set_mouse_filter(eg::MouseFilter::Ignore);
    plate->add_theme_stylebox_override("panel", verse_mark_style_);
    plate->hide();
}

// Switching off hides the plate, and the word mark inside it goes too. Switching on needs no work
// here: with marked_verse_ empty, the next update_marks sees a different block and marks it
// afresh.
void Bible_UI::set_follow_marks(bool on) {
    follow_marks_ = on;
    if (!on && marked_verse_) {
        if (eg::Panel* plate = plate_of(marked_verse_.get())) plate->hide();
        marked_verse_.reset();
        marked_word_ = NO_WORD;
    }
}

// Works out the marks anew from the playback position in each frame and keeps no timer of its own,
// so a pause or a late start cannot make them drift from the sound.
void Bible_UI::update_marks() {
    if (!is_narrating() || !follow_marks_) return;
    eg::AudioStreamPlayer* player = playing_verse_player.get();
    eg::Control* block = playing_verse_node.get();
    const double position = player && player->is_playing() ? player->get_playback_position() : 0.0;
    // A verse queued or still being spoken on the device has not started to sound yet.
    if (!block || position <= 0.0) return;
    // play_audio_from_queue has already moved active_audio_index on: while the first verse sounds
    // it is 1, and the verse's index is 0.
    const auto index = static_cast<size_t>(active_audio_index - 1);
    if (block != marked_verse_.get()) mark_verse(block);
    const std::vector<speech::Word_Timing>& words = words_of(index, *player);
    // The last word whose first sample the mixer has played (or plays in this frame).
    const auto heard = static_cast<int64_t>(std::llround(position * speech::VERSE_RATE));
    // Needs the words in ascending order of sample. With words starting at 0, 4000 and 9000 and
    // heard at 5000, the search stops at 9000 and k becomes 1; heard at exactly 4000 also gives 1.
    auto after = std::upper_bound(words.begin(), words.end(), heard,
                                  [](int64_t sample, const speech::Word_Timing& w) { return sample < w.sample; });
    // Either the sound has not reached the first word yet or the verse has no words.
    if (after == words.begin()) return;
    const auto k = static_cast<size_t>(after - words.begin()) - 1;
    // The glyphs are measured only when the word changes, not in every frame.
    if (k != marked_word_) mark_word(block, words[k], k);
}

// marked_verse_ is set even if the block has no plate, so update_marks does not come back here
// each frame. marked_word_ is reset because the new verse may start on the same word index as the
// old one ended on, and its word would then go unmarked.
void Bible_UI::mark_verse(eg::Control* block) {
    if (eg::Panel* old = plate_of(marked_verse_.get())) old->hide();
    marked_verse_ = block;
    marked_word_ = NO_WORD;
    eg::Panel* plate = plate_of(block);
    if (!plate) return;
    // Shown over the whole block, behind its rows; its size never counts in the block's.
    plate->set_position(eg::Vector2());
    plate->set_size(block->get_size());
    plate->show();
    eg::Control* mark = word_mark_.get();
    // A single word mark serves the whole chapter: it is made for the first verse marked and then
    // moved from plate to plate.
    if (!mark) {
        auto made = std::make_unique<eg::Panel>();
        made->set_name(WORD_MARK);
        made->set_mouse_filter(eg::MouseFilter::Ignore);
        made->add_theme_stylebox_override("panel", word_mark_style_);
        // The pointer is taken before the move, since the plate owns the panel afterwards.
        mark = made.get();
        plate->add_child(std::move(made));
        word_mark_ = mark;
    } else if (mark->get_parent() != plate) {
        // remove_child hands the node's ownership to add_child, so the mark is moved and not
        // destroyed.
        if (eg::Node* from = mark->get_parent()) plate->add_child(from->remove_child(*mark));
    }
    // Hidden until mark_word places it; otherwise it would show at the last verse's spot until the
    // first word sounds.
    mark->hide();
}

// The index is recorded before anything can fail, so a word that cannot be placed is tried once
// and not in every frame.
void Bible_UI::mark_word(eg::Control* block, const speech::Word_Timing& word, size_t k) {
    marked_word_ = k;
    eg::Control* mark = word_mark_.get();
    eg::Panel* plate = plate_of(block);
    eg::Label* label = text_label_of(block);
    if (!mark || !plate || !label) return;
    const std::optional<eg::Rect2> r = label->get_text_rect(word.begin, word.end);
    // Without glyphs to mark, the mark is hidden so that it does not stay on the word before.
    if (!r) {
        mark->hide();
        return;
    }
    // The text rectangle is relative to the label but the mark is placed relative to the plate, so
    // the way goes through global positions. With the label at (115, 240), the word at (30, 5) in
    // it and the plate at (100, 200), this gives (45, 45), and (42, 42) after the padding.
    const eg::Vector2 at = label->get_global_rect().position + r->position - plate->get_global_rect().position;
    mark->set_position(at - eg::Vector2(WORD_MARK_PAD, WORD_MARK_PAD));
    mark->set_size(r->size + eg::Vector2(2 * WORD_MARK_PAD, 2 * WORD_MARK_PAD));
    mark->show();
}

// Works out a verse's timings once and keeps them in verse_words_. Timings that came with speech
// made on the device are already there and win; then comes the file beside a packaged clip, then
// an even spread. The returned reference points into verse_words_, so it must not be held across a
// resize or clear_marks.
const std::vector<speech::Word_Timing>& Bible_UI::words_of(size_t index, const eg::AudioStreamPlayer& player) {
    if (verse_words_.size() < audio_verses.size()) verse_words_.resize(audio_verses.size());
    if (index >= verse_words_.size()) {
        static const std::vector<speech::Word_Timing> none;
        return none;
    }
    std::optional<std::vector<speech::Word_Timing>>& known = verse_words_[index];
    if (known) return *known;
    // The conditional yields a temporary string, which the const reference keeps alive to the end
    // of the method.
    const std::string& text = index < shown_texts_.size() ? shown_texts_[index] : std::string();
    // A packaged clip: the timings the narration tool wrote beside it, if they fit this text.
    eg::ResourceLoader* loader = world_loader(*this);
    const std::string path = speech::word_timings_path(audio_verses[index]);
    // Only warns, then falls through to the even spread. A verse with neither clip nor timings
    // gets no warning here.
    if (loader && !loader->exists(path) && loader->exists(audio_verses[index])) {
        eg::log_warning("Bible_UI: the clip " + audio_verses[index] + " has no word timings beside it; its words are marked evenly.");
    } else if (loader && loader->exists(path)) {
        eg::Result<std::string> file = eg::read_whole_file(loader->resolve(path), eg::FileKind::TEXT);
        std::optional<std::vector<speech::Word_Timing>> read;
        if (file) read = speech::parse_word_timings(*file, text.size());
        std::vector<std::pair<uint32_t, uint32_t>> words = speech::shown_words(text);
        // The file must name the same words at the same places as the shown text. A word shown at
        // 4 to 9 but timed at 4 to 8 rejects the whole file, since the marks would sit on the
        // wrong letters.
        bool fits = read && read->size() == words.size();
        for (size_t i = 0; fits && i < words.size(); ++i) fits = (*read)[i].begin == words[i].first && (*read)[i].end == words[i].second;
        if (fits) return *(known = std::move(read));
        eg::log_warning("Bible_UI: the word timings " + path + " do not fit the verse (" +
                        (file ? std::string("another text") : file.reason()) + "); its words are marked evenly.");
    }
    // No timings: the words spread evenly over the sound.
    const eg::Ref<eg::AudioStream> stream = player.get_stream();
    // The words are spread over the sound less 0.3 seconds: a clip of 4.3 seconds gives 4 seconds'
    // worth of samples. With no stream, or a shorter one, the difference is negative and is raised
    // to 0.
    const double length = stream ? stream->get_length() : 0.0;
    known = speech::word_timings(text, {}, std::max<int64_t>(0, static_cast<int64_t>((length - 0.3) * speech::VERSE_RATE)));
    return *known;
}

// The timings are kept by queue index, so they have to go when the queue does.
void Bible_UI::clear_marks() {
    if (eg::Panel* plate = plate_of(marked_verse_.get())) plate->hide();
    marked_verse_.reset();
    marked_word_ = NO_WORD;
    verse_words_.clear();
}

}  // namespace game
