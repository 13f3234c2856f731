#include "platform/media/tune_synth.h"

#include <fluidsynth.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/media/midi_length.h"

namespace mv::platform {
namespace {

// Frames rendered at a time into the stereo buffer.
constexpr int kChunkFrames = 1024;
// The synthesizer's own block: rendering it carries out the queued commands.
constexpr int kFlushFrames = 64;
// The loudness tunes have always had beside the sound effects (the
// synthesizer's own default is a sixth of it).
constexpr double kGain = 1.2;

}  // namespace

struct TuneSynth::Engine {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr;

    ~Engine() {
        if (player) delete_fluid_player(player);
        if (synth) delete_fluid_synth(synth);
        if (settings) delete_fluid_settings(settings);
    }
};

TuneSynth::TuneSynth(int sampleRate, int channels, const std::vector<std::string>& soundFonts, TuneEnded tuneEnded)
    : channels_(channels), sampleRate_(sampleRate), tuneEnded_(std::move(tuneEnded)) {
    if (channels < 1) return;
    auto engine = std::make_unique<Engine>();
    engine->settings = new_fluid_settings();
    if (!engine->settings ||
        fluid_settings_setnum(engine->settings, "synth.sample-rate", sampleRate) != FLUID_OK ||
        fluid_settings_setnum(engine->settings, "synth.gain", kGain) != FLUID_OK)
        return;
    engine->synth = new_fluid_synth(engine->settings);
    if (!engine->synth) return;
    for (const auto& font : soundFonts) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(font, ec)) continue;
        if (fluid_synth_sfload(engine->synth, font.c_str(), 1) != FLUID_FAILED) {
            stereo_.resize(2 * kChunkFrames);
            engine_ = std::move(engine);
            return;
        }
    }
}

TuneSynth::~TuneSynth() = default;

bool TuneSynth::Loaded() const { return engine_ != nullptr; }

void TuneSynth::DropTune() {
    if (engine_->player) delete_fluid_player(engine_->player);
    engine_->player = nullptr;
}

bool TuneSynth::Start(std::string_view tune, std::int64_t lengthMs, std::uint64_t tuneNumber) {
    if (!engine_) return false;
    std::lock_guard lock(mutex_);
    DropTune();
    // Its player would take such a tune and time none of its events: silence.
    if (MidiTimedInFrames(tune)) return false;
    // Nothing of the tune before (its instruments, its controllers, its
    // notes) carries over: the reset releases the notes, which would ring
    // on into the new tune, so they are silenced too.
    fluid_synth_system_reset(engine_->synth);
    fluid_synth_all_sounds_off(engine_->synth, -1);
    // The synthesizer queues such commands until it next renders, and
    // refuses what overflows its queue, with a warning for each: tunes
    // started many times between two blocks of sound (an event that changes
    // the tune over and over) would fill it. A moment of the silence
    // rendered now carries them out.
    fluid_synth_write_s16(engine_->synth, kFlushFrames, stereo_.data(), 0, 2, stereo_.data(), 1, 2);
    paused_ = false;
    // The number and the length go with the tune under the lock: an empty
    // tune's end, reported from the very next block, names this tune.
    rendered_ = 0;
    tuneFrames_ = (std::max<std::int64_t>(lengthMs, 0) * sampleRate_ + 999) / 1000;
    tuneNumber_ = tuneNumber;
    over_ = false;
    // Its player reads a Standard MIDI File only, not one wrapped in RIFF.
    const std::string_view file = StandardMidiFile(tune);
    engine_->player = new_fluid_player(engine_->synth);
    if (!engine_->player || fluid_player_add_mem(engine_->player, file.data(), file.size()) != FLUID_OK ||
        fluid_player_play(engine_->player) != FLUID_OK) {
        DropTune();
        return false;
    }
    return true;
}

void TuneSynth::Pause() {
    std::lock_guard lock(mutex_);
    paused_ = true;
}

void TuneSynth::Resume() {
    std::lock_guard lock(mutex_);
    paused_ = false;
}

void TuneSynth::Halt() {
    if (!engine_) return;
    std::lock_guard lock(mutex_);
    DropTune();
}

void TuneSynth::Render(std::int16_t* out, int frames) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * channels_, std::int16_t{0});
    if (!engine_) return;
    std::lock_guard lock(mutex_);
    // A paused tune is not rendered at all, so its notes and its place in
    // the tune stand still until it resumes.
    if (!engine_->player || paused_) return;
    if (fluid_player_get_status(engine_->player) != FLUID_PLAYER_DONE) RenderInto(out, frames);
    // The tune is over when its length has been rendered, not when the
    // player says so: that comes seconds after its last event.
    rendered_ += frames;
    if (!over_ && rendered_ >= tuneFrames_) {
        over_ = true;
        if (tuneEnded_) tuneEnded_(tuneNumber_);
    }
}

void TuneSynth::RenderInto(std::int16_t* out, int frames) {
    for (int done = 0; done < frames;) {
        const int count = std::min(frames - done, kChunkFrames);
        fluid_synth_write_s16(engine_->synth, count, stereo_.data(), 0, 2, stereo_.data(), 1, 2);
        std::int16_t* frame = out + static_cast<std::ptrdiff_t>(done) * channels_;
        for (int i = 0; i < count; ++i, frame += channels_) {
            const std::int16_t left = stereo_[2 * i];
            const std::int16_t right = stereo_[2 * i + 1];
            if (channels_ == 1) {
                frame[0] = static_cast<std::int16_t>((left + right) / 2);
            } else {
                frame[0] = left;
                frame[1] = right;
            }
        }
        done += count;
    }
}

}  // namespace mv::platform
