// The game window's menus with their guards, the options frame, the way to
// the level editor and the two exits.
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QListWidget>

#include <utility>

#include "platform/ui/dialogs.h"
#include "platform/ui/long_text_box.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/save_notices_shown.h"
#include "state/about_window.h"
#include "state/game_state.h"
#include "state/game_in_play.h"
#include "state/main_window.h"
#include "state/popup_box.h"
#include "state/shared_services.h"

namespace mv {

namespace {


bool AnsweredYes(const char* question) {
    return platform::CurrentDialogs().ShowMessageBox(question, "Are you sure?", platform::MessageButtons::YesNoDefaultNo,
                                                     platform::MessageIcon::None) == platform::DialogAnswer::Yes;
}

}  // namespace

bool Main::CommandActs(GameCommand command) {
    const CommandAnswer answer = GameInPlay::Answer(command, Game(), mnuMainSave->isEnabled());
    if (answer.afterHold) commandsAfterHold_.push_back(command);
    if (!answer.acts && !answer.notice.empty())
        ShowPopup(std::string(answer.notice), std::string(kCommandRefusedCaption));
    return answer.acts;
}

bool Main::StillActsAfterDialog(GameCommand command, std::uint64_t givenFor) {
    const CommandAnswer answer =
        GameInPlay::AnswerAfterDialog(command, givenFor, Game(), mnuMainSave->isEnabled());
    // A notice already on screen (a death's) says what became of the game.
    if (!answer.acts && !answer.notice.empty() && !PopupBox::IsOpen())
        ShowPopup(std::string(answer.notice), std::string(kCommandRefusedCaption));
    return answer.acts;
}

void Main::mnuMainNew_Click() {
    if (!CommandActs(GameCommand::NewCharacter)) return;
    const std::uint64_t game = Game().InPlay.Number();
    UpdateVantors();
    if (!StillActsAfterDialog(GameCommand::NewCharacter, game)) return;
    Game().Flags.Block.Open(Blocker::NewGameFrame);
    NewGameFrame->show();
    NewGameFrame->raise();
    // The list takes the arrows at once, its first vantor chosen.
    if (lstVantors->count() > 0) {
        lstVantors->setCurrentRow(0);
        lstVantors_Click();
    }
    lstVantors->setFocus();
}

void Main::mnuMainSave_Click() {
    // Refused while the S key would be refused, and while a battle or a
    // level-up is open: the save file has no place for either.
    if (!CommandActs(GameCommand::SaveCharacter)) return;
    SaveGame();
}

void Main::mnuMainLoad_Click() {
    if (!CommandActs(GameCommand::LoadCharacter)) return;
    OpenGame();
}

void Main::mnuMainOptions_Click() {
    if (!CommandActs(GameCommand::Options)) return;
    optionsframe->show();
    optionsframe->raise();
}

void Main::cmdDone_Click() {
    optionsframe->hide();
    background->setFocus();
}

void Main::mnuMainBattle_Click() {
    if (!CommandActs(GameCommand::BattleArena)) return;
    ShowPopup("'Battle Arena' Coming Soon!", "Morvane");
}

void Main::mnuHelpAbout_Click() {
    if (!CommandActs(GameCommand::About)) return;
    About& about = About::Get();
    about.show();
    about.raise();
}

void Main::mnuMainCreateCustom_Click() {
    GameState& g = Game();
    if (!CommandActs(GameCommand::CreateCustom)) return;
    if (!later.openLevelEditor) {
        ShowPopup("The level editor is not part of this version of Morvane yet.", "Morvane");
        return;
    }
    if (g.Flags.GameRunning) {
        const std::uint64_t game = g.InPlay.Number();
        const bool leave = AnsweredYes(
            "Are you sure you wish to leave your game? You will lose any progress since your last save!");
        if (!leave || !StillActsAfterDialog(GameCommand::CreateCustom, game)) return;
        // The running game is wound down.
        PlayerState& p = g.Player;
        p.PlayerVisible = false;
        p.PlayerHP = p.PlayerMaxHP;
        p.PlayerSP = p.PlayerMaxSP;
        p.ExpToNextLevel = GameValue::Number(1000 * p.PlayerLevel.asNumber());
        for (QLabel* label : lblPStats)
            if (label) label->hide();
        p.PlayerItems.clear();
        if (lstPItems) lstPItems->clear();
        p.JournalText.clear();
        if (txtJE) txtJE->clear();
        UpdateStats();
    }

    g.Flags.GameRunning = false;
    EndGameInPlay();
    NPCWander.SetEnabled(false);
    AniTimer.SetEnabled(false);
    introtimer.SetEnabled(false);
    daynight.SetEnabled(false);
    introframe->hide();
    lblintromsg->clear();
    ResetMap(g.Level.MapHeight, g.Level.MapWidth);
    g.Level.CurrentLevel = GameValue::Text("");
    background->refresh();
    mnuMainSave->setEnabled(false);
    // The editor takes the place of the game being left, a game lost to
    // death included: back from it, the intro is free.
    g.Flags.Block.Close(Blocker::DeadGame);
    g.Flags.Block.Open(Blocker::LevelEditor);
    mvmid.Command("Close");
    mvmid.SetFileName("");

    later.openLevelEditor();
    hide();
}

void Main::mnuMainExit_Click() { Form_Unload(); }

bool Main::Form_Unload() {
    if (!CommandActs(GameCommand::Exit)) return false;
    return AnsweredYes("Are you sure you wish to exit Morvane?") && LeaveProgram();
}

bool Main::LeaveProgram() {
    // Unsaved work in the level editor is asked about as the editor's own
    // close asks; a cancel there keeps the program running.
    if (later.levelEditorMayClose && !later.levelEditorMayClose()) return false;
    // The editor's comment log is written, read through the editor; when it
    // cannot be, the author may stay to keep the notes.
    if (later.keepLevelEditorLog && !later.keepLevelEditorLog()) return false;
    // Every run of the game stops at its next yield: a Move's pause, the
    // event scan, the NPC tick, the New Game wait.
    GameState& g = Game();
    LeavePlay(true);
    g.Message.pendingRuns.clear();
    g.InPlay.Replace();
    mvmid.Command("Close");
    RestoreDisplayMode();
    programEnding_ = true;
    // What the last saves met (the editor's comment log, say) is told now:
    // the event loop that would tell it once free is about to end.
    platform::ShowSaveNoticesKept("Morvane");
    if (EndProgram) EndProgram();
    return true;
}

}  // namespace mv
