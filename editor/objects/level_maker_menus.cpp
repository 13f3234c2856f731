// The Tools, vantor and help menus: windows opened from the editor, and
// Pixwright started beside it.
#include <QGroupBox>
#include <QWidget>

#include "editor/map/level_maker.h"
#include "editor/objects/creators_hooks.h"
#include "editor/objects/enemy_list_read.h"
#include "editor/objects/object_tools.h"
#include "editor/objects/tool_window_text.h"
#include "formats/content_list_file.h"
#include "platform/system/process.h"
#include "platform/system/stored_path.h"
#include "platform/ui/dialogs.h"
#include "state/about_window.h"
#include "state/help_window.h"

namespace mv {

namespace {

constexpr const char* kPixwright = "\\images\\Pixwright";

// The tools live above the editor and are connected by the program at start;
// an editor run without them (as some tests make it) says so instead.
void NotConnected(const char* window) {
    Say(ObjectNotice::Of(std::string("The ") + window + " is not available here."));
}

}  // namespace

void LevelMaker::mnuMapTilesCreate_Click() {
    if (const auto& open = AssetTools().tilesetCreator) open(*this);
    else NotConnected("tileset creator");
}

void LevelMaker::mnuFileCreateVantor_Click() {
    if (const auto& open = AssetTools().createVantor) open();
    else NotConnected("vantor registration window");
}

void LevelMaker::mnuFileEditVantor_Click() {
    if (const auto& open = AssetTools().editVantor) open();
    else NotConnected("vantor registration window");
}

void LevelMaker::mnuToolsNPC_Click() {
    if (const auto& open = AssetTools().npcCreator) open();
    else NotConnected("NPC picture creator");
}

namespace {

// A page of the creators window: closes the window when it shows (on any
// page), opens the page only while no other tool is open.
void TogglePage(LevelMaker& editor, CreatorsPage page, const char* name) {
    CreatorsHooks& creators = Creators();
    QWidget* window = creators.window ? creators.window() : nullptr;
    if (!window || !creators.openPage) {
        NotConnected(name);
        return;
    }
    if (window->isVisible()) {
        editor.setting = false;
        window->hide();
        return;
    }
    if (editor.RefusedForOpenTool()) return;
    if (!creators.openPage(page)) NotConnected(name);
}

}  // namespace

void LevelMaker::mnuToolsMiscCreator_Click() { TogglePage(*this, CreatorsPage::Equipment, "Equipment Creator"); }
void LevelMaker::mnuToolsSpellCreator_Click() { TogglePage(*this, CreatorsPage::Skills, "Skill Creator"); }
void LevelMaker::mnuToolsItemCreator_Click() { TogglePage(*this, CreatorsPage::Items, "Item Creator"); }
void LevelMaker::mnuEditNPCs_Click() { TogglePage(*this, CreatorsPage::NPCs, "NPC editor"); }

void LevelMaker::mnuToolsEnCreator_Click() {
    // The enemy list is read afresh, whatever tool is open; a missing file
    // is made anew once from the list held, one that cannot be read is
    // reported and kept, and the page opens only on a list read.
    const EnemyListFileRead read = ReadCurrentEnemyList();
    if (read.failed) {
        SayFailure("The enemy list could not be read!", read.error);
        return;
    }
    if (const auto& open = Creators().openEnemyList) open(read.text, read.held);
    else NotConnected("Enemy Creator");
}

void LevelMaker::mnuToolsPixwright_Click() {
    const std::optional<std::filesystem::path> program = platform::ResolveStoredPath(kPixwright);
    const platform::Outcome started =
        program ? platform::StartProgram(*program) : platform::Outcome::Failure("The path leaves the program folder.");
    if (!started) SayFailure("Pixwright could not be started! It should be at \\images\\Pixwright.", started.error);
}

QWidget* LevelMaker::CreatorsWindow() const {
    const auto& loaded = Creators().loadedWindow;
    return loaded ? loaded() : nullptr;
}

QWidget* LevelMaker::TilesetCreatorWindow() const {
    const auto& loaded = AssetTools().tilesetWindow;
    return loaded ? loaded() : nullptr;
}

void LevelMaker::mnuHelpGeneral_Click() { Help::Get().show(); }
void LevelMaker::mnuHelpAbout_Click() { About::Get().show(); }

}  // namespace mv
