// Bible_UI's narration: one player per verse on the bus "Narration", started one after
// another, the column scrolled by each ended verse's block, and, for verses without a
// packaged clip, the verse spoken on the device a verse or two ahead of the voice.
#include <cmath>

#include "core/game_master.hpp"
#include "engine/app/clock.hpp"
#include "engine/audio/audio_stream_player.hpp"
#include "engine/audio/audio_stream_wav.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/input/input_event_mouse.hpp"
#include "engine/input/input_event_touch.hpp"
#include "engine/scene/resource_loader.hpp"
#include "engine/ui/scroll_container.hpp"
#include "reader/bible_ui.hpp"
#include "reader/speech/narration_path.hpp"
#include "reader/verse_synthesizer.hpp"
#include "world/world_services.hpp"

namespace game {

namespace {
// Verses spoken ahead of the one playing.
constexpr int64_t SPEAK_AHEAD = 2;
// The spoken text of a verse without any text: skipped when its turn comes.
constexpr const char* NOTHING_TO_SPEAK = " ";

// The queue holds variants; anything that is not a player comes out as null.
eg::AudioStreamPlayer* player_of(const eg::Variant& v) { return dynamic_cast<eg::AudioStreamPlayer*>(v.as_object()); }
}  // namespace

void Bible_UI::start_synthesizer() {
    eg::SceneTree* tree = get_tree();
    // Without a tree or a clock service the ordinary worker is used.
    const eg::Clock* clock = tree ? tree->get_service<eg::Clock>() : nullptr;
    // On the virtual clock the worker runs in lockstep, so a headless run repeats exactly.
    synthesizer_ = Verse_Synthesizer::create(clock && clock->is_virtual() ? Verse_Synthesizer::Kind::WORKER_LOCKSTEP
                                                                         : Verse_Synthesizer::Kind::WORKER);
    // load_voice_ahead counts this down by one per frame and prepares the voice on reaching 0, so
    // here in the second counted frame. After that it stays at 0 and nothing more happens.
    voice_ahead_in_ = 2;
}

// The reset comes first so that cancel_all reaches the old synthesizer and none of its job numbers
// is left to be matched against a result of the new one.
void Bible_UI::use_synthesizer(std::unique_ptr<Verse_Synthesizer> synthesizer) {
    reset_audio_state();
    synthesizer_ = std::move(synthesizer);
    voice_ahead_in_ = 2;
}

void Bible_UI::load_voice_ahead() {
    // The scripture arriving builds the books in its frame: the voice waits for the next ones.
    if (voice_ahead_in_ == 0 || is_waiting_for_scripture()) return;
    if (--voice_ahead_in_ == 0 && synthesizer_) synthesizer_->prepare(language);
}

// The paths and blocks must be collected before init_audio_queue, which gives up if either list is
// empty. A press during narration has to be ignored, because get_verse_file_paths appends to
// audio_verses and would double the chapter.
void Bible_UI::pressed_play_verse_audio() {
    if (active_chapter.empty() || active_page != Page::VERSES || is_narrating()) return;
    play_tap();
    // Lowered for the narration; reset_audio_state brings it back up to -10 dB.
    if (auto* ambient = get_bible_ambient_audio()) ambient->set_volume_db(-35.0);
    // audio_sync_scroll adds up block heights from zero, so the column has to start at the top.
    if (auto* scroll = get_verse_scroll_container()) scroll->set_v_scroll(0);
    get_verse_file_paths();
    init_audio_queue();
}

// Notes that the child has pressed or touched the column and may have scrolled it. The next
// audio_sync_scroll then goes to the narration's own place instead of moving on from the current
// offset.
void Bible_UI::verse_scroll_input(const eg::Ref<eg::InputEvent>& event) {
    if (!event) return;
    if (dynamic_cast<const eg::InputEventMouseButton*>(event.get()) || dynamic_cast<const eg::InputEventScreenTouch*>(event.get()))
        paused_touched = true;
}

// The two lists are later read with the same index, so block and path must agree verse for verse.
void Bible_UI::get_verse_file_paths() {
    GameMaster* gm = master();
    active_verse_nodes.clear();
    if (gm) gm->find_and_push_back_variants_to_array(get_verses(), "MarginContainer", active_verse_nodes);
    for (auto m : open_verses().members())
        audio_verses.push_back(speech::verse_audio_path(active_book, active_chapter, m.key, language));
}

// Builds lists that share one index per verse: players, spoken texts, shown texts, word timings
// and speech jobs. An empty spoken text stands for a packaged clip, and job 0 for speech not yet
// asked for.
void Bible_UI::init_audio_queue() {
    GameMaster* gm = master();
    eg::ResourceLoader* loader = world_loader(*this);
    eg::Node* holder = get_sound_queue_node();
    if (!gm || !holder || audio_verses.empty() || active_verse_nodes.empty()) return;
    spoken_texts_.clear();
    shown_texts_.clear();
    verse_words_.assign(audio_verses.size(), std::nullopt);
    speech_jobs_.assign(audio_verses.size(), 0);
    const eg::json::Value verses = open_verses();
    // Walks the members in the same order in which get_verse_file_paths made the paths, so the
    // iterator and the path stay on the same verse.
    auto verse = verses.members().begin();
    for (const std::string& path : audio_verses) {
        auto* player = gm->new_base_node<eg::AudioStreamPlayer>(holder);
        // A packaged clip wins; any other verse is spoken from its text.
        std::string text;
        shown_texts_.emplace_back((*verse).value["text"][language].as_string());
        if (loader && loader->exists(path)) {
            // The player joins audio_queue only at the end of the pass, so the queue's size is the
            // index of the verse in hand.
            player->set_stream(clip_of_verse(audio_queue.size(), path));
            player->set_volume_db(0.0);
            player->set_bus("Narration");
        } else {
            player->set_volume_db(0.0);
            player->set_bus("Narration");
            text = std::string((*verse).value["text"][language].as_string());
            // An empty string would be taken for a packaged clip, so a verse without text gets a
            // marker of its own.
            if (text.empty()) text = NOTHING_TO_SPEAK;
            // The verse spoken ahead is used only if its path matches, as the chapter or the
            // language may differ from when it was asked for. A player given its stream here is
            // not asked for again by request_speech_ahead.
            if (eg::Ref<eg::AudioStreamWAV> ready = prefetched_stream_ && prefetched_path_ == path ? prefetched_stream_ : nullptr) {
                player->set_stream(ready);
                verse_words_[audio_queue.size()] = std::move(prefetched_words_);
            }
        }
        spoken_texts_.push_back(std::move(text));
        player->finished.connect(this, &Bible_UI::on_audio_finished);
        audio_queue.emplace_back(player);
        ++verse;
    }
    prefetched_stream_.reset();
    prefetched_path_.clear();
    prefetched_words_.clear();
    request_speech_ahead();
    play_audio_from_queue();
}

// Moves on to the next verse; called once to start and then at each verse's end. With three verses
// and three blocks, the calls at index 0, 1 and 2 start a verse and the one at 3 resets the
// narration.
void Bible_UI::play_audio_from_queue() {
    const auto index = static_cast<size_t>(active_audio_index);
    if (index >= audio_queue.size() && index >= active_verse_nodes.size() && is_narrating()) {
        reset_audio_state();
        return;
    }
    // Remembers the block of the verse just ended, whose height audio_sync_scroll needs. Before
    // the first verse there is none, so the first block is taken.
    if (playing_verse_player) last_playing_verse_node = playing_verse_node;
    else if (index < active_verse_nodes.size()) last_playing_verse_node = dynamic_cast<eg::Control*>(active_verse_nodes[index].as_object());
    // The verse before has had its turn: a spoken one lets its samples go.
    if (eg::AudioStreamPlayer* done = playing_verse_player.get(); done && index > 0 && !spoken_texts_[index - 1].empty())
        done->set_stream(nullptr);
    playing_verse_player = index < audio_queue.size() ? player_of(audio_queue[index]) : nullptr;
    playing_verse_node = index < active_verse_nodes.size() ? dynamic_cast<eg::Control*>(active_verse_nodes[index].as_object()) : nullptr;
    // From here on the current verse is active_audio_index - 1, which both request_speech_ahead
    // and start_player count on.
    ++active_audio_index;
    // Must come before start_player, which waits only for a verse that has a job number and skips
    // one that has neither sound nor job.
    request_speech_ahead();
    if (eg::AudioStreamPlayer* player = playing_verse_player.get()) {
        player->set_bus("Narration");
        start_player(player);
    }
}

// Plays the current verse, waits for its speech or skips it. take_finished_speech calls it again
// once the awaited stream is set, and the wait flag is cleared first so that this second call ends
// the wait.
void Bible_UI::start_player(eg::AudioStreamPlayer* player) {
    const auto index = static_cast<size_t>(active_audio_index - 1);
    waiting_for_speech_ = false;
    if (player->get_stream()) {
        player->play();
        return;
    }
    if (index < spoken_texts_.size() && spoken_texts_[index] == NOTHING_TO_SPEAK) {
        skip_unspeakable(static_cast<int64_t>(index), "has no text: there is nothing to speak");
        return;
    }
    // A verse whose speech has failed has had its text cleared, so it does not wait here for a
    // result that will not come but is skipped below.
    if (index < spoken_texts_.size() && !spoken_texts_[index].empty() && index < speech_jobs_.size() && speech_jobs_[index] != 0) {
        waiting_for_speech_ = true;  // started when its voice is ready
        return;
    }
    skip_unspeakable(static_cast<int64_t>(index), "cannot be spoken (its sound did not load)");
}

// Keeps the current verse and the two after it asked for: with active_audio_index at 5 it looks at
// 4, 5 and 6, and before the first verse at 0, 1 and 2. Verses with a job, a stream or nothing to
// speak are passed over, so repeated calls ask for nothing twice.
void Bible_UI::request_speech_ahead() {
    if (!synthesizer_ || !is_narrating()) return;
    const int64_t first = std::max<int64_t>(0, active_audio_index - 1);
    for (int64_t i = first; i <= first + SPEAK_AHEAD && i < static_cast<int64_t>(spoken_texts_.size()); ++i) {
        const auto at = static_cast<size_t>(i);
        eg::AudioStreamPlayer* player = player_of(audio_queue[at]);
        if (spoken_texts_[at].empty() || spoken_texts_[at] == NOTHING_TO_SPEAK || speech_jobs_[at] != 0 || !player ||
            player->get_stream())
            continue;
        speech_jobs_[at] = synthesizer_->request(spoken_texts_[at], language);
    }
}

void Bible_UI::prefetch_first_verse() {
    // The first verse is spoken while the child looks at the page, so that play starts at once;
    // not when its clip is on its way (in the browser, a sentence spoken without threads costs
    // a long frame).
    prefetched_stream_.reset();
    prefetched_path_.clear();
    // With the number gone, a late result for the page before matches nothing and is dropped.
    prefetch_job_ = 0;
    eg::ResourceLoader* loader = world_loader(*this);
    const eg::json::Member first = open_verses().first_member();
    if (!synthesizer_ || !first.value.exists() || !loader) return;
    const std::string path = speech::verse_audio_path(active_book, active_chapter, first.key, language);
    const std::string text(first.value["text"][language].as_string());
    if (loader->exists(path) || text.empty() || loader->is_on_its_way(path)) return;
    // init_audio_queue compares this path to see whether the speech belongs to its verse.
    prefetched_path_ = path;
    prefetch_job_ = synthesizer_->request(text, language);
}

// Called each frame to hand finished speech to its owner by job number: first the verse spoken
// ahead of play, then the queue. A result that matches neither is dropped. Empty samples mean
// failure and leave the stream null.
void Bible_UI::take_finished_speech() {
    if (!synthesizer_) return;
    for (Verse_Synthesizer::Result& result : synthesizer_->poll()) {
        eg::Ref<eg::AudioStreamWAV> stream;
        if (!result.samples.empty()) stream = eg::AudioStreamWAV::from_samples(std::move(result.samples), 1, result.rate);
        if (result.id == prefetch_job_) {
            prefetch_job_ = 0;
            if (stream) stream->set_path(prefetched_path_);
            prefetched_stream_ = stream;
            prefetched_words_ = std::move(result.words);
            continue;
        }
        for (size_t i = 0; i < speech_jobs_.size(); ++i) {
            if (speech_jobs_[i] != result.id) continue;
            eg::AudioStreamPlayer* player = player_of(audio_queue[i]);
            if (!stream) {
                spoken_texts_[i].clear();  // nothing more to ask for
                const std::string why = "cannot be spoken (" + result.error + ")";
                // Skipping ends the turn of the verse now current, so it is done only if that is
                // the verse that failed. A failure further ahead is just noted and leaves the
                // present voice alone.
                if (waiting_for_speech_ && static_cast<int64_t>(i) == active_audio_index - 1) skip_unspeakable(static_cast<int64_t>(i), why);
                else failed_speech_[i] = why;
                break;
            }
            stream->set_path(audio_verses[i]);
            // Set before start_player, which plays only a player that has a stream.
            if (player) player->set_stream(stream);
            if (i < verse_words_.size()) verse_words_[i] = std::move(result.words);
            // Speech that is ready early just stays on its player until play_audio_from_queue gets
            // there.
            if (player && waiting_for_speech_ && static_cast<int64_t>(i) == active_audio_index - 1) start_player(player);
            break;
        }
    }
}

// Sets a flag and does not move on itself: it can be reached from within play_audio_from_queue,
// and a run of verses without text would nest that call once for each verse.
void Bible_UI::skip_unspeakable(int64_t index, const std::string& why) {
    waiting_for_speech_ = false;
    const auto at = static_cast<size_t>(index);
    std::string verse = at < audio_verses.size() ? audio_verses[at] : std::string();
    eg::log_warning("Bible_UI: the verse " + verse + " " + why + "; skipped.");
    // Its turn ends in the next frame, as if it had been heard, so the column still moves on.
    skip_pending_ = true;
}

// Runs on a player's finished signal and, for a skipped verse, from _process. The flag is set
// before moving on because the reset after the last verse clears it; set afterwards, it would be
// left over for the next narration.
void Bible_UI::on_audio_finished() {
    if (!is_narrating()) return;
    audio_finished = true;
    play_audio_from_queue();
}

void Bible_UI::_process(double delta_seconds) {
    // Read before wait_for_scripture, so the frame in which the scripture arrives still counts as
    // waiting and the voice's countdown does not move in it.
    const bool was_waiting = is_waiting_for_scripture();
    wait_for_scripture(delta_seconds);
    if (!was_waiting) load_voice_ahead();
    take_finished_speech();
    load_clips_ahead();
    // A verse whose speech failed before its turn is skipped when its turn comes.
    if (!failed_speech_.empty() && is_narrating() && !waiting_for_speech_ && !skip_pending_) {
        const auto playing = static_cast<size_t>(active_audio_index - 1);
        auto failed = failed_speech_.find(playing);
        if (failed != failed_speech_.end() && playing_verse_player && !playing_verse_player->get_stream()) {
            const std::string why = failed->second;
            failed_speech_.erase(failed);
            skip_unspeakable(static_cast<int64_t>(playing), why);
        }
    }
    audio_sync_scroll();
    update_marks();
    if (skip_pending_) {
        // Cleared before moving on, because the next verse may be unspeakable too and set the flag
        // again; clearing it afterwards would lose that skip and stall the narration.
        skip_pending_ = false;
        on_audio_finished();
    }
}

// Moves the column once per ended verse, by the height of its block. After blocks of 120.6 and
// 80.7 the total is 201.3: if the child touched the column it goes to 201, otherwise 80 is added
// to the current offset.
void Bible_UI::audio_sync_scroll() {
    if (!is_narrating() || active_verse_nodes.empty() || !last_playing_verse_node || !audio_finished) return;
    const double h = last_playing_verse_node->get_size().y;
    total_node_height += h;
    eg::ScrollContainer* scroll = get_verse_scroll_container();
    if (scroll) {
        const int target = paused_touched ? static_cast<int>(std::trunc(total_node_height))
                                          : scroll->get_v_scroll() + static_cast<int>(std::trunc(h));
        // The scroll container may be gone by the time the deferred call runs, so the lambda holds
        // a weak handle and the target by value.
        eg::WeakHandle<eg::ScrollContainer> weak(scroll);
        call_deferred([weak, target] {
            if (eg::ScrollContainer* s = weak.get()) s->set_v_scroll(target);
        });
    }
    paused_touched = false;
    // Uses up the end of the verse; otherwise the column would move on in every frame.
    audio_finished = false;
}

// Ends the narration, at the chapter's end or when the synthesizer is replaced. With nothing
// playing, the ambient sound keeps its volume.
void Bible_UI::reset_audio_state() {
    if (eg::AudioStreamPlayer* player = playing_verse_player.get()) {
        player->set_stream_paused(true);
        if (auto* ambient = get_bible_ambient_audio()) ambient->set_volume_db(-10.0);
    }
    if (is_narrating()) {
        audio_finished = false;
        last_playing_verse_node.reset();
        playing_verse_node.reset();
        playing_verse_player.reset();
        audio_verses.clear();
        active_verse_nodes.clear();
        active_audio_index = 0;
        total_node_height = 0.0;
    }
    // Done after the handles to the playing verse are let go, as this frees the players they point
    // to.
    if (GameMaster* gm = master()) gm->free_nodes_and_clear_array(get_sound_queue_node(), audio_queue);
    audio_queue.clear();
    clear_marks();
    shown_texts_.clear();
    spoken_texts_.clear();
    speech_jobs_.clear();
    failed_speech_.clear();
    waiting_for_speech_ = false;
    skip_pending_ = false;
    // Covers the verse spoken ahead as well as the queue's jobs, which is why prefetch_job_ is
    // zeroed along with them.
    if (synthesizer_) synthesizer_->cancel_all();
    prefetch_job_ = 0;
}

}  // namespace game
