#pragma once
#include <memory>

#include <QCoreApplication>

#include "creators/asset_tools_menus.h"
#include "creators/cc_main.h"
#include "creators/misc_creators.h"
#include "creators/reg_vantor.h"
#include "creators/tileset_creator.h"
#include "editor/events/event_creator.h"
#include "editor/map/level_maker.h"
#include "editor/objects/creators_hooks.h"
#include "state/shared_services.h"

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

// Closes the editor and every tool it opened, disconnects the tools and
// empties the content lists in memory.
inline void CloseLevelEditorAndTools(std::unique_ptr<LevelMaker>& editor) {
    if (RegVantor* r = RegVantor::Existing()) delete r;
    delete TilesetCreator::Existing();
    delete CCMain::Existing();
    delete MiscCreators::Existing();
    delete EventCreator::Existing();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    editor.reset();
    AssetTools() = AssetToolHooks{};
    Creators() = CreatorsHooks{};
    Content() = {};
}

}  // namespace mv::test
