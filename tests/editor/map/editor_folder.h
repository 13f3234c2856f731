#pragma once
// A scratch program folder for the level editor's tests: a default tileset
// whose tiles (1, 0) and (0, 1) are impassable, its picture, and the marker
// picture. Data files are written with the formats/ writers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/map/map_edit_state.h"
#include "platform/graphics/picture.h"

namespace mv::test {

class EditorFolder : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path Under(const std::string& storedPath) const;
    void WriteFile(const std::string& storedPath, const std::string& bytes) const;
    void WritePicture(const std::string& storedPath, const platform::Picture& picture) const;

    // A state holding a new 18 x 17 level of the default tileset.
    static MapEditState NewState(int width = 18, int height = 17);
    // The tile cell text of tileset tile (c, r).
    static std::string Tile(int c, int r);

    std::filesystem::path folder_;
};

}  // namespace mv::test
