// Bible_UI's verse clips opened ahead: opening a clip reads its file and sets up its decoder,
// about half a millisecond each in the browser, so a chapter's clips all opened when play is
// pressed cost a frame or two. They are opened while the child looks at the verses instead, a
// few each frame, and play takes them from here. In the browser the clips download after the
// chapter opens: one on its way is looked for again in a later frame; one that is neither
// there nor on its way (a verse spoken on the device) is given up until something arrives.
#include <chrono>

#include "core/game_master.hpp"
#include "engine/audio/audio_stream.hpp"
#include "engine/scene/resource_loader.hpp"
#include "reader/bible_ui.hpp"
#include "reader/speech/narration_path.hpp"
#include "world/world_services.hpp"

namespace game {

namespace {
// Time the clips may take in one frame; at least one is opened per frame.
constexpr double CLIPS_AHEAD_BUDGET_SECONDS = 0.003;
// Clips looked for in one frame (a chapter without clips costs no more than this).
constexpr size_t CLIP_LOOKS_PER_FRAME = 16;
}  // namespace

void Bible_UI::begin_clips_ahead() {
    clip_paths_ahead_.clear();
    for (auto m : open_verses().members())
        clip_paths_ahead_.push_back(speech::verse_audio_path(active_book, active_chapter, m.key, language));
    clips_ahead_.assign(clip_paths_ahead_.size(), Clip_Ahead{});
    clips_looked_for_ = clips_ahead_.size();
    next_clip_look_ = 0;
    eg::ResourceLoader* loader = world_loader(*this);
    arrivals_seen_ = loader ? loader->arrivals() : 0;
}

void Bible_UI::load_clips_ahead() {
    if (active_page != Page::VERSES || active_chapter.empty()) {
        clip_paths_ahead_.clear();
        clips_ahead_.clear();
        clips_looked_for_ = 0;
        return;
    }
    GameMaster* gm = master();
    eg::ResourceLoader* loader = world_loader(*this);
    if (!gm || !loader || is_narrating()) return;
    // The clips given up may be among what has arrived since.
    if (const uint64_t arrivals = loader->arrivals(); arrivals != arrivals_seen_) {
        arrivals_seen_ = arrivals;
        for (Clip_Ahead& ahead : clips_ahead_)
            if (ahead.given_up) {
                ahead.given_up = false;
                ++clips_looked_for_;
            }
    }
    if (clips_looked_for_ == 0) return;
    const auto start = std::chrono::steady_clock::now();
    const auto spent = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    for (size_t looks = 0; looks < CLIP_LOOKS_PER_FRAME && clips_looked_for_ > 0; ++looks) {
        if (next_clip_look_ >= clips_ahead_.size()) next_clip_look_ = 0;
        const size_t at = next_clip_look_++;
        Clip_Ahead& ahead = clips_ahead_[at];
        if (ahead.opened || ahead.given_up) continue;
        if (!loader->exists(clip_paths_ahead_[at])) {
            if (!loader->is_on_its_way(clip_paths_ahead_[at])) {
                ahead.given_up = true;
                --clips_looked_for_;
            }
            continue;
        }
        ahead.clip = gm->load_audiostream(clip_paths_ahead_[at]);
        ahead.opened = true;
        --clips_looked_for_;
        if (spent() >= CLIPS_AHEAD_BUDGET_SECONDS) return;
    }
}

eg::Ref<eg::AudioStream> Bible_UI::clip_of_verse(size_t index, const std::string& path) {
    if (index < clips_ahead_.size() && clip_paths_ahead_[index] == path && clips_ahead_[index].opened)
        return clips_ahead_[index].clip;
    GameMaster* gm = master();
    return gm ? gm->load_audiostream(path) : nullptr;
}

}  // namespace game
