/*
 * Controls sound from the main thread: it keeps the voice table, the bus layout and a log of what
 * played, and turns changes into mixer commands. Once attached, mix_frame runs before processing
 * to sync, flush commands and advance the driver; deliver_ended runs after the frame to update the
 * log and fire callbacks. A voice stops playing as soon as it is told to, but its slot stays busy
 * until the mixer's end event arrives, so no slot is reused while the mixer still holds it.
 */
#include "engine/audio/audio_server.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/class_db.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"

namespace eg {

EG_REGISTER_CLASS(AudioServer) {}

namespace {

constexpr size_t MAX_LOG = 4096;
constexpr double MIN_PITCH = 0.01;
constexpr double MAX_PITCH = 16.0;

// The low eight bits of an id hold the slot; play puts a generation number above them.
int slot_of(VoiceId id) { return static_cast<int>(id & 0xFF); }

// 0 dB gives 1, -20 dB gives 0.1 and 20 dB gives 10.
float db_to_linear(double db) { return static_cast<float>(std::pow(10.0, db / 20.0)); }

// Opens `driver`, or a silent one in its place when it will not open.
std::unique_ptr<AudioDriver> open_or_fall_back(std::unique_ptr<AudioDriver> driver, int mix_rate) {
    // A null driver takes the same way out as one that fails to open.
    if (driver && driver->open(mix_rate)) return driver;
    auto silent = make_audio_driver(AudioDriverKind::Silent);
    silent->open(mix_rate);
    return silent;
}

}  // namespace

std::unique_ptr<AudioServer> AudioServer::create(AudioDriverKind kind, int mix_rate) {
    return std::make_unique<AudioServer>(make_audio_driver(kind), mix_rate);
}

// The driver opens first because the device may choose another rate than requested, and the mixer
// is built for the rate it reports. It starts last, when the mixer exists and the bus layout has
// been sent.
AudioServer::AudioServer(std::unique_ptr<AudioDriver> driver, int mix_rate)
    : driver_(open_or_fall_back(std::move(driver), mix_rate)), voices_(MAX_VOICES) {
    mixer_ = std::make_unique<AudioMixer>(driver_->get_mix_rate());
    set_bus_layout(default_bus_layout());
    driver_->start(*mixer_);
}

// Stopping the driver ends the mixing before the last events are drained. Draining without
// delivery releases the playbacks but runs no finish callbacks during destruction.
AudioServer::~AudioServer() {
    detach();
    driver_->stop();
    drain_events(false);
}

// --- The scene tree ---

void AudioServer::attach(SceneTree& tree) {
    // Drops the hooks of an earlier tree first, so a second attach cannot mix twice a frame.
    detach();
    tree_ = &tree;
    tree_root_ = &tree.get_root();
    tree.set_service<AudioServer>(this);
    mix_hook_ = tree.add_frame_hook(SceneTree::Phase::BeforeProcess, [this](double delta) { mix_frame(delta); });
    end_hook_ = tree.add_frame_hook(SceneTree::Phase::AfterFrame, [this](double) { deliver_ended(); });
}

void AudioServer::detach() {
    if (tree_ && tree_root_) {  // a destroyed tree has nothing left to take back
        tree_->remove_frame_hook(mix_hook_);
        tree_->remove_frame_hook(end_hook_);
        // The service is cleared only if it is still this server; another one may have taken its
        // place.
        if (tree_->get_service<AudioServer>() == this) tree_->set_service<AudioServer>(nullptr);
    }
    tree_ = nullptr;
    tree_root_.reset();
    mix_hook_ = end_hook_ = 0;
}

// Syncs run first so that the changes they make can reach the mixer before the driver asks it for
// this frame's sound.
void AudioServer::mix_frame(double delta_seconds) {
    syncing_ = true;
    for (size_t i = 0; i < syncs_.size(); ++i)
        if (syncs_[i].fn) syncs_[i].fn();
    syncing_ = false;
    // Syncs removed during the loop were only emptied, to keep the indices steady; they are erased
    // now.
    syncs_.erase(std::remove_if(syncs_.begin(), syncs_.end(), [](const SyncEntry& s) { return !s.fn; }), syncs_.end());

    flush_pending();
    driver_->advance(delta_seconds);
}

// The live figures are read first, then the end events overwrite them with final totals for voices
// that are done.
void AudioServer::deliver_ended() {
    refresh_log();
    drain_events(true);
}

// --- Buses ---

Variant AudioServer::default_bus_layout() {
    Array buses;
    for (const char* name : {"Master", "SFX", "Boot", "Narration"}) {
        Dictionary bus{{"name", name}, {"volume_db", 0.0}};
        if (std::string_view(name) != "Master") bus.set("send", "Master");
        buses.emplace_back(std::move(bus));
    }
    return buses;
}

// Reads the layout into a plain list, builds the buses, resolves the sends by name, then replaces
// the old layout and sends it to the mixer. A layout of the wrong type returns false and leaves
// the current buses alone; faulty entries only cause a warning or are skipped.
bool AudioServer::set_bus_layout(const Variant& layout) {
    struct Wanted {
        std::string name;
        double volume_db = 0.0;
        std::string send;
    };
    std::vector<Wanted> wanted;
    auto read_entry = [&wanted](std::string name, const Variant& value) {
        Wanted w;
        w.name = std::move(name);
        // A bare number is shorthand for a volume in dB; the send stays empty and later becomes
        // "Master".
        if (value.is_number()) {
            w.volume_db = value.as_float();
        } else {
            const Dictionary& d = value.as_dictionary();
            w.volume_db = d.get("volume_db", 0.0).as_float();
            w.send = d.get("send", "").as_string();
        }
        wanted.push_back(std::move(w));
    };
    if (layout.type() == Variant::Type::Array) {
        for (const Variant& item : layout.as_array()) {
            // Array entries that are not dictionaries are passed over without a message.
            if (item.type() != Variant::Type::Dictionary) continue;
            read_entry(item.as_dictionary().get("name", "").as_string(), item);
        }
    } else if (layout.type() == Variant::Type::Dictionary) {
        for (const auto& [key, value] : layout.as_dictionary()) read_entry(key.as_string(), value);
    } else {
        log_error("Audio bus layout must be an Array or a Dictionary, not " + std::string(Variant::type_name(layout.type())) + ".");
        return false;
    }

    // Master is placed at index 0 whether or not the layout names it, since the mixer outputs bus
    // 0. sends runs parallel to buses, with an unused entry for Master.
    std::vector<BusEntry> buses{{"Master", 0.0, 0}};
    std::vector<std::string> sends{""};
    for (Wanted& w : wanted) {
        if (w.name.empty()) {
            log_warning("Audio bus without a name ignored.");
            continue;
        }
        auto same = std::find_if(buses.begin(), buses.end(), [&](const BusEntry& b) { return b.name == w.name; });
        // An entry for Master changes its volume only; a send given for it is ignored, as it has
        // nowhere to go.
        if (same != buses.end() && w.name == "Master") {
            same->volume_db = w.volume_db;
            continue;
        }
        if (same != buses.end()) {
            log_warning("Audio bus '" + w.name + "' is listed twice; the second is ignored.");
            continue;
        }
        if (static_cast<int>(buses.size()) == MAX_BUSES) {
            log_warning("Too many audio buses; '" + w.name + "' and those after it are ignored.");
            break;
        }
        buses.push_back({w.name, w.volume_db, 0});
        sends.push_back(w.send.empty() ? "Master" : w.send);
    }
    for (size_t i = 1; i < buses.size(); ++i) {
        // Searches only the buses before this one, so a bus cannot send to itself or form a loop.
        // With Master, A, B, bus B may send to A, but A sending to B falls back to Master.
        auto target = std::find_if(buses.begin(), buses.begin() + static_cast<ptrdiff_t>(i),
                                   [&](const BusEntry& b) { return b.name == sends[i]; });
        if (target == buses.begin() + static_cast<ptrdiff_t>(i)) {
            log_warning("Audio bus '" + buses[i].name + "' sends to '" + sends[i] +
                        "', which is not an earlier bus; it sends to \"Master\".");
            target = buses.begin();
        }
        buses[i].send = static_cast<int>(target - buses.begin());
    }
    buses_ = std::move(buses);
    // A name that was missing before may exist now, and one still missing is worth a new warning
    // under the new layout.
    warned_buses_.clear();
    send_bus_layout();
    for (size_t slot = 0; slot < voices_.size(); ++slot) {  // voices follow their buses by name
        VoiceEntry& e = voices_[slot];
        if (!e.busy) continue;
        MixerCommand c;
        c.type = MixerCommand::Type::SetBus;
        c.index = static_cast<int>(slot);
        c.bus = resolve_bus(e.bus);
        send(std::move(c));
    }
    return true;
}

void AudioServer::send_bus_layout() {
    // Covers the unused slots too, resetting them to full gain and Master so nothing from a
    // longer, earlier layout remains.
    for (int i = 0; i < MAX_BUSES; ++i) {
        bool exists = i < get_bus_count();
        MixerCommand gain;
        gain.type = MixerCommand::Type::SetBusGain;
        gain.index = i;
        gain.gain_l = exists ? db_to_linear(buses_[static_cast<size_t>(i)].volume_db) : 1.0f;
        send(std::move(gain));
        MixerCommand route;
        route.type = MixerCommand::Type::SetBusSend;
        route.index = i;
        route.bus = exists ? buses_[static_cast<size_t>(i)].send : 0;
        send(std::move(route));
    }
}

std::string AudioServer::get_bus_name(int index) const {
    return index >= 0 && index < get_bus_count() ? buses_[static_cast<size_t>(index)].name : std::string();
}

int AudioServer::get_bus_index(std::string_view name) const {
    for (size_t i = 0; i < buses_.size(); ++i)
        if (buses_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Changes the stored layout and the mixer together. An unknown name only logs a warning.
void AudioServer::set_bus_volume_db(std::string_view name, double volume_db) {
    int index = get_bus_index(name);
    if (index < 0) {
        log_warning("Audio bus '" + std::string(name) + "' does not exist.");
        return;
    }
    buses_[static_cast<size_t>(index)].volume_db = volume_db;
    MixerCommand c;
    c.type = MixerCommand::Type::SetBusGain;
    c.index = index;
    c.gain_l = db_to_linear(volume_db);
    send(std::move(c));
}

double AudioServer::get_bus_volume_db(std::string_view name) const {
    int index = get_bus_index(name);
    return index < 0 ? 0.0 : buses_[static_cast<size_t>(index)].volume_db;
}

std::string AudioServer::get_bus_send(std::string_view name) const {
    int index = get_bus_index(name);
    // Master has no send, so index 0 gives an empty string just as an unknown name does.
    return index <= 0 ? std::string() : buses_[static_cast<size_t>(buses_[static_cast<size_t>(index)].send)].name;
}

// Falls back to Master for an unknown name and warns once per name until the layout is next set,
// so a sound repeated each frame does not flood the log.
int AudioServer::resolve_bus(std::string_view name) {
    int index = get_bus_index(name);
    if (index >= 0) return index;
    if (warned_buses_.find(name) == warned_buses_.end()) {
        log_warning("Audio bus '" + std::string(name) + "' does not exist; playing on \"Master\".");
        warned_buses_.emplace(name);
    }
    return 0;
}

// --- Voices ---

VoiceId AudioServer::play(const Ref<AudioStream>& stream, const VoiceParams& params, double from_seconds,
                          std::function<void()> on_finished) {
    // A return of 0 means nothing was started: no stream, no free slot or no playback. In those
    // cases on_finished is dropped without being called.
    if (!stream) return 0;
    auto free_slot = std::find_if(voices_.begin(), voices_.end(), [](const VoiceEntry& e) { return !e.busy; });
    if (free_slot == voices_.end()) {
        log_warning("Too many sounds at once (" + std::to_string(MAX_VOICES) + "); '" + stream->get_path() + "' is not played.");
        return 0;
    }
    std::unique_ptr<AudioStreamPlayback> playback = stream->instantiate_playback();
    if (!playback) return 0;
    // The seek happens here, before the playback is handed to the mixer, which owns it from then
    // on.
    if (from_seconds > 0.0) playback->seek(from_seconds);

    int slot = static_cast<int>(free_slot - voices_.begin());
    VoiceEntry& e = *free_slot;
    e = VoiceEntry{};
    // Slot 5 in generation 3 gives 3 * 256 + 5 = 773. The next voice in that slot has a higher
    // generation, so an old id no longer matches it.
    e.id = (next_generation_++ << 8) | static_cast<VoiceId>(slot);
    e.busy = true;
    e.playing = true;
    e.paused = params.paused;
    e.volume_db = params.volume_db;
    // NaN is caught separately because clamp would let it through.
    e.pitch_scale = std::isnan(params.pitch_scale) ? 1.0 : std::clamp(params.pitch_scale, MIN_PITCH, MAX_PITCH);
    e.bus = params.bus;
    e.attenuation = params.attenuation;
    e.pan = params.pan;
    e.stream_rate = playback->get_mix_rate();
    // get_position reports this start point until the mixer has produced the voice's first frames.
    e.final_position = std::max(0.0, from_seconds);
    e.on_finished = std::move(on_finished);

    MixerCommand c;
    c.type = MixerCommand::Type::Play;
    c.index = slot;
    c.playback = std::move(playback);
    // Source frames consumed per output frame: a 44100 Hz stream at pitch 1 on a 48000 Hz mixer
    // gives 0.91875.
    c.rate_ratio = e.stream_rate * e.pitch_scale / get_mix_rate();
    c.bus = resolve_bus(e.bus);
    c.flag = e.paused;
    float gain = db_to_linear(e.volume_db) * e.attenuation;
    // Panning lowers the far side and leaves the near one alone: pan 0.25 gives 0.75 left and 1
    // right. The sent values are remembered so that send_gains can skip repeats.
    c.gain_l = e.sent_l = gain * (e.pan > 0.0f ? 1.0f - e.pan : 1.0f);
    c.gain_r = e.sent_r = gain * (e.pan < 0.0f ? 1.0f + e.pan : 1.0f);
    send(std::move(c));

    VoiceRecord r;
    r.id = e.id;
    r.stream_path = stream->get_path();
    r.bus = e.bus;
    r.volume_db = e.volume_db;
    r.pitch_scale = e.pitch_scale;
    r.started_at = get_time();
    // Generations rise, so the log stays sorted by id, which the search in record needs. Beyond
    // MAX_LOG the oldest record goes, even if its voice is still playing.
    log_.push_back(std::move(r));
    if (log_.size() > MAX_LOG) log_.pop_front();
    return e.id;
}

// The position is read before playing is cleared, because get_position returns the stored value
// afterwards. Dropping on_finished means a stopped voice does not report as finished. The slot
// stays busy through the mixer's fade.
void AudioServer::stop(VoiceId id) {
    VoiceEntry* e = entry(id);
    if (!e || !e->playing) return;
    e->final_position = get_position(id);
    e->playing = false;
    e->on_finished = nullptr;
    MixerCommand c;
    c.type = MixerCommand::Type::Stop;
    c.index = slot_of(id);
    send(std::move(c));
}

void AudioServer::set_paused(VoiceId id, bool paused) {
    VoiceEntry* e = entry(id);
    // Repeating the current state sends nothing.
    if (!e || !e->playing || e->paused == paused) return;
    e->paused = paused;
    MixerCommand c;
    c.type = MixerCommand::Type::SetPaused;
    c.index = slot_of(id);
    c.flag = paused;
    send(std::move(c));
}

void AudioServer::set_volume_db(VoiceId id, double volume_db) {
    VoiceEntry* e = entry(id);
    if (!e || !e->playing) return;
    e->volume_db = volume_db;
    send_gains(slot_of(id), *e);
}

void AudioServer::set_spatial(VoiceId id, float attenuation, float pan) {
    VoiceEntry* e = entry(id);
    if (!e || !e->playing) return;
    e->attenuation = std::clamp(attenuation, 0.0f, 1.0f);
    e->pan = std::clamp(pan, -1.0f, 1.0f);
    send_gains(slot_of(id), *e);
}

// Combines volume, attenuation and pan into one gain per side. Spatial updates may come each
// frame, so unchanged results are not sent, which keeps the command queue free.
void AudioServer::send_gains(int slot, VoiceEntry& e) {
    float gain = db_to_linear(e.volume_db) * e.attenuation;
    float l = gain * (e.pan > 0.0f ? 1.0f - e.pan : 1.0f);
    float r = gain * (e.pan < 0.0f ? 1.0f + e.pan : 1.0f);
    if (l == e.sent_l && r == e.sent_r) return;
    e.sent_l = l;
    e.sent_r = r;
    MixerCommand c;
    c.type = MixerCommand::Type::SetGains;
    c.index = slot;
    c.gain_l = l;
    c.gain_r = r;
    send(std::move(c));
}

// The pitch is clamped as in play, then turned into a rate ratio with the stream rate saved there,
// as the playback itself now belongs to the mixer.
void AudioServer::set_pitch_scale(VoiceId id, double pitch_scale) {
    VoiceEntry* e = entry(id);
    if (!e || !e->playing || std::isnan(pitch_scale)) return;
    e->pitch_scale = std::clamp(pitch_scale, MIN_PITCH, MAX_PITCH);
    MixerCommand c;
    c.type = MixerCommand::Type::SetPitch;
    c.index = slot_of(id);
    c.rate_ratio = e->stream_rate * e->pitch_scale / get_mix_rate();
    send(std::move(c));
}

void AudioServer::set_bus(VoiceId id, std::string_view bus) {
    VoiceEntry* e = entry(id);
    if (!e || !e->playing) return;
    // The requested name is kept even when it resolves to Master, so the voice moves over if a
    // later layout adds that bus.
    e->bus = std::string(bus);
    MixerCommand c;
    c.type = MixerCommand::Type::SetBus;
    c.index = slot_of(id);
    c.bus = resolve_bus(bus);
    send(std::move(c));
}

bool AudioServer::is_playing(VoiceId id) const {
    const VoiceEntry* e = entry(id);
    return e && e->playing;
}

// Gives the live position while playing, and the stored one after a stop or an end until the slot
// is used again. An unknown id gives 0.
double AudioServer::get_position(VoiceId id) const {
    const VoiceEntry* e = entry(id);
    if (!e) return 0.0;
    if (!e->playing) return e->final_position;
    const VoiceStatus& s = mixer_->status(slot_of(id));
    if (s.frames_mixed.load(std::memory_order_relaxed) == 0) return e->final_position;  // not started yet
    return s.position_seconds.load(std::memory_order_relaxed);
}

int AudioServer::get_playing_count() const {
    // Voices fading out after a stop are not counted, although their slots are still taken.
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const VoiceEntry& e) { return e.playing; }));
}

