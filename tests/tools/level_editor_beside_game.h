#pragma once
#include <memory>

#include "creators/asset_tools_menus.h"
#include "creators/misc_creators.h"
#include "editor/map/level_maker.h"

namespace mv::test {

// A level editor opened beside the game window, with every tool it calls
// (creators, tileset and picture tools) connected; ending it ends nothing.
inline std::unique_ptr<LevelMaker> LevelEditorBeside(Main& game) {
    ConnectLevelEditor(game);
    ConnectCreators(game);
    ConnectAssetTools();
    auto editor = std::make_unique<LevelMaker>();
    editor->game = &game;
    editor->EndProgram = [] {};
    return editor;
}

}  // namespace mv::test
