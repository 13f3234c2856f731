#include "platform/media/sound_effects.h"

#include <exception>

#include "platform/media/audio_output.h"
#include "platform/media/sound_effect_cache.h"

namespace mv::platform {

Mix_Chunk* DecodeWav(std::string_view bytes) {
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!source) return nullptr;
    // Closed here: the decoder leaves it open on some of its failures.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(source, 0);
    SDL_RWclose(source);
    return chunk;
}

Outcome PlayWav(const std::filesystem::path& file) {
    try {
        if (!audio::Available()) return Outcome::Success();
        auto* chunk = static_cast<Mix_Chunk*>(audio::SoundEffects().Get(file));
        if (!chunk) return Outcome::Success();  // nothing is heard
        int channel = Mix_PlayChannel(-1, chunk, 0);
        if (channel < 0) {
            // Every channel busy: make room for more sounds at once.
            Mix_AllocateChannels(Mix_AllocateChannels(-1) + 8);
            channel = Mix_PlayChannel(-1, chunk, 0);
        }
        return Outcome::Success();
    } catch (const std::exception& fault) {
        return Outcome::Failure(fault.what());
    }
}

}  // namespace mv::platform