AudioServer::VoiceEntry* AudioServer::entry(VoiceId id) {
    if (id == 0) return nullptr;
    VoiceEntry& e = voices_[static_cast<size_t>(slot_of(id))];
    // Both checks matter: a freed slot keeps its old id, and a reused slot carries a new one.
    return e.busy && e.id == id ? &e : nullptr;
}

const AudioServer::VoiceEntry* AudioServer::entry(VoiceId id) const {
    return const_cast<AudioServer*>(this)->entry(id);
}

// --- Per-frame sync ---

uint64_t AudioServer::add_frame_sync(std::function<void()> sync) {
    uint64_t id = next_sync_id_++;
    syncs_.push_back({id, std::move(sync)});
    return id;
}

// During mix_frame's loop the entry is only emptied, since erasing would shift the ones still to
// be called; mix_frame erases it afterwards.
void AudioServer::remove_frame_sync(uint64_t id) {
    for (auto& s : syncs_)
        if (s.id == id) s.fn = nullptr;
    if (!syncing_)
        syncs_.erase(std::remove_if(syncs_.begin(), syncs_.end(), [](const SyncEntry& s) { return !s.fn; }), syncs_.end());
}

// --- The hand-over ---

void AudioServer::send(MixerCommand command) {
    // Older commands go first. If any remain, the new one joins the back of the line, so a Stop
    // cannot overtake the Play it belongs to.
    flush_pending();
    if (!pending_.empty() || !mixer_->send(command)) pending_.push_back(std::move(command));
}

