/*
 * Makes scratch folders under the system temp folder, records each in a shared list, and removes
 * them all when a namespace-scope object is destroyed at program exit. Generated() builds the
 * program content once into a "program" scratch folder and hands every caller that same result.
 * File resolves stored paths against its root through OutputFolder. FilesUnder lists regular files
 * relative to a folder, sorted, so two folders can be compared with ==.
 */
#include "tests/tools/generated_folder.h"

#include "tools/assetgen/output_folder.h"

#include <unistd.h>

#include <algorithm>

namespace mv::assetgen::testing {

namespace {

std::vector<std::filesystem::path>& ScratchFolders() {
    static std::vector<std::filesystem::path> folders;
    return folders;
}

struct ScratchCleanup {
    ~ScratchCleanup() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of a destructor.
        for (const auto& f : ScratchFolders()) std::filesystem::remove_all(f, ec);
    }
} cleanup;

}  // namespace

std::filesystem::path ScratchFolder(const std::string& name) {
    // The process id in the name keeps runs of the test program apart.
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("mv_assetgen_" + std::to_string(::getpid()) + "_" + name);
    // Clears anything left by an earlier run that had the same id and name.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ScratchFolders().push_back(folder);
    return folder;
}

std::filesystem::path GeneratedFolder::File(const std::string& storedPath) const {
    return OutputFolder(root).Resolve(storedPath);
}

const GeneratedFolder& Generated() {
    // A function-local static, so generation runs once, on the first call.
    static const GeneratedFolder folder = [] {
        GeneratedFolder g;
        g.root = ScratchFolder("program");
        g.report = GenerateProgramContent(g.root);
        return g;
    }();
    return folder;
}

std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry.path(), folder));
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace mv::assetgen::testing
