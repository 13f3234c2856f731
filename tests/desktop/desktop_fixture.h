#pragma once
// A game window shown on the X desktop and active, with the battle window's
// enemy list on disk; a battle against a 1 HP Orc that one blow wins.
#include "platform/ui/qt_dialogs.h"
#include "tests/combat/battle_window_fixture.h"
#include "tests/desktop/x_desktop.h"

namespace mv {
class LevelMaker;
}

namespace mv::test {

class DesktopFixture : public BattleWindowFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts a battle whose first blow, on the player's turn, wins it and
    // brings a level-up when `levelUp`.
    BattleScreen& StartBattle(bool levelUp);
    // The level editor opened from the game and settled on the desktop, with
    // the creators window loaded.
    LevelMaker& OpenLevelEditorWithCreators();
    // Closes each tool window of the level editor still open through its own
    // Close or Cancel, and hides the editor.
    static void CloseLevelEditorAndItsTools();
    // Clicks the middle of a control through the X server.
    static bool Click(QWidget* control);

    // The desktop's own dialogs in place of the scripted ones while it
    // lives.
    class RealDialogs {
    public:
        explicit RealDialogs(platform::Dialogs* scripted) : scripted_(scripted) { platform::SetDialogs(&qt_); }
        ~RealDialogs() { platform::SetDialogs(scripted_); }
        RealDialogs(const RealDialogs&) = delete;
        RealDialogs& operator=(const RealDialogs&) = delete;

    private:
        platform::QtDialogs qt_;
        platform::Dialogs* scripted_;
    };
};

}  // namespace mv::test
