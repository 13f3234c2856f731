/*
 * Holds the helpers for the creators' tests. They map a stored path under a folder, make the four
 * list folders, and read a file with a "<missing>" placeholder. ListFolder gives each test a fresh
 * folder named after the test, makes it the program folder, and deletes it afterwards.
 */
#include "tests/creators/list_folder.h"

#include "formats/record_line.h"
#include "platform/system/program_folder.h"

namespace mv::test {

// Leading slashes are removed so the result joins under folder instead of replacing it.
std::filesystem::path UnderFolder(const std::filesystem::path& folder, const std::string& storedPath) {
    std::string relative = storedPath;
    for (char& c : relative)
        if (c == '\\') c = '/';
    while (!relative.empty() && relative.front() == '/') relative.erase(0, 1);
    return folder / relative;
}

void MakeListFolders(const std::filesystem::path& folder) {
    for (const char* f : {"config/equip lists", "config/skill lists", "config/enemy lists", "config/item lists"})
        std::filesystem::create_directories(folder / f);
}

std::string FileBytes(const std::filesystem::path& file) { return ReadFileBytes(file).value_or("<missing>"); }

void ListFolder::SetUp() {
    // The name carries only the test name, with no process id.
    folder_ = std::filesystem::temp_directory_path() /
              (std::string("mv_creators_") + testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    MakeListFolders(folder_);
    platform::SetProgramFolderForTests(folder_);
}

void ListFolder::TearDown() { std::filesystem::remove_all(folder_); }

}  // namespace mv::test
