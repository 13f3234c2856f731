#pragma once
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "platform/system/program_folder.h"

namespace mv::test {

// A fresh folder under the system's temporary folder, removed afterwards;
// optionally made the program folder for the test.
class ScratchFolder {
public:
    explicit ScratchFolder(bool asProgramFolder = true) {
        std::random_device seed;
        path_ = std::filesystem::temp_directory_path() / ("mv-test-" + std::to_string(seed()) + "-" +
                                                        std::to_string(seed()));
        std::filesystem::create_directories(path_);
        if (asProgramFolder) platform::SetProgramFolderForTests(path_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Writes a file (relative path, "/"-separated, UTF-8) with the given bytes.
    std::filesystem::path Write(const std::string& relative, std::string_view bytes = {}) const {
        const auto full = path_ / relative;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return full;
    }

    std::filesystem::path MakeFolder(const std::string& relative) const {
        std::filesystem::create_directories(path_ / relative);
        return path_ / relative;
    }

private:
    std::filesystem::path path_;
};

}  // namespace mv::test
