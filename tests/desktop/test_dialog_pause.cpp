// The real Load dialog on a real desktop is a pause of the game: while it
// stays open, and its own event loop lets the game's timers come due, no NPC
// wanders or meets the player, and nothing of the game changes.
#include <optional>
#include <string>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>

#include "formats/numbers.h"
#include "platform/system/clock.h"
#include "state/game_state.h"
#include "state/popup_box.h"
#include "tests/desktop/desktop_fixture.h"

namespace mv::test {
namespace {

using DialogPauseTest = DesktopFixture;

std::string GameNow() {
    const GameState& g = Game();
    return std::to_string(g.InPlay.Number()) + " " + g.Level.CurrentMapPath + " at " +
           FormatNumber(g.Player.PlayerX.asNumber()) + ";" + FormatNumber(g.Player.PlayerY.asNumber()) + ", " +
           FormatNumber(g.Player.PlayerGold.asNumber()) + " gold, NPCs " + g.Level.MapNPCs + ", animation " +
           std::to_string(g.Clock.AnimColumn) + ", day tick " + std::to_string(g.Clock.DayTicks) +
           (g.Flags.unloaded() ? ", blocked" : "") + (g.Message.eventinuse ? ", a run waits" : "") +
           (PopupBox::IsOpen() ? ", notice " + PopupBox::Get().text() : std::string());
}

TEST_F(DialogPauseTest, ALoadDialogLeftOpenChangesNothingOfTheGame) {
    GameState& g = Game();
    MapFile map = SampleMap(20, 15);
    map.events = "\xDCMeet\xA3-2;-2\xA3\xA3*&Player Gold: += :1000^1";
    NPCRecord wanderer = Npc("Wanderer", 6, 6);
    wanderer.wanders = "1";
    NPCRecord guard = Npc("Guard", 3, 2);
    guard.followsPlayer = "1";
    guard.events = "Meet";
    map.npcs = {wanderer, guard};
    WriteMap("\\maps\\meet.mvm", map);
    g.Flags.GameRunning = true;
    g.Player.PlayerGold = GameValue::Number(50);
    Enter("\\maps\\meet.mvm", true, "2;2");
    ASSERT_TRUE(Activate(main_.get()));

    const RealDialogs real(dialogs_.get());

    const std::string before = GameNow();
    std::optional<std::string> whileOpen;
    bool shown = false;
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(WaitFor([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr; }));
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        shown = true;
        ASSERT_TRUE(SettledOnDesktop(dialog));
        // Five seconds of the game's timers, ticking in the dialog's loop.
        for (int i = 0; i < 50; ++i) {
            platform::AdvanceVirtualClock(100);
            QCoreApplication::processEvents();
        }
        whileOpen = GameNow();
        dialog->reject();
    });
    main_->mnuMainLoad_Click();
    ASSERT_TRUE(shown) << "no Load dialog came up";
    ASSERT_TRUE(whileOpen.has_value());
    EXPECT_EQ(*whileOpen, before);
    EXPECT_EQ(GameNow(), before);

    // The game goes on once the dialog is gone: the guard meets the player.
    platform::AdvanceVirtualClock(1000);
    EXPECT_GT(g.Player.PlayerGold.asNumber(), 50);
}

}  // namespace
}  // namespace mv::test
