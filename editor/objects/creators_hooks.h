#pragma once
// How the level editor's Tools menu reaches the creators window, which is
// built above the editor: the creators window registers its page opener
// here when it is connected. An entry whose opener is not registered (an
// editor run without the creators) only says that the tool is not available.
#include <functional>
#include <string>
#include <vector>

#include "formats/content_list_file.h"
#include "state/held_file.h"

class QWidget;

namespace mv {

class LevelMaker;

enum class CreatorsPage { Equipment, Skills, Items, NPCs };

struct CreatorsHooks {
    std::function<QWidget*()> window;                   // the creators window
    std::function<QWidget*()> loadedWindow;             // the same, or null before it is loaded
    std::function<bool(CreatorsPage)> openPage;         // false: the page did not open
    // The creators' current list file of a kind ("\config\..."; empty: the default).
    std::function<std::string(ContentListKind)> listPath;
    // The pile chooser's lines as the lists were last read.
    std::function<std::vector<std::string>()> pileChoices;
    // Reads one list again (0 equipment, 1 skills, 2 enemies, 3 items).
    std::function<void(int)> updateLists;
    // The map click in NPC mode: the NPC page shows the picked cell.
    std::function<void()> npcLocationPicked;
    // The level's NPCs were replaced (new level, map load): the NPC list follows.
    std::function<void()> levelNPCsChanged;
    // The level was cleared (the editor's load, New Map, Load Map): the
    // enemy creator page returns to its empty state.
    std::function<void()> levelCleared;
    // The enemy list page opened on the list just read from the current
    // enemy list file (`read`: that file, as it was read).
    std::function<void(const std::string&, const HeldFile&)> openEnemyList;
};

// The current list file of a kind: the creators' when they are connected,
// otherwise the kind's default file.
std::string CurrentListFile(ContentListKind kind);
// That file's text, read afresh; empty when it cannot be read.
std::string CurrentListText(ContentListKind kind);

CreatorsHooks& Creators();

// The asset tools (tileset creator, vantor registration, NPC picture
// creator) are built above the editor too and register their openers here.
// An entry with no opener registered only says the tool is not available.
struct AssetToolHooks {
    std::function<void(LevelMaker&)> tilesetCreator;   // "Create/Edit Tileset"
    std::function<void()> createVantor;                // "Create Vantor"
    std::function<void()> editVantor;                  // "Edit Existing Vantor"
    std::function<void()> npcCreator;                  // "NPC Creator"
    std::function<QWidget*()> tilesetWindow;           // the tileset creator, or null before it is loaded
};

AssetToolHooks& AssetTools();

}  // namespace mv
