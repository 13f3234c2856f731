#pragma once
#include <filesystem>

namespace mv::platform {

// The folder that holds the running executable: every stored path is
// relative to it. Found from the executable's own location; nothing from the
// command line or the environment is read.
std::filesystem::path ProgramFolder();

// Tests point the program folder at a scratch folder of their own.
void SetProgramFolderForTests(const std::filesystem::path& folder);

}  // namespace mv::platform
