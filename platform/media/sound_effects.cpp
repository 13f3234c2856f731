#include "platform/media/sound_effects.h"

#include <exception>
#include <system_error>

#include "platform/media/audio_output.h"

namespace mv::platform {

Outcome PlayWav(const std::filesystem::path& file) {
    try {
        if (!audio::Available()) return Outcome::Success();
        audio::FreeFinishedChunks();
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) return Outcome::Success();  // nothing is heard
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        if (!chunk) return Outcome::Success();
        int channel = Mix_PlayChannel(-1, chunk, 0);
        if (channel < 0) {
            // Every channel busy: make room for more sounds at once.
            Mix_AllocateChannels(Mix_AllocateChannels(-1) + 8);
            channel = Mix_PlayChannel(-1, chunk, 0);
        }
        if (channel < 0) {
            Mix_FreeChunk(chunk);
            return Outcome::Success();
        }
        audio::KeepChunkWhilePlaying(channel, chunk);
        return Outcome::Success();
    } catch (const std::exception& fault) {
        return Outcome::Failure(fault.what());
    }
}

}  // namespace mv::platform
