// Return presses a window's main button on a real desktop, with the keys
// typed through the X server: a new character made from the keyboard alone.
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

#include "formats/vantor_file.h"
#include "state/game_state.h"
#include "state/welcome_window.h"
#include "tests/desktop/desktop_fixture.h"

namespace mv::test {
namespace {

class MainButtonTest : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        for (const char* sheet : {"\\images\\bodies\\defaultbody.bmp", "\\images\\heads\\defaulthead.bmp",
                                  "\\images\\boots\\defaultboots.bmp", "\\images\\gloves\\defaultgloves.bmp",
                                  "\\images\\weapons\\defaultweapon.bmp"})
            WritePicture(sheet);
        WriteMap("\\maps\\start.mvm", SampleMap(12, 10));
        // Stats locked, so "Create!" takes the character at once; the name is the player's.
        const VantorRecord isle{
            .name = "Isle",
            .description = "An isle",
            .files = {"\\config\\e.mvc", "\\config\\i.mvc", "\\config\\s.mvc", "\\config\\n.mvc", "\\maps\\start.mvm"},
            .races = {"Elf"},
            .editableStats = "0",
            .startPoints = "0",
            .baseStats = {"5", "5", "20", "10", "1", "3", "3"},
            .editableStatValues = {"0", "0", "0", "0", "0", "0", "0"},
            .levelUpPoints = "2",
            .editableName = "1",
            .defaultName = "Rowan",
        };
        std::filesystem::create_directories(FullPath("\\vantors"));
        ASSERT_TRUE(WriteVantorFile(FullPath("\\vantors\\isle.mvv"), isle));
    }
};

TEST_F(MainButtonTest, ReturnPlaysTheVantorAndReturnInTheNewCharacterWindowCreatesTheCharacter) {
    ASSERT_TRUE(PressKeys("n"));
    ASSERT_TRUE(WaitFor([this] { return main_->NewGameFrame->isVisible(); }));
    main_->lstVantors->setCurrentRow(0);

    // The New Game frame's Return waits inside its handler while the
    // character window is open: a timer, which keeps running in that wait,
    // names the character and presses Return there.
    bool typed = false, busy = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        Welcome* w = Welcome::Existing();
        if (busy || w == nullptr || !w->isVisible()) return;
        busy = true;
        if (SettlesActive(w)) {
            poll.stop();
            typed = Click(w->txtName) && PressKeys("ctrl+a") && Xdo("type --delay 40 Brom") &&
                    WaitFor([w] { return w->txtName->text() == QStringLiteral("Brom"); }, 10000) &&
                    PressKeys("Return");
            // Should Return not create the character, Cancel ends the wait.
            const auto open = [] { return Welcome::Existing() != nullptr && Welcome::Existing()->isVisible(); };
            if (!WaitFor([&] { return !open(); }, 10000) && open()) Welcome::Existing()->cmdCancel_Click();
        }
        busy = false;
    });
    poll.start();
    ASSERT_TRUE(PressKeys("Return"));
    EXPECT_TRUE(WaitFor([&] { return typed && !poll.isActive(); }));
    poll.stop();

    const Welcome* w = Welcome::Existing();
    EXPECT_TRUE(w == nullptr || !w->isVisible());
    EXPECT_EQ(Game().Player.PlayerName.asText(), "Brom");
    EXPECT_EQ(Game().Player.PlayerRace.asText(), "Elf");
    EXPECT_TRUE(main_->NewGameFrame->isHidden());
}

}  // namespace
}  // namespace mv::test
