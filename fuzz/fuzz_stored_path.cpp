// Any record text as a stored path, resolved under a small program folder
// holding a link that leads out of it: whatever is found lies inside.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/system/program_folder.h"
#include "platform/system/stored_path.h"

namespace fs = std::filesystem;

namespace {

// Builds the test tree once per process, since it is a function-local static: a program folder
// holding Maps/Town.mvm, a file link Maps/link.mvm to a file outside, and a folder link "out" to
// the outside folder. It registers the program folder before returning, so it must run before any
// path is resolved.
const fs::path& Folder() {
    static const fs::path folder = [] {
        const fs::path base = fs::temp_directory_path() / ("mv-fuzz-paths-" + std::to_string(::getpid()));
        fs::remove_all(base);
        fs::create_directories(base / "program" / "Maps");
        fs::create_directories(base / "outside");
        std::ofstream(base / "program" / "Maps" / "Town.mvm") << "x";
        std::ofstream(base / "outside" / "secret.mvm") << "x";
        std::error_code ec;
        // Failures to make a link go into ec and are ignored, so without link support the run goes
        // on with the plain files alone.
        fs::create_symlink(base / "outside" / "secret.mvm", base / "program" / "Maps" / "link.mvm", ec);
        fs::create_symlink(base / "outside", base / "program" / "out", ec);
        mv::platform::SetProgramFolderForTests(base / "program");
        // The canonical form resolves links in the temporary folder itself, so Inside compares
        // real paths with real paths.
        return fs::canonical(base / "program");
    }();
    return folder;
}

// True only when the real path starts with every element of folder and has at least one more.
// Example: folder /t/program gives true for /t/program/Maps/Town.mvm, false for /t/program itself,
// and false for /t/outside/secret.mvm at its second element.
bool Inside(const fs::path& path, const fs::path& folder) {
    std::error_code ec;
    // Links in the existing part are followed, so a path through link.mvm or out/ ends outside and
    // fails the check.
    const fs::path real = fs::weakly_canonical(path, ec);
    if (ec) return false;
    auto r = real.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++r)
        if (r == real.end() || *r != *f) return false;
    return r != real.end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& folder = Folder();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto found = mv::platform::ResolveStoredPath(text)) Require(Inside(*found, folder));
    if (const auto found = mv::platform::ResolveProgramPathText(text)) Require(Inside(*found, folder));
    if (const auto stored = mv::platform::ToStoredPath(mv::platform::FullPathFromText(text))) {
        Require(!stored->empty() && (*stored)[0] == '\\');
    }
    return 0;
}
