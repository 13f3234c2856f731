#pragma once
// A scratch program folder for the asset tools' tests, with scripted
// dialogs. Pictures are written with the bitmap writer.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/graphics/picture.h"
#include "platform/ui/scripted_dialogs.h"

namespace mv::test {

class AssetFolder : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path Under(const std::string& storedPath) const;
    void WriteFile(const std::string& storedPath, const std::string& bytes) const;
    void WritePicture(const std::string& storedPath, const platform::Picture& picture) const;
    std::string ReadBytes(const std::string& storedPath) const;

    std::filesystem::path folder_;
    std::unique_ptr<platform::ScriptedDialogs> dialogs_;
};

// A 144 x 192 character sheet, black, with one opaque `w` x `h` block of
// `color` at (x, y) of every frame cell and the matching negative.
platform::Picture LayerSheet(platform::Color color, int x, int y, int w, int h);

}  // namespace mv::test
