// Any bytes as a sound-effect file, played the way the game plays effects:
// read once under the size cap, decoded on a silent audio device.
#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/media/audio_output.h"
#include "platform/media/sound_effect_cache.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(22050, MIX_DEFAULT_FORMAT, 2, 1024) != 0) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("mv-fuzz-effect-" + std::to_string(::getpid()) + ".wav");
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    mv::platform::SoundEffectCache effects(
        [](std::string_view bytes) -> void* { return mv::platform::DecodeWav(bytes); },
        [](void* chunk) { Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk)); });
    void* first = effects.Get(file);
    Require(effects.Get(file) == first);  // the second play reads nothing
    Require(effects.FilesRead() <= 1);
    return 0;
}
