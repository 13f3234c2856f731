#include "platform/media/audio_output.h"

#include <SDL.h>

#include <cstring>
#include <exception>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/system/clock.h"

namespace mv::platform::audio {
namespace {

// The General MIDI sound fonts the system may provide, best first.
const std::vector<std::string> kSoundFonts = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
};

// Main thread only.
std::uint64_t musicGeneration = 0;

// SDL_mixer's music hook, on the audio thread: the tune is the music stream.
void MixTunes(void* data, Uint8* stream, int bytes) {
    auto* synth = static_cast<TuneSynth*>(data);
    const int frameBytes = static_cast<int>(sizeof(std::int16_t)) * synth->Channels();
    synth->Render(reinterpret_cast<std::int16_t*>(stream), bytes / frameBytes);
}

struct Device {
    bool open = false;
    std::function<void(std::uint64_t)> musicFinished;
    std::unique_ptr<SoundEffectCache> effects = std::make_unique<SoundEffectCache>(
        [](std::string_view bytes) -> void* { return DecodeWav(bytes); },
        [](void* chunk) { Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk)); });
    // The synthesizer, loading on a worker thread from the device's opening
    // until the first tune asks for it; then `tunes` (null without a sound
    // font).
    std::future<std::unique_ptr<TuneSynth>> loading;
    std::unique_ptr<TuneSynth> tunes;

    Device() {
        open = Open();
        if (open) StartLoadingTunes();
    }

    ~Device() {
        if (!open) return;
        Mix_HookMusic(nullptr, nullptr);  // the audio thread lets go of the synthesizer
        Mix_HaltChannel(-1);
        effects.reset();  // the chunks go before the device
        Mix_CloseAudio();
        if (loading.valid()) loading.wait();
        tunes.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    static bool Open() {
        if (VirtualClockActive()) return false;
        // The program, not SDL, decides what Ctrl+C does.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        const char* driver = SDL_GetCurrentAudioDriver();
        if (!driver || std::strcmp(driver, "dummy") == 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Mix_AllocateChannels(16);
        return true;
    }

    // Loading the sound font takes a good part of a second: it runs beside
    // the windows' start-up instead of before it.
    void StartLoadingTunes() {
        int rate = 0;
        int channels = 0;
        Uint16 format = 0;
        // The synthesizer writes 16-bit samples; the device may have changed
        // its rate and channels, never its sample format.
        if (!Mix_QuerySpec(&rate, &format, &channels) || format != AUDIO_S16SYS) return;
        loading = std::async(std::launch::async, [rate, channels]() -> std::unique_ptr<TuneSynth> {
            try {
                auto synth = std::make_unique<TuneSynth>(rate, channels, kSoundFonts, [](std::uint64_t generation) {
                    // On the audio thread: only hand the news to the main thread.
                    PostToMainThread([generation] {
                        if (auto& handler = TheDevice().musicFinished) handler(generation);
                    });
                });
                if (synth->Loaded()) return synth;
            } catch (const std::exception&) {
            }
            return nullptr;
        });
    }

    TuneSynth* Tunes() {
        if (loading.valid()) {
            tunes = loading.get();
            if (tunes) Mix_HookMusic(MixTunes, tunes.get());
        }
        return tunes.get();
    }

    static Device& TheDevice() {
        static Device device;
        return device;
    }
};

}  // namespace

bool Available() { return Device::TheDevice().open; }

TuneSynth* Tunes() { return Device::TheDevice().Tunes(); }

void SetMusicFinishedHandler(std::function<void(std::uint64_t)> handler) {
    Device::TheDevice().musicFinished = std::move(handler);
}

std::uint64_t NextMusicGeneration() { return ++musicGeneration; }

SoundEffectCache& SoundEffects() { return *Device::TheDevice().effects; }

}  // namespace mv::platform::audio
