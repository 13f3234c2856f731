#pragma once
#include <filesystem>

#include "platform/system/outcome.h"

namespace mv::platform {

// Starts playing a WAV file and returns at once; several sounds may play
// together. A missing or unplayable file is not a failure: nothing is heard.
// Only an unexpected fault of the audio layer itself gives a failure.
Outcome PlayWav(const std::filesystem::path& file);

}  // namespace mv::platform
