// A real dialog on a real desktop is a pause of the game, whichever window
// shows it: while it stays open, and its own event loop lets the game's
// timers come due, no NPC wanders or meets the player, and nothing of the
// game changes.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include "creators/cc_main.h"
#include "creators/npc_figure.h"
#include "formats/numbers.h"
#include "platform/system/clock.h"
#include "state/game_state.h"
#include "state/popup_box.h"
#include "tests/desktop/desktop_fixture.h"

namespace mv::test {
namespace {

std::string GameNow() {
    const GameState& g = Game();
    return std::to_string(g.InPlay.Number()) + " " + g.Level.CurrentMapPath + " at " +
           FormatNumber(g.Player.PlayerX.asNumber()) + ";" + FormatNumber(g.Player.PlayerY.asNumber()) + ", " +
           FormatNumber(g.Player.PlayerGold.asNumber()) + " gold, NPCs " + g.Level.MapNPCs + ", animation " +
           std::to_string(g.Clock.AnimColumn) + ", day tick " + std::to_string(g.Clock.DayTicks) +
           (g.Flags.unloaded() ? ", blocked" : "") + (g.Message.eventinuse ? ", a run waits" : "") +
           (PopupBox::IsOpen() ? ", notice " + PopupBox::Get().text() : std::string());
}

class DialogPauseTest : public DesktopFixture {
protected:
    // The player on (2, 2) of a map where an NPC wanders and a guard beside
    // him pays 1000 gold whenever it meets him.
    void PlayBesideTheGuard() {
        GameState& g = Game();
        MapFile map = MapWithFollower("Guard", 3, 2, "Meet", "*&Player Gold: += :1000^1");
        NPCRecord wanderer = Npc("Wanderer", 6, 6);
        wanderer.wanders = "1";
        map.npcs.insert(map.npcs.begin(), wanderer);
        WriteMap("\\maps\\meet.mvm", map);
        g.Flags.GameRunning = true;
        g.Player.PlayerGold = GameValue::Number(50);
        Enter("\\maps\\meet.mvm", true, "2;2");
    }

    // Runs `command` with the desktop's own dialogs; once its file dialog is
    // settled on the desktop, five seconds of the game's timers tick in the
    // dialog's own loop and the dialog is cancelled. The game as it was then.
    std::optional<std::string> WhileTheFileDialogIsOpen(const std::function<void()>& command) {
        const RealDialogs real(dialogs_.get());
        std::optional<std::string> whileOpen;
        QTimer::singleShot(0, [&] {
            if (!WaitFor([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr; })) {
                ADD_FAILURE() << "no file dialog came up";
                return;
            }
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            EXPECT_TRUE(SettledOnDesktop(dialog));
            for (int i = 0; i < 50; ++i) {
                platform::AdvanceVirtualClock(100);
                QCoreApplication::processEvents();
            }
            whileOpen = GameNow();
            dialog->reject();
        });
        command();
        return whileOpen;
    }
};

TEST_F(DialogPauseTest, ALoadDialogLeftOpenChangesNothingOfTheGame) {
    PlayBesideTheGuard();
    ASSERT_TRUE(Activate(main_.get()));
    const std::string before = GameNow();
    const std::optional<std::string> whileOpen = WhileTheFileDialogIsOpen([this] { main_->mnuMainLoad_Click(); });
    ASSERT_TRUE(whileOpen.has_value());
    EXPECT_EQ(*whileOpen, before);
    EXPECT_EQ(GameNow(), before);

    // The game goes on once the dialog is gone: the guard meets the player.
    platform::AdvanceVirtualClock(1000);
    EXPECT_GT(Game().Player.PlayerGold.asNumber(), 50);
}

// The NPC creator left open over the game: its "Load Image File" dialog,
// modal over the creator, holds the game beside it.
TEST_F(DialogPauseTest, AToolsDialogBesideTheGameChangesNothingOfIt) {
    for (const auto* pictures : {&kNpcDefaultPictures, &kNpcEmptyPictures})
        for (const char* picture : *pictures) WritePicture(picture);
    PlayBesideTheGuard();
    const std::unique_ptr<CCMain> open(&CCMain::Open());
    CCMain& creator = *open;
    ASSERT_TRUE(Activate(&creator));
    const std::string before = GameNow();
    const std::optional<std::string> whileOpen =
        WhileTheFileDialogIsOpen([&creator] { creator.cmdBrowseChange_Click(); });
    ASSERT_TRUE(whileOpen.has_value());
    EXPECT_EQ(*whileOpen, before);
    EXPECT_EQ(GameNow(), before);

    platform::AdvanceVirtualClock(1000);
    EXPECT_GT(Game().Player.PlayerGold.asNumber(), 50);
}

}  // namespace
}  // namespace mv::test
