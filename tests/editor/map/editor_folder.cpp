/*
 * Gives each editor test its own scratch program folder and maps stored paths, written with
 * backslashes, onto it. SetUp points the program folder at this directory and writes a default
 * tileset with values of 2 at tiles (1, 0) and (0, 1), plus its 96 x 96 picture. The write helpers
 * create any missing parent folders before writing beneath the folder.
 */
#include "tests/editor/map/editor_folder.h"

#include <fstream>

#include <unistd.h>

#include "formats/tileset_file.h"
#include "platform/graphics/bitmap_file.h"
#include "platform/system/program_folder.h"

namespace mv::test {

void EditorFolder::SetUp() {
    // One folder per process: test runs of several checkouts at once must not share it.
    folder_ = std::filesystem::temp_directory_path() /
              ("mv_editor_" + std::to_string(::getpid()) + "_" +
               std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an earlier run of the same test under the same process id left behind.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "tilesets");
    std::filesystem::create_directories(folder_ / "maps");
    std::filesystem::create_directories(folder_ / "images");
    // The code under test now resolves its program folder to this directory.
    platform::SetProgramFolderForTests(folder_);
    TilesetFile tileset = TilesetFile::Blank("default.bmp");
    tileset.setValue(1, 0, 2);
    tileset.setValue(0, 1, 2);
    ASSERT_TRUE(WriteTilesetFile(Under("\\tilesets\\default.mvt"), tileset));
    WritePicture("\\tilesets\\default.bmp", platform::NewPicture(96, 96, platform::Rgb(10, 20, 30)));
}

void EditorFolder::TearDown() { std::filesystem::remove_all(folder_); }

// Example: "\\tilesets\\default.mvt" becomes "tilesets/default.mvt". Leading slashes are stripped
// because joining folder_ with a path that begins at the root would drop folder_ entirely.
std::filesystem::path EditorFolder::Under(const std::string& storedPath) const {
    std::string relative = storedPath;
    for (char& c : relative)
        if (c == '\\') c = '/';
    while (!relative.empty() && relative.front() == '/') relative.erase(0, 1);
    return folder_ / relative;
}

void EditorFolder::WriteFile(const std::string& storedPath, const std::string& bytes) const {
    std::filesystem::create_directories(Under(storedPath).parent_path());
    std::ofstream(Under(storedPath), std::ios::binary) << bytes;
}

void EditorFolder::WritePicture(const std::string& storedPath, const platform::Picture& picture) const {
    std::filesystem::create_directories(Under(storedPath).parent_path());
    // A failed ASSERT here returns only from this helper, not from the calling test.
    ASSERT_TRUE(platform::SaveBitmap(picture, Under(storedPath)));
}

MapEditState EditorFolder::NewState(int width, int height) {
    MapEditState state;
    state.level.TilesetPassability.fill(1);
    state.level.TilesetPassability[1] = 2;
    state.level.TilesetPassability[50] = 2;
    state.level.LevelWidth = GameValue::Number(width);
    state.level.LevelHeight = GameValue::Number(height);
    state.level.ClearLevel(1);
    return state;
}

// Example: Tile(1, 0) gives "24|0", the text the window tests expect in a painted cell, and
// Tile(2, 3) gives "48|72".
std::string EditorFolder::Tile(int c, int r) { return std::to_string(24 * c) + "|" + std::to_string(24 * r); }

}  // namespace mv::test
