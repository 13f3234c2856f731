#pragma once
// Inside the platform layer only: the one audio device that music and sound
// effects share.
#include <SDL_mixer.h>

#include <cstdint>
#include <functional>

#include "platform/media/sound_effect_cache.h"
#include "platform/media/tune_synth.h"

namespace mv::platform {

// A WAV file's bytes as a sound chunk, or nullptr when they are none. Needs an
// open device.
Mix_Chunk* DecodeWav(std::string_view bytes);

}  // namespace mv::platform

namespace mv::platform::audio {

// Opens the device on first use. False when the program is silent: the
// virtual clock is in use, the audio driver is "dummy", or the device cannot
// be opened. The answer never changes afterwards.
bool Available();

// The synthesizer that plays tunes as the music stream, its sound font loaded
// once per program run: the load begins on a worker thread when the device
// opens, and the first call waits for it to finish. Null without a device or
// when no General MIDI sound font could be loaded. Main thread only.
TuneSynth* Tunes();

// Called on the main thread when the music stream ends by itself (the news is
// posted from the audio thread), with the generation of the tune that ended.
void SetMusicFinishedHandler(std::function<void(std::uint64_t generation)> handler);
// Each tune is started under a generation of its own, which its finish
// carries, so that a finish reported for an older tune is recognised and
// ignored. Main thread only.
std::uint64_t NextMusicGeneration();

// The sound effects played so far, each decoded once; freed when the device
// closes.
SoundEffectCache& SoundEffects();

}  // namespace mv::platform::audio
