#pragma once
// The level editor's entries for the asset tools: "Create/Edit Tileset",
// "Create Vantor", "Edit Existing Vantor" and "NPC Creator".

namespace mv {

// Registers the asset tools' openers with the level editor's menus.
void ConnectAssetTools();

}  // namespace mv
