/*
 * Fills the level editor's asset-tool hooks: each menu entry's callback opens or toggles one
 * creator window, and tilesetWindow returns the existing tileset window, if any, as a plain
 * widget.
 */
#include "creators/asset_tools_menus.h"

#include "creators/cc_main.h"
#include "creators/reg_vantor.h"
#include "creators/tileset_creator.h"
#include "editor/objects/creators_hooks.h"

namespace mv {

void ConnectAssetTools() {
    AssetToolHooks& hooks = AssetTools();
    hooks.tilesetCreator = [](LevelMaker& editor) { TilesetCreator::ToggleFromEditor(editor); };
    hooks.createVantor = [] { RegVantor::Open(); };
    hooks.editVantor = [] { RegVantor::EditExisting(); };
    hooks.npcCreator = [] { CCMain::Open(); };
    hooks.tilesetWindow = [] { return static_cast<QWidget*>(TilesetCreator::Existing()); };
}

}  // namespace mv
