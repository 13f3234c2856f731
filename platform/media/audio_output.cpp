#include "platform/media/audio_output.h"

#include <SDL.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <memory>

#include "platform/system/clock.h"

namespace mv::platform::audio {
namespace {

// The General MIDI sound fonts the system may provide, best first.
constexpr const char* kSoundFonts[] = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
};

std::atomic<unsigned long long> musicGeneration{0};

struct Device {
    bool open = false;
    std::function<void(unsigned long long)> musicFinished;
    std::unique_ptr<SoundEffectCache> effects = std::make_unique<SoundEffectCache>(
        [](std::string_view bytes) -> void* { return DecodeWav(bytes); },
        [](void* chunk) { Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk)); });

    Device() { open = Open(); }

    ~Device() {
        if (!open) return;
        Mix_HookMusicFinished(nullptr);
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        effects.reset();  // the chunks go before the device
        Mix_CloseAudio();
        Mix_Quit();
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
        for (const char* font : kSoundFonts) {
            std::error_code ec;
            if (std::filesystem::exists(font, ec)) {
                Mix_SetSoundFonts(font);
                break;
            }
        }
        Mix_Init(MIX_INIT_MID);
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Mix_AllocateChannels(16);
        Mix_HookMusicFinished([] {
            // On the audio thread: only hand the news to the main thread.
            const auto generation = musicGeneration.load();
            PostToMainThread([generation] {
                if (auto& handler = TheDevice().musicFinished) handler(generation);
            });
        });
        return true;
    }

    static Device& TheDevice() {
        static Device device;
        return device;
    }
};

}  // namespace

bool Available() { return Device::TheDevice().open; }

void SetMusicFinishedHandler(std::function<void(unsigned long long)> handler) {
    Device::TheDevice().musicFinished = std::move(handler);
}

unsigned long long NextMusicGeneration() { return ++musicGeneration; }

SoundEffectCache& SoundEffects() { return *Device::TheDevice().effects; }

}  // namespace mv::platform::audio
