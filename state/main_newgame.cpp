// The New Game frame with its vantor list, the start of a game on a
// vantor's start map or a custom level, and the test character.
#include <QApplication>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

#include "formats/map_file.h"
#include "formats/separated_fields.h"
#include "platform/system/clock.h"
#include "platform/system/file_listing.h"
#include "platform/system/program_folder.h"
#include "platform/system/stored_path.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/selected_line.h"
#include "platform/ui/top_windows.h"
#include "state/equipment_sheets.h"
#include "state/game_state.h"
#include "state/main_window.h"
#include "state/map_entry.h"
#include "state/new_character.h"
#include "state/new_game.h"
#include "state/save_game.h"
#include "state/shared_services.h"
#include "state/textures.h"
#include "state/update_character_window.h"
#include "state/welcome_window.h"

namespace mv {

namespace {

bool WelcomeVisible() {
    const Welcome* w = Welcome::Existing();
    return w && w->isVisible();
}

// What the start of a game changes before it knows that the game can start
// (the vantor's lists and settings, the player, the equipment sheets, the
// current map's path): kept from before and put back whole when the start
// is cancelled or fails, so the running game goes on as it was.
class GameBeforeStart {
public:
    explicit GameBeforeStart(const GameState& g)
        : vantor_(g.Vantor), player_(g.Player), battle_(g.Battle), mapPath_(g.Level.CurrentMapPath) {
        const Textures& t = GameTextures();
        sheets_ = {t.grossbody, t.grosshead, t.grossshield, t.grossboots, t.grossgloves, t.grossweapon};
    }
    void PutBack(GameState& g) const {
        // The vantor list and the choice in it belong to the New Game frame.
        g.Vantor.ListFiles = vantor_.ListFiles;
        g.Vantor.StatsToStart = vantor_.StatsToStart;
        g.Vantor.ExpStats = vantor_.ExpStats;
        g.Vantor.DefName = vantor_.DefName;
        g.Vantor.GameVantor = vantor_.GameVantor;
        g.Player = player_;
        g.Battle = battle_;
        g.Level.CurrentMapPath = mapPath_;
        Textures& t = GameTextures();
        t.grossbody = sheets_[0];
        t.grosshead = sheets_[1];
        t.grossshield = sheets_[2];
        t.grossboots = sheets_[3];
        t.grossgloves = sheets_[4];
        t.grossweapon = sheets_[5];
    }

private:
    VantorSettings vantor_;
    PlayerState player_;
    BattleHandOver battle_;
    std::string mapPath_;
    std::array<QImage, 6> sheets_;
};

}  // namespace

void Main::UpdateVantors() {
    lstVantors->clear();
    txtDescription->clear();
    vantorRecords_.clear();
    std::string list;
    // The window handles its events after each file: the game holds meanwhile.
    const GameHold hold(*this);
    const std::optional<std::filesystem::path> folder = platform::ResolveStoredPath(kVantorsFolder);
    if (folder) {
        for (const std::filesystem::path& name : platform::ListFiles(*folder, "*.*")) {
            platform::DoEvents();
            // A file that holds no vantor record has no name to list.
            const std::optional<std::string> record = ReadVantorRecordText(*folder / name);
            if (!record) continue;
            lstVantors->addItem(platform::FromWin1252(PieceAt(*record, kVantorFieldSeparator, 0)));
            vantorRecords_.push_back(*record);
            list += kVantorListSeparator;
            list += *record;
        }
    }
    Game().Vantor.VantorList = list;
}

void Main::lstVantors_Click() {
    const int row = platform::SelectedRow(lstVantors);
    if (row < 0 || row >= static_cast<int>(vantorRecords_.size())) return;
    const std::string& record = vantorRecords_[static_cast<std::size_t>(row)];
    txtDescription->setPlainText(platform::FromWin1252(PieceAt(record, kVantorFieldSeparator, 1)));
    Game().Vantor.ChosenVantor = record;
}

void Main::lblNG_Click(int Index) {
    GameState& g = Game();
    // While the character window is open it is the new game's step: its own
    // "Cancel" gives the new game up.
    if (g.Flags.CreatingCharacter) return;
    if (Index == 1) {
        NewGameFrame->hide();
        background->setFocus();
        g.Flags.Block.Close(Blocker::NewGameFrame);
        // Given up after a death, as the character window's "Cancel" does.
        g.Flags.Block.Close(Blocker::DeadGame);
        return;
    }
    if (Index != 0 || platform::SelectedItem(lstVantors) == nullptr) return;

    // The running game keeps its vantor's settings and its player unless a
    // new game starts: a start that failed changes nothing.
    const GameBeforeStart before(g);
    const std::uint64_t gameBefore = g.InPlay.Number();

    if (!PrepareCharacterWindow(VantorRecord::Parse(g.Vantor.ChosenVantor))) return;

    // Everything the player does in the character window, the start of the
    // game included, runs inside this wait; an exit meanwhile ends it.
    while (WelcomeVisible() && !programEnding_) {
        platform::DoEvents();
        if (WelcomeVisible() && !platform::VirtualClockActive())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    // A game begun meanwhile, by this window or any other way, is the one in
    // play: nothing from before the wait is put back over it.
    const bool started = !g.InPlay.StillInPlay(gameBefore);
    if (!started) before.PutBack(g);
    if (started || !g.Player.PlayerName.asText().empty()) {
        NewGameFrame->hide();
        background->setFocus();
        g.Flags.Block.Close(Blocker::NewGameFrame);
    }
}

bool Main::PrepareCharacterWindow(const VantorRecord& vantor) {
    GameState& g = Game();
    // A vantor whose paths a saved game could not keep is refused here.
    for (const std::string& path : vantor.files)
        if (PathSaveCannotKeep(path)) {
            ShowPopup(UnsavablePathText(path), "Morvane");
            return false;
        }
    ApplyVantorSettings(g.Vantor, vantor);
    ShowCharacterWindow(vantor);
    return true;
}

void Main::ShowCharacterWindow(const VantorRecord& vantor) {
    Welcome::Unload();
    Welcome& welcome = Welcome::Get();
    welcome.FillFromVantor(vantor);
    Game().Flags.CreatingCharacter = true;
    platform::ShowOver(&welcome, this);
}

void Main::LeavePlay(bool stopAnimation) {
    GameState& g = Game();
    NPCWander.SetEnabled(false);
    daynight.SetEnabled(false);
    if (stopAnimation) AniTimer.SetEnabled(false);
    g.Level.CurrentMapPath.clear();
    g.Message.leftoveractions.clear();
    g.Message.leftoverevents.clear();
    g.Message.pendingRuns.clear();
    // The tune of the game left is no longer the level's: the tune loop
    // replays only the tune of a game in play.
    g.Level.musicpath.clear();
    g.Level.PlayingTune.clear();
    g.Message.MessageWaiting = false;
    introframe->hide();
    introtimer.SetEnabled(false);
}

std::vector<Main::GameFrame> Main::GameFrames() const {
    return {{MessageFrame, Blocker::Message},     {PromptFrame, Blocker::Prompt},
            {ShopFrame, Blocker::Shop},           {opframe, Blocker::Shop},
            {journalframe, Blocker::Journal},     {inventoryframe, Blocker::Inventory},
            {unequipframe, Blocker::UnEquipArea}, {PlayerInfoFrame, Blocker::StatsFrame},
            {GIFrame, Blocker::GroundFrame},      {NewGameFrame, Blocker::NewGameFrame}};
}

void Main::EndGameInPlay() {
    GameState& g = Game();
    LeavePlay(true);
    // The windows of the game's parts close; their state ends below.
    if (g.Flags.InCombat && later.closeBattle) later.closeBattle();
    typemessage.SetEnabled(false);
    ShowMessageText("");
    bool hadFocus = false;
    for (const GameFrame& f : GameFrames()) {
        if (f.frame == nullptr || f.frame->isHidden()) continue;
        hadFocus = hadFocus || f.frame->isAncestorOf(QApplication::focusWidget());
        f.frame->hide();
    }
    // The stats frame's bonus colours go with it.
    ResetColors();
    ClearShopQuote();
    UpdateCharacter::Unload();
    // A character window that started the game in play hides itself first.
    if (const Welcome* welcome = Welcome::Existing(); welcome && welcome->isVisible()) Welcome::Unload();
    GameInPlay::EndParts(g);
    if (hadFocus) background->setFocus();
}

void Main::mnuMainPlayCustom_Click() {
    GameState& g = Game();
    if (!CommandActs(GameCommand::PlayCustom)) return;
    const std::optional<std::string> level = ChooseCustomLevel();
    if (!level) return;
    // The test character is set up only once the level is chosen: nothing of
    // the game in play meets it, and a start that fails puts the player back.
    const GameBeforeStart before(g);
    const std::uint64_t gameBefore = g.InPlay.Number();
    SetUpTestCharacter(g);
    LoadEquipmentSheets(GameTextures(), g.Player);
    PlayGame(1, *level);
    if (g.InPlay.StillInPlay(gameBefore)) before.PutBack(g);
}

std::optional<std::string> Main::ChooseCustomLevel() {
    const std::uint64_t game = Game().InPlay.Number();
    const std::string chosen = OpenFileDialog("Play Custom Level", "", platform::ProgramFolderText() + "\\maps",
                                              "Morvane Maps (*.mvm)|*.mvm", "There was an error loading a map!");
    if (chosen.empty() || !StillActsAfterDialog(GameCommand::PlayCustom, game)) return std::nullopt;
    const std::string full = FileDialogPath(chosen);
    // A map outside the program folder keeps its full path, which the
    // start then reports as missing.
    std::string map = platform::ToStoredPath(platform::FullPathFromText(full)).value_or(platform::ShownPathText(full));
    if (PathSaveCannotKeep(map)) {
        ShowPopup(UnsavablePathText(map), "Morvane");
        return std::nullopt;
    }
    return map;
}

void Main::PlayGame(int style, const std::string& customLevel) {
    GameState& g = Game();
    std::array<std::string, 5>& lists = g.Vantor.ListFiles;
    if (style == 1) {
        for (std::size_t k = 0; k < kDefaultListFiles.size(); ++k) lists[k] = kDefaultListFiles[k];
        PlayWithoutVantor(g.Vantor);
        lists[4] = customLevel;
        g.Level.CurrentMapPath.clear();
    }

    const std::string startMap = lists[4];
    const std::optional<std::filesystem::path> file = platform::ResolveStoredPath(startMap);
    std::error_code ec;
    if (!file || !std::filesystem::is_regular_file(*file, ec)) {
        ShowPopup("Have you downloaded all the map files required for this vantor? This one is missing or misplaced: " +
                      startMap,
                  "Map Error");
        return;
    }
    // The first map is built aside before anything ends: a start map that
    // cannot be entered leaves the running game (or the intro) as it was.
    std::string error;
    std::optional<MapEntryPlan> plan = BuildMapEntry(StateBeforeFirstMap(g), GameTextures(), startMap,
                                                     GameValue::Truth(false), GameValue::Text(""),
                                                     !nightoriginal.isNull(), &error);
    if (!plan) {
        ShowPopup(MapLoadFailureText(startMap, error), "Morvane");
        return;
    }

    // The running game (or the intro) ends, with every part of it.
    EndGameInPlay();
    ResetMap(g.Level.MapHeight, g.Level.MapWidth);
    g.Player.dayn = GameValue::Truth(true);
    ClearPlayFlags(g);
    g.Player.PlayerVisible = true;
    // A level-up of the game left behind no longer waits.
    UpdateCharacter::Unload();
    EnterBuiltMap(std::move(*plan));
    g.Flags.GameRunning = true;
    // The panel's name, race and gold come back after a game that ended in
    // death hid them.
    UpdateStats();
    for (QLabel* label : lblPStats)
        if (label) label->show();
}

}  // namespace mv
