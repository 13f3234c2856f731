#pragma once
#include <filesystem>
#include <string_view>

#include "platform/system/outcome.h"

namespace mv::platform {

// Starts playing a WAV file and returns at once; several sounds may play
// together. A missing or unplayable file is not a failure: nothing is heard.
// Only an unexpected fault of the audio layer itself gives a failure. Each
// file is read and decoded once and kept (a file over the size cap of
// sound_effect_cache.h is not read at all).
Outcome PlayWav(const std::filesystem::path& file);

}  // namespace mv::platform
