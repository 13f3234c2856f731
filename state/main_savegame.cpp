// Saving the game to a character file and loading one. A load reads and
// checks the whole file, its pictures and its map before anything of the
// running game changes.
#include <QFrame>

#include <QLabel>

#include "formats/save_file.h"
#include "platform/system/stored_path.h"
#include "platform/ui/dialogs.h"
#include "state/equipment_sheets.h"
#include "state/game_state.h"
#include "state/main_window.h"
#include "state/map_entry.h"
#include "state/new_game.h"
#include "state/save_game.h"
#include "state/text_checks.h"
#include "state/textures.h"
#include "state/update_character_window.h"
#include "state/welcome_window.h"

namespace mv {

namespace {

// The game window's own file dialog, set up alike for saving and loading.
platform::FileDialogAnswer ShowCharacterFileDialog(bool save) {
    platform::FileDialogRequest request;
    request.title = save ? "Save Character File" : "Open Character File";
    request.startFolder = platform::ProgramFolderText() + kSavesFolder;
    request.filter = kSaveFilter;
    request.overwritePrompt = true;
    auto& dialogs = platform::CurrentDialogs();
    return save ? dialogs.ShowSaveDialog(request) : dialogs.ShowOpenDialog(request);
}

std::string FileTitle(const std::string& fullPath) {
    return platform::FileNameText(platform::FullPathFromText(fullPath));
}

// Everything a load needs, read and checked before it is applied: the
// save, the pictures it names and its map, built aside from the save's own
// player, variables and followers, so the load applies whole or not at all.
struct CheckedSave {
    SaveFile save;
    QImage playerPicture;
    EquipmentSheets sheets;
    std::optional<MapEntryPlan> map;
};

std::optional<CheckedSave> ReadAndCheck(const std::filesystem::path& file, const QImage& night, std::string* error) {
    std::optional<SaveFile> save = ReadSaveFile(file, error);
    if (!save || !CheckSaveFile(*save, error)) return std::nullopt;

    // The game as the load will leave it, up to the entry of its map.
    GameState loaded = StateBeforeFirstMap(Game());
    ApplySaveFile(loaded, *save);
    CheckedSave checked{std::move(*save), {}, {}, std::nullopt};
    if (loaded.Player.PlayerUsesImage) {
        std::optional<QImage> picture = LoadProgramPicture(loaded.Player.PlayerImage.asText(), error);
        if (!picture) return std::nullopt;
        checked.playerPicture = std::move(*picture);
    }
    std::optional<EquipmentSheets> sheets = ReadEquipmentSheets(loaded.Player, error);
    if (!sheets) return std::nullopt;
    checked.sheets = std::move(*sheets);

    std::string why;
    checked.map = BuildMapEntry(loaded, GameTextures(), SavedMapPath(checked.save), GameValue::Truth(true),
                                GameValue::Text(SavedPosition(checked.save)), !night.isNull(), &why,
                                ArrivalOutsideMap::ToStart);
    if (!checked.map) {
        if (error) *error = SavedMapPath(checked.save) + ": " + why;
        return std::nullopt;
    }
    return checked;
}

}  // namespace

void Main::SaveGame() {
    const std::uint64_t game = Game().InPlay.Number();
    const platform::FileDialogAnswer answer = ShowCharacterFileDialog(true);
    if (answer.failed) {
        ShowPopup(SaveFailureText("", answer.error), "Morvane");
        return;
    }
    if (answer.path.empty()) return;
    // Only the game the save was asked for, and only while it could be saved.
    if (!StillActsAfterDialog(GameCommand::SaveCharacter, game)) return;
    if (!InProgramFolder(answer.path)) {
        ShowPopup("Only Character Files in Morvane 'saves' folder are allowed to be played with this program, please "
                  "save in that directory!",
                  "Morvane");
        return;
    }
    GameState& g = Game();
    g.Level.SavedNPCCells = FollowersOfMap(g.Level);
    // A save that would read back otherwise is not written at all.
    const SaveFile save = BuildSaveFile(g);
    if (const std::optional<std::string> problem = SaveReadBackProblem(g, save)) {
        ShowPopup(SaveFailureText(FileTitle(answer.path), *problem), "Morvane");
        return;
    }
    // The file is written beside its old self and put in its place only when
    // complete, so a failed save keeps the previous one whole.
    std::string error;
    if (!WriteSaveFile(platform::FullPathFromText(answer.path), save, &error))
        ShowPopup(SaveFailureText(FileTitle(answer.path), error.empty() ? "The file could not be written" : error),
                  "Morvane");
}

void Main::OpenGame() {
    const std::uint64_t game = Game().InPlay.Number();
    const platform::FileDialogAnswer answer = ShowCharacterFileDialog(false);
    if (answer.failed) {
        ShowPopup(LoadFailureText("", answer.error), "Morvane");
        return;
    }
    if (answer.path.empty()) return;
    if (!StillActsAfterDialog(GameCommand::LoadCharacter, game)) return;
    const std::filesystem::path file = platform::FullPathFromText(answer.path);
    if (!InProgramFolder(answer.path)) {
        ShowPopup("Only Character Files in Morvane 'saves' folder are allowed to be played with this program!",
                  "Morvane");
        return;
    }
    std::string error;
    std::optional<CheckedSave> checked = ReadAndCheck(file, nightoriginal, &error);
    if (!checked) {
        ShowPopup(LoadFailureText(FileTitle(answer.path), error.empty() ? "The file could not be read" : error),
                  "Morvane");
        return;
    }

    // The running game (or the intro) ends, with every part of it.
    GameState& g = Game();
    g.Flags.GameRunning = false;
    EndGameInPlay();
    ResetMap(g.Level.MapHeight, g.Level.MapWidth);

    g.Flags.GameRunning = true;
    ApplySaveFile(g, checked->save);
    TakeVantorOfLoadedGame(g.Vantor);
    Textures& t = GameTextures();
    if (g.Player.PlayerUsesImage) t.picPNPC = std::move(checked->playerPicture);
    PutEquipmentSheets(t, std::move(checked->sheets));
    UpdateCharacterPic();
    g.Player.PlayerVisible = true;
    show();
    Welcome::Unload();
    // A level-up of the game left behind no longer waits.
    UpdateCharacter::Unload();
    g.Level.PlayingTune.clear();
    g.Level.CurrentMapPath.clear();
    UpdateStats();
    for (QLabel* label : lblPStats)
        if (label) label->show();
    // The saved map as the check built it.
    const bool movedToStart = checked->map->arrivalMovedToStart;
    EnterBuiltMap(std::move(*checked->map));
    if (movedToStart) ShowPopup(MapChangedText(g.Level.CurrentMapPath), "Morvane");
}

}  // namespace mv
