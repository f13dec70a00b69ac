// GameMaster: sound playback. A player node is made on demand next to whatever asked for the
// sound, so the sound lives and dies with that node; one-shot players release themselves.
#include "core/game_master.hpp"
#include "engine/audio/audio_stream_ogg_vorbis.hpp"
#include "engine/audio/audio_stream_player.hpp"
#include "engine/audio/audio_stream_player_2d.hpp"
#include "engine/audio/audio_stream_wav.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/scene/resource_loader.hpp"

namespace game {

using eg::AudioStreamPlayer;
using eg::AudioStreamPlayer2D;

namespace {
// A cast of a null pointer yields null, so a missing sound counts as "not WAV" here and "not Ogg"
// below. Callers therefore need no null test of their own before using the sound.
bool is_wav(const Ref<eg::AudioStream>& sound) { return std::dynamic_pointer_cast<eg::AudioStreamWAV>(sound) != nullptr; }
bool is_ogg(const Ref<eg::AudioStream>& sound) {
    return std::dynamic_pointer_cast<eg::AudioStreamOggVorbis>(sound) != nullptr;
}
}  // namespace

void GameMaster::play_one_time_wav_stream(Node* parent, const Ref<eg::AudioStream>& sound, double volume_db,
                                          const std::string& bus) {
    // A sound of another type or a missing parent ends the call silently; the variants with a
    // callback log the wrong type.
    if (!is_wav(sound) || !parent) return;
    auto* player = new_base_node<AudioStreamPlayer>(parent);
    if (!player) return;
    player->set_volume_db(volume_db);
    player->set_bus(bus);
    eg::WeakHandle<Node> weak_parent(parent);
    // The handler may run long after this call, so the parent is held weakly and looked up only
    // when the sound finishes. It is connected before play(), so that no end of the sound can come
    // before the cleanup is in place.
    player->finished.connect([this, weak_parent, player] { free_remove_node(weak_parent.get(), player); }, player);
    player->set_stream(sound);
    player->play();
}

eg::WeakHandle<AudioStreamPlayer> GameMaster::get_play_one_time_wav_stream_call(Node* parent, const Ref<eg::AudioStream>& sound,
                                                                                double volume_db, const Callback& callback,
                                                                                const std::string& bus) {
    // The type is tested before the parent, so a wrong or null sound is logged even when there is
    // no parent either. Both cases give back an empty handle.
    if (!is_wav(sound)) {
        eg::log_warning("not wave stream");
        return {};
    }
    if (!parent) return {};
    auto* player = new_base_node<AudioStreamPlayer>(parent);
    if (!player) return {};
    player->set_volume_db(volume_db);
    player->set_bus(bus);
    eg::WeakHandle<Node> weak_parent(parent);
    player->finished.connect(
        [this, weak_parent, player, callback] { free_remove_node_call(weak_parent.get(), player, true, callback); }, player);
    player->set_stream(sound);
    player->play();
    // The raw pointer becomes a weak handle because the player is released once its sound
    // finishes. A caller that keeps the result must check it before each use.
    return player;
}

// Here the end of the sound only runs the callback: nothing connected in this method frees the
// player, so it stays under the parent until the caller or the parent's own end removes it. That
// is why a plain pointer is returned. The bus is not set and keeps the player's default.
AudioStreamPlayer* GameMaster::get_play_wav_stream_call(Node* parent, const Ref<eg::AudioStream>& sound, double volume_db,
                                                        const Callback& callback) {
    if (!is_wav(sound)) {
        eg::log_warning("not wave stream");
        return nullptr;
    }
    if (!parent) return nullptr;
    auto* player = new_base_node<AudioStreamPlayer>(parent);
    if (!player) return nullptr;
    player->set_volume_db(volume_db);
    // An empty callback is not connected, since the lambda would otherwise call an empty function
    // when the sound ends.
    if (callback) player->finished.connect([callback] { callback(); }, player);
    player->set_stream(sound);
    player->play();
    return player;
}

namespace {
// The shared steps of the loop operations: a player under `parent` that frees itself should
// its sound ever end, the sound marked as looping (on the shared sound), sound and volume set.
template <class Player>
Player* make_loop_player(GameMaster& master, Node* parent, const Ref<eg::AudioStream>& sound, double volume_db) {
    // The callers have already checked the sound with is_ogg and the parent for null. Any new
    // caller must do the same, because set_loop below dereferences the sound unchecked.
    auto* player = master.new_base_node<Player>(parent);
    if (!player) return nullptr;
    eg::WeakHandle<Node> weak_parent(parent);
    player->finished.connect([&master, weak_parent, player] { master.free_remove_node(weak_parent.get(), player); }, player);
    // The flag belongs to the sound, not to the player, so every other player holding this same
    // object is affected too.
    sound->set_loop(true);
    player->set_stream(sound);
    player->set_volume_db(volume_db);
    return player;
}
}  // namespace

AudioStreamPlayer* GameMaster::get_loop_ogg_stream(Node* parent, const Ref<eg::AudioStream>& sound, double volume_db,
                                                   const std::string& bus) {
    if (!is_ogg(sound) || !parent) return nullptr;
    auto* player = make_loop_player<AudioStreamPlayer>(*this, parent, sound, volume_db);
    if (!player) return nullptr;
    player->set_bus(bus);
    player->play();
    return player;
}

AudioStreamPlayer* GameMaster::get_unplayed_loop_ogg_stream(Node* parent, const Ref<eg::AudioStream>& sound, double volume_db) {
    if (!is_ogg(sound) || !parent) return nullptr;
    // The player comes back silent and on its default bus; the caller starts it with play() when
    // it is wanted.
    return make_loop_player<AudioStreamPlayer>(*this, parent, sound, volume_db);
}

AudioStreamPlayer2D* GameMaster::get_unplayed_2d_loop_ogg_stream(Node* parent, const Ref<eg::AudioStream>& sound,
                                                                 double volume_db, double max_distance,
                                                                 double panning_strength, const std::string& bus) {
    if (!is_ogg(sound) || !parent) return nullptr;
    auto* player = make_loop_player<AudioStreamPlayer2D>(*this, parent, sound, volume_db);
    if (!player) return nullptr;
    player->set_bus(bus);
    player->set_max_distance(static_cast<float>(max_distance));
    player->set_panning_strength(static_cast<float>(panning_strength));
    return player;
}

void GameMaster::set_ogg_audio_loop(AudioStreamPlayer* player, const std::string& path, double volume_db, const std::string& bus) {
    if (path.empty()) {
        eg::log_warning("audio_file_path not provided.");
        return;
    }
    Ref<eg::AudioStream> sound = load_audiostream(path);
    // A load that fails gives null and ends here as well. The player has not been touched yet, so
    // whatever it was playing goes on.
    if (!is_ogg(sound)) {
        eg::log_warning("The sound loaded from " + path + " is not an Ogg Vorbis sound; the player is left as it was.");
        return;
    }
    if (!player) return;
    sound->set_loop(true);
    player->set_stream(sound);
    player->set_volume_db(volume_db);
    player->set_bus(bus);
    player->play();
}

// Unlike set_ogg_audio_loop, this neither checks the type nor starts playback: the caller calls
// play(). A failed load sets a null stream in place of the old one.
void GameMaster::set_stream_audio(AudioStreamPlayer* player, const std::string& path, double volume_db, const std::string& bus) {
    if (!player) return;
    player->set_stream(load_audiostream(path));
    player->set_volume_db(volume_db);
    player->set_bus(bus);
}

Ref<eg::AudioStream> GameMaster::load_audiostream(const std::string& path) {
    // The loader is a service of the scene tree, so a call made while this node is outside the
    // tree gives null, just as a missing loader does.
    auto* loader = get_tree() ? get_tree()->get_service<eg::ResourceLoader>() : nullptr;
    return loader ? loader->load_as<eg::AudioStream>(path) : nullptr;
}

}  // namespace game
