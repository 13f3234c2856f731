#pragma once
// How the level editor's Tools menu reaches the creators window, which is
// built above the editor: the creators window registers its page opener
// here when it is connected. Until a page is registered, its menu entry is a
// stand-in that says the page is not there yet.
#include <functional>

class QWidget;

namespace mv {

class LevelMaker;

enum class CreatorsPage { Equipment, Skills, Items };

struct CreatorsHooks {
    std::function<QWidget*()> window;                   // the creators window
    std::function<bool(CreatorsPage)> openPage;         // false: no such page yet
};

CreatorsHooks& Creators();

// The asset tools (tileset creator, vantor registration, NPC picture
// creator) are built above the editor too and register their openers here.
// An entry with no opener registered is a stand-in.
struct AssetToolHooks {
    std::function<void(LevelMaker&)> tilesetCreator;   // "Create/Edit Tileset"
    std::function<void()> createVantor;                // "Create Vantor"
    std::function<void()> editVantor;                  // "Edit Existing Vantor"
    std::function<void()> npcCreator;                  // "NPC Creator"
};

AssetToolHooks& AssetTools();

}  // namespace mv