void AudioServer::flush_pending() {
    while (!pending_.empty() && mixer_->send(pending_.front())) pending_.pop_front();
}

// Takes each end event, completes the voice's record and frees its slot. Callbacks run only if
// deliver is set and the voice reached its end without being stopped.
void AudioServer::drain_events(bool deliver) {
    while (auto event = mixer_->receive()) {
        if (event->slot < 0 || event->slot >= MAX_VOICES) continue;
        VoiceEntry& e = voices_[static_cast<size_t>(event->slot)];
        VoiceRecord* r = record(e.id);
        if (r) {
            r->ended = true;
            r->finished = event->end == VoiceEnd::Finished;
            r->frames_mixed = event->frames_mixed;
            r->peak = event->peak;
            // Root mean square over the frames mixed; a voice that produced none gets 0 instead of
            // a division by zero.
            r->rms = event->frames_mixed ? std::sqrt(event->sum_squares / static_cast<double>(event->frames_mixed)) : 0.0;
        }
        // Still playing here means that nobody called stop, so the final position is the stream's
        // end. A stopped voice keeps the position that stop saved.
        if (e.playing) {
            double length = event->playback ? static_cast<double>(event->playback->get_length_frames()) / e.stream_rate : 0.0;
            e.final_position = length;
        }
        bool finished = e.playing && event->end == VoiceEnd::Finished;
        // Moved out before the slot is freed, because the callback may call play and get this very
        // slot, which would overwrite the entry.
        std::function<void()> callback = std::move(e.on_finished);
        e.on_finished = nullptr;
        e.playing = false;
        e.busy = false;  // the slot is free from here on
        event->playback.reset();
        // Delivered one by one: a callback may stop or free players whose events come later.
        if (deliver && finished && callback) callback();
    }
}

