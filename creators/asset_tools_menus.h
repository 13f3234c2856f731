#pragma once
// The level editor's entries for the asset tools: "Create/Edit Tileset",
// "Create Vantor" and "Edit Existing Vantor".

namespace mv {

class LevelMaker;
class Main;

// Connects the editor's entries to the tileset creator and the vantor
// registration window (once per editor).
void ConnectAssetToolMenus(LevelMaker& editor);

// Connects them whenever the game opens the level editor.
void ConnectAssetTools(Main& game);

}  // namespace mv
