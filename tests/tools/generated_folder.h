#pragma once
// One generated program folder shared by the checks of a test run, made in a
// scratch folder of its own.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/assetgen/program_content.h"

namespace mv::assetgen::testing {

struct GeneratedFolder {
    std::filesystem::path root;
    ContentReport report;

    // The file a stored path names ("\images\night1.bmp").
    std::filesystem::path File(const std::string& storedPath) const;
};

// Generated once, on first use.
const GeneratedFolder& Generated();

// A fresh scratch folder that is removed again at exit.
std::filesystem::path ScratchFolder(const std::string& name);

// Every regular file under `folder`, as paths relative to it, sorted.
std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& folder);

}  // namespace mv::assetgen::testing
