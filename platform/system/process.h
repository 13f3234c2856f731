#pragma once
#include <filesystem>

#include "platform/system/outcome.h"

namespace mv::platform {

// Starts another program and returns at once: no shell, no arguments, no
// waiting, the new program in its own folder. A missing or non-executable
// file gives a failure with the system's text.
Outcome StartProgram(const std::filesystem::path& executable);

}  // namespace mv::platform
