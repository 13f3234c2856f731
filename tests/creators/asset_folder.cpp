/*
 * Provides a per-test scratch program folder for the asset tools' tests and routes every dialog to
 * a scripted set, whose complaints become test failures. Stored backslash paths map to files under
 * that folder, so tests can write, read and save pictures by the paths the game stores. SetUp must
 * run first, since every helper joins onto folder_. LayerSheet builds character sheets whose frame
 * cells hold one coloured block and whose mask cells hold its negative.
 */
#include "tests/creators/asset_folder.h"

#include <fstream>
#include <sstream>

#include <unistd.h>

#include "formats/character_sheet.h"
#include "platform/graphics/bitmap_file.h"
#include "platform/system/program_folder.h"

namespace mv::test {

void AssetFolder::SetUp() {
    // The folder name joins the process id and the test name, so parallel processes and successive
    // tests never share a folder.
    folder_ = std::filesystem::temp_directory_path() /
              ("mv_assets_" + std::to_string(::getpid()) + "_" +
               std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clearing first removes anything left by an earlier run that stopped before TearDown.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "tilesets");
    platform::SetProgramFolderForTests(folder_);
    dialogs_ = std::make_unique<platform::ScriptedDialogs>();
    // An unexpected or unanswered dialog is reported as a non-fatal failure rather than blocking.
    platform::ScriptedDialogs::SetFailureHook([](const std::string& what) { ADD_FAILURE() << what; });
    platform::SetDialogs(dialogs_.get());
}

void AssetFolder::TearDown() {
    // The dialogs are unplugged before they are destroyed, so no call can reach a freed object.
    platform::SetDialogs(nullptr);
    dialogs_.reset();
    // Owner rights are restored on the folder itself so remove_all can delete it after a test has
    // changed permissions.
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    std::filesystem::remove_all(folder_);
}

// For example, "\images\x.bmp" becomes folder_/images/x.bmp. Leading slashes are stripped because
// joining an absolute path would replace folder_ entirely.
std::filesystem::path AssetFolder::Under(const std::string& storedPath) const {
    std::string relative = storedPath;
    for (char& c : relative)
        if (c == '\\') c = '/';
    while (!relative.empty() && relative.front() == '/') relative.erase(0, 1);
    return folder_ / relative;
}

void AssetFolder::WriteFile(const std::string& storedPath, const std::string& bytes) const {
    const auto path = Under(storedPath);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

void AssetFolder::WritePicture(const std::string& storedPath, const platform::Picture& picture) const {
    const auto path = Under(storedPath);
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(platform::SaveBitmap(picture, path));
}

std::string AssetFolder::ReadBytes(const std::string& storedPath) const {
    std::ifstream in(Under(storedPath), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// For each direction and step, the frame cell gets color inside the block and black elsewhere, and
// the mask cell gets black inside and white outside. A zero w or h gives all-black frames with
// all-white masks.
platform::Picture LayerSheet(platform::Color color, int x, int y, int w, int h) {
    platform::Picture sheet = platform::NewPicture(kSheetWidth, kSheetHeight, platform::Rgb(0, 0, 0));
    for (int d = 0; d < kSheetDirections; ++d) {
        for (int s = 0; s < kSheetSteps; ++s) {
            const SheetCell frame = *SheetFrameCell(d, s);
            const SheetCell mask = *SheetMaskCell(d, s);
            for (int py = 0; py < kSheetFrameHeight; ++py) {
                for (int px = 0; px < kSheetFrameWidth; ++px) {
                    const bool inside = px >= x && px < x + w && py >= y && py < y + h;
                    platform::SetPixel(sheet, frame.x + px, frame.y + py, inside ? color : platform::Rgb(0, 0, 0));
                    platform::SetPixel(sheet, mask.x + px, mask.y + py,
                                       inside ? platform::Rgb(0, 0, 0) : platform::Rgb(255, 255, 255));
                }
            }
        }
    }
    return sheet;
}

}  // namespace mv::test
