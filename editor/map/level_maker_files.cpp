// The map file commands: Save, Save As, the writer saveg, and Load Map.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollBar>

#include "editor/map/level_maker.h"
#include "editor/map/level_map_file.h"
#include "editor/map/level_size.h"
#include "editor/objects/creators_hooks.h"
#include "formats/record_line.h"
#include "platform/system/stored_path.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/dialogs.h"
#include "state/game_state.h"

namespace mv {

namespace {

constexpr const char* kMapFilter = "Morvane Maps (*.mvm)|*.mvm";
constexpr const char* kOutsideMaps = "Please don't work with '.mvm' files outside of the 'maps' folder";
// The level editor, as a question about its map changed under it names it.
constexpr FileHolder kLevelEditorHolder{"into the level editor", "the level being edited"};

void Notice(std::string_view text, std::string_view title, platform::MessageIcon icon) {
    platform::CurrentDialogs().ShowMessageBox(text, title, platform::MessageButtons::Ok, icon);
}

}  // namespace

std::string LevelMaker::MapDialogFolder() const {
    const EditorLevel& l = state.level;
    if ((l.MapRelPath == kNewLevelPath && !l.LoadFailedLast) || l.LastMapPath.empty())
        return platform::ProgramFolderText() + "\\maps";
    return platform::FullPathText(platform::FullPathFromText(l.LastMapPath).parent_path());
}

void LevelMaker::saveg(const std::string& cpath) {
    EditorLevel& level = state.level;
    // A refused or failed save leaves the level counted as changed, so no
    // exit goes on without asking again.
    if (!level.StartSet) {
        Notice("You forgot to set the default start location for player!", "Required!",
               platform::MessageIcon::Information);
        level.SaveFailed = true;
        return;
    }
    // A start the level's size left outside (a map file read with one, say):
    // the game would refuse to enter the map.
    if (!StartInsideLevel(level)) {
        Notice(StartOutsideText(level), "Required!", platform::MessageIcon::Information);
        level.SaveFailed = true;
        return;
    }
    const std::filesystem::path file = platform::FullPathFromText(cpath);
    if (!platform::InProgramFolder(file)) {
        Notice(kOutsideMaps, "If you don't mind...", platform::MessageIcon::None);
        level.SaveFailed = true;
        return;
    }
    // The map loaded or last saved, written since from another window or by
    // another program, is not written over without the author's word.
    if (!MayWriteOver(level.MapFileHeld, file, kLevelEditorHolder)) {
        level.SaveFailed = true;
        return;
    }
    ShowProgress("Saving...", "(Tiles, Passabilities, Warps, and Messages)");
    const auto hideProgress = qScopeGuard([this] { savframe->hide(); });
    const MapFile map = BuildLevelMap(level, loadedtileset);
    lblsavop->setText(QStringLiteral("(Warps, Misc Stuff)"));
    txtencounter->setText(platform::FromWin1252(level.EncounterRate));
    std::string error;
    FileMark written;
    if (!WriteMapFile(file, map, &error, &written)) {
        Notice("Your map could not be saved due to an error!", "Morvane", platform::MessageIcon::Information);
        Notice(error, "This was the error", platform::MessageIcon::Critical);
        level.SaveFailed = true;
        return;
    }
    ShowCurrentLevelPath(platform::ToStoredPath(platform::FullPathFromText(save.FileName))
                             .value_or(platform::ShownPathText(save.FileName)));
    level.MapFilePath = save.FileName;
    level.MapFileHeld.Hold(file, written);
    level.SaveFailed = false;
    LChanged = false;
}

void LevelMaker::mnuMapSave_Click() {
    if (RefusedForOpenTool()) return;
    if (state.level.MapFilePath.empty()) {
        SaveMapAs();
        return;
    }
    save.FileName = state.level.MapFilePath;
    saveg(save.FileName);
}

void LevelMaker::mnuMapSaveAs_Click() {
    if (RefusedForOpenTool()) return;
    SaveMapAs();
}

void LevelMaker::SaveMapAs() {
    save.DialogTitle = "Save 'Morvane' Map File";
    save.DefaultExt = ".mvm";
    save.FileName.clear();
    save.OverwritePrompt = true;
    save.Filter = kMapFilter;
    save.InitDir = MapDialogFolder();
    save.ShowSave();
    if (save.FileName.empty()) {
        state.level.SaveFailed = true;
        return;
    }
    saveg(save.FileName);
}

void LevelMaker::mnuMapLoad_Click() {
    if (RefusedForOpenTool()) return;
    if (LChanged) {
        const platform::DialogAnswer answer = platform::CurrentDialogs().ShowMessageBox(
            "The level has changed since your last save, would you like to save the changes before you load another "
            "map?",
            "Morvane", platform::MessageButtons::YesNoCancel, platform::MessageIcon::None);
        if (answer == platform::DialogAnswer::Cancel) return;
        if (answer == platform::DialogAnswer::Yes && !SaveBeforeLeaving()) return;
    }
    save.DialogTitle = "Load 'Morvane' Map File";
    save.DefaultExt.clear();
    save.FileName.clear();
    save.OverwritePrompt = false;
    save.Filter = kMapFilter;
    save.InitDir = MapDialogFolder();
    save.ShowOpen();
    if (save.FileName.empty()) return;
    const std::filesystem::path file = platform::FullPathFromText(save.FileName);
    if (!platform::InProgramFolder(file)) {
        Notice(kOutsideMaps, "If you don't mind...", platform::MessageIcon::None);
        return;
    }
    ShowProgress("Loading...");
    const auto hideProgress = qScopeGuard([this] { savframe->hide(); });

    // The whole file is read into a new level; the level being edited is
    // replaced only when that succeeded.
    std::string error;
    std::string tilesetName;
    std::optional<EditorLevel> next;
    const std::optional<std::string> bytes = ReadFileBytes(file, &error);
    if (bytes) next = ReadLevelMap(*bytes, state.level, &tilesetName, &error);
    if (!next) {
        Notice("There was an error during Load!", "Morvane", platform::MessageIcon::Information);
        Notice(error, "This was the error", platform::MessageIcon::Critical);
        state.level.LastMapTitle = save.FileTitle();
        state.level.LastMapPath = save.FileName;
        state.level.LoadFailedLast = true;
        return;
    }
    next->LastMapTitle = save.FileTitle();
    next->LastMapPath = save.FileName;
    next->MapRelPath = platform::ToStoredPath(file).value_or(save.FileName);
    next->MapFilePath = save.FileName;
    next->MapFileHeld.Hold(file, MarkOfBytes(*bytes));

    std::optional<EditorTileset> tileset;
    if (tilesetName != loadedtileset || !LoadedTSet) tileset = ReadTileset(tilesetName);

    state.level = std::move(*next);
    // A tileset that could not be read leaves the editor's picture and
    // passabilities whole, but the map keeps its own tileset's name for its
    // next save; the next load reads that tileset again.
    if (tileset) {
        CommitTileset(std::move(*tileset));
    } else if (!tilesetName.empty() && (tilesetName != loadedtileset || !LoadedTSet)) {
        loadedtileset = tilesetName;
        LoadedTSet = false;
    }
    ShowLoadedLevel();
}

void LevelMaker::ShowLoadedLevel() {
    npcPictures.Clear();
    if (const auto& cleared = Creators().levelCleared) cleared();
    ResetObjectTools();
    ClearEventCreator();
    Game().Level.NPCGrid.ClearRect(0, 0, kEditorGridLast, kEditorGridLast);
    mnuUndo->setEnabled(false);
    state.ResetTools();
    for (QLabel* label : ctile) SetBorder(label, false);
    for (QLabel* label : lblTileOps) SetBorder(label, false);
    state.brush.MarkedManipulator = kNoManipulator;
    LChanged = false;
    {
        const QSignalBlocker block(chknight);
        chknight->setChecked(state.level.NightFlag != 0);
    }
    txtencounter->setText(platform::FromWin1252(state.level.EncounterRate));
    DrawEvents();
    ShowCurrentLevelPath(state.level.MapRelPath);
    {
        const QSignalBlocker h(HScroll), v(VScroll);
        HScroll->setValue(0);
        VScroll->setValue(0);
    }
    UpdateLevel();
    UpdateLevelSize(0);
}

}  // namespace mv
