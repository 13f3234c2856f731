// The game holds while a dialog's own event loop runs, whichever window
// shows the dialog, and while the game window's own work hands the event
// loop its turn (the read of the vantor list): nothing of the game moves
// under them, and the commands never blocked that came meanwhile act after.
#include <utility>
#include <vector>

#include <QPointer>

#include "platform/system/clock.h"
#include "platform/ui/dialogs.h"
#include "state/game_state.h"
#include "state/main_window.h"

namespace mv {

namespace {

class HeldUnderDialogs : public platform::ModalLoopWatch {
public:
    explicit HeldUnderDialogs(Main& main) : main_(main) {}
    void ModalLoopBegins() override { main_.HoldGame(); }
    void ModalLoopEnds() override { main_.ReleaseGame(); }

private:
    Main& main_;
};

}  // namespace

void Main::InstallModalLoopHold() {
    modalLoopHold_ = std::make_unique<HeldUnderDialogs>(*this);
    platform::SetModalLoopWatch(modalLoopHold_.get());
}

void Main::HoldGame() {
    GameState& g = Game();
    if (!g.InPlay.Held()) {
        heldGame_ = g.InPlay.Number();
        // The minute under way goes on after the dialog, as after a battle.
        if (daynight.Enabled()) {
            daynight.Pause();
            dayNightHeld_ = true;
        }
    }
    g.InPlay.Hold();
}

void Main::ReleaseGame() {
    GameState& g = Game();
    g.InPlay.Release();
    if (g.InPlay.Held()) return;
    const bool sameGame = g.InPlay.StillInPlay(heldGame_);
    if (std::exchange(dayNightHeld_, false) && sameGame && !daynight.Enabled()) daynight.Resume();
    if (std::exchange(tuneHandOverDue_, false) && sameGame) mvmid_Done(platform::SequencerDevice::kNotifySuccessful);
    // The commands given meanwhile act once the work that held the game has
    // returned, not inside it.
    if (!commandsAfterHold_.empty() && !std::exchange(commandsAfterHoldPosted_, true)) {
        platform::PostToMainThread([main = QPointer<Main>(this)] {
            if (main) main->RunCommandsAfterHold();
        });
    }
}

void Main::RunCommandsAfterHold() {
    commandsAfterHoldPosted_ = false;
    // Held again before they came to act: the next release brings them.
    if (Game().InPlay.Held()) return;
    const std::vector<GameCommand> commands = std::exchange(commandsAfterHold_, {});
    for (const GameCommand command : commands) {
        if (programEnding_) return;
        switch (command) {
            case GameCommand::BattleArena: mnuMainBattle_Click(); break;
            case GameCommand::About: mnuHelpAbout_Click(); break;
            case GameCommand::Exit: Form_Unload(); break;
            default: break;
        }
    }
}

Main::GameHold::GameHold(Main& main) : main_(main) { main_.HoldGame(); }

Main::GameHold::~GameHold() { main_.ReleaseGame(); }

}  // namespace mv