// Updates the records of voices whose end event has not arrived, including those fading out, so
// the log is current while they sound.
void AudioServer::refresh_log() {
    for (size_t slot = 0; slot < voices_.size(); ++slot) {
        const VoiceEntry& e = voices_[slot];
        if (!e.busy) continue;
        VoiceRecord* r = record(e.id);
        if (!r) continue;
        const VoiceStatus& s = mixer_->status(static_cast<int>(slot));
        r->frames_mixed = s.frames_mixed.load(std::memory_order_relaxed);
        r->peak = s.peak.load(std::memory_order_relaxed);
        double squares = s.sum_squares.load(std::memory_order_relaxed);
        r->rms = r->frames_mixed ? std::sqrt(squares / static_cast<double>(r->frames_mixed)) : 0.0;
    }
}

// --- What played ---

VoiceRecord* AudioServer::record(VoiceId id) {
    if (id == 0) return nullptr;
    // Binary search by id. It finds nothing if the record has been pushed out of the log, so
    // callers must handle null.
    auto it = std::lower_bound(log_.begin(), log_.end(), id, [](const VoiceRecord& r, VoiceId v) { return r.id < v; });
    return it != log_.end() && it->id == id ? &*it : nullptr;
}

const VoiceRecord* AudioServer::find_voice_record(VoiceId id) const { return const_cast<AudioServer*>(this)->record(id); }

double AudioServer::get_time() const {
    // Time counts the frames mixed, not the wall clock, so it stands still whenever the driver
    // does not mix.
    return static_cast<double>(mixer_->get_frames_mixed()) / get_mix_rate();
}

}  // namespace eg
