/*
 * Checks that the level editor's menu entries for the tileset creator, the vantor registration and
 * the NPC creator each open their tool. Before the editor is built, the fixture connects the asset
 * tool hooks and writes a blank sheet for every NPC part's empty and default picture. TearDown
 * hides or unloads any tool still open and resets the hooks before the base fixture tears down.
 */
#include <gtest/gtest.h>

#include "creators/asset_tools_menus.h"
#include "creators/cc_main.h"
#include "creators/reg_vantor.h"
#include "creators/tileset_creator.h"
#include "editor/map/level_maker.h"
#include "editor/objects/creators_hooks.h"
#include "editor/objects/object_tools.h"
#include "creators/npc_figure.h"
#include "platform/graphics/bitmap_file.h"
#include "tests/creators/asset_folder.h"
#include "tests/state/game_fixture.h"

namespace mv {
namespace {

// The level editor's asset tool entries open the tools themselves; the
// scripted dialogs fail the test if a stand-in notice shows instead.
class AssetToolMenus : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ConnectAssetTools();
        // The NPC creator starts from its default and empty layer pictures.
        for (std::size_t i = 0; i < kNpcPartCount; ++i) {
            for (const char* stored : {kNpcEmptyPictures[i], kNpcDefaultPictures[i]}) {
                // Dropping the first character removes the leading backslash, and the remaining
                // backslashes become slashes.
                std::string rel = std::string(stored).substr(1);
                for (char& c : rel)
                    if (c == '\\') c = '/';
                std::filesystem::create_directories((folder_ / rel).parent_path());
                // A zero-sized block gives all-black frames with all-white masks.
                ASSERT_TRUE(platform::SaveBitmap(test::LayerSheet(platform::Rgb(0, 0, 0), 0, 0, 0, 0), folder_ / rel));
            }
        }
        editor_ = std::make_unique<LevelMaker>();
    }
    void TearDown() override {
        if (TilesetCreator* t = TilesetCreator::Existing()) t->hide();
        if (RegVantor* r = RegVantor::Existing()) r->Unload();
        if (CCMain* c = CCMain::Existing()) c->hide();
        editor_.reset();
        // The hooks are reset so later tests do not reach tools connected here.
        AssetTools() = AssetToolHooks{};
        GameFixture::TearDown();
    }
    std::unique_ptr<LevelMaker> editor_;
};

TEST_F(AssetToolMenus, EachEntryOpensItsToolOnce) {
    editor_->mnuMapTilesCreate->trigger();
    ASSERT_NE(TilesetCreator::Existing(), nullptr);
    EXPECT_TRUE(TilesetCreator::Existing()->isVisible());
    // The entry toggles the tool, so a second trigger hides it and leaves the editor's setting
    // false.
    editor_->mnuMapTilesCreate->trigger();  // the same entry hides it again
    EXPECT_FALSE(TilesetCreator::Existing()->isVisible());
    EXPECT_FALSE(editor_->setting);

    editor_->mnuFileCreateVantor->trigger();
    ASSERT_NE(RegVantor::Existing(), nullptr);
    EXPECT_TRUE(RegVantor::Existing()->isVisible());
    // The vantor window is closed before the NPC entry is tried.
    RegVantor::Existing()->Unload();

    editor_->tools.mnuToolsNPC->trigger();
    ASSERT_NE(CCMain::Existing(), nullptr);
    EXPECT_TRUE(CCMain::Existing()->isVisible());
}

}  // namespace
}  // namespace mv
