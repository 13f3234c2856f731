#pragma once
// Everything the program folder ships: pictures, tunes, sounds, list files,
// the default tileset and the starter adventure.
#include <filesystem>
#include <string>
#include <vector>

namespace mv::assetgen {

struct ContentReport {
    int filesWritten = 0;
    std::vector<std::string> failures;  // what could not be written, and why
};

ContentReport GenerateProgramContent(const std::filesystem::path& programFolder);

}  // namespace mv::assetgen
