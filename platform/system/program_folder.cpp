/*
 * Gives the running executable's folder, read once from the /proc/self/exe link and then cached; a
 * folder set for tests wins on every later call.
 */
#include "platform/system/program_folder.h"

#include <optional>
#include <system_error>

namespace mv::platform {
namespace {
std::optional<std::filesystem::path>& Override() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}
}  // namespace

std::filesystem::path ProgramFolder() {
    if (Override()) return *Override();
    static const std::filesystem::path folder = [] {
        std::error_code ec;
        auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        // An unreadable link falls back to the working folder at the first call.
        if (ec) return std::filesystem::current_path();
        return exe.parent_path();
    }();
    return folder;
}

void SetProgramFolderForTests(const std::filesystem::path& folder) { Override() = folder; }

}  // namespace mv::platform
