// The character window driven as the player would: filled from a vantor,
// entries typed, "Create!" and "Cancel" pressed, notices closed.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

#include "formats/vantor_file.h"
#include "platform/system/clock.h"
#include "platform/system/text_encoding.h"
#include "state/game_state.h"
#include "state/popup_box.h"
#include "state/textures.h"
#include "state/welcome_window.h"
#include "tests/state/game_fixture.h"
#include "tests/support/label_fit.h"

namespace mv {
namespace {

// Each call to the play-game handler is counted, together with whether the window was hidden and
// the player's name at that moment. By the time a click returns, the window is already unloaded.
class WelcomeTest : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Welcome::SetPlayGameHandler([this] {
            ++playGameCalls_;
            // Existing() is checked first, since the handler may run with no window loaded.
            windowHiddenAtPlay_ = Welcome::Existing() && Welcome::Existing()->isHidden();
            playerNameAtPlay_ = Game().Player.PlayerName.asText();
        });
    }
    void TearDown() override {
        // The handler is cleared and the window unloaded before the fixture tears the game down.
        // Delivering the pending deferred deletions then destroys any widget scheduled for
        // deletion.
        Welcome::SetPlayGameHandler({});
        Welcome::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GameFixture::TearDown();
    }

    // A vantor with editable stats, 10 start points and an editable name.
    static VantorRecord Vantor() {
        VantorRecord v;
        v.name = "Isle";
        v.races = {"", "Elf", "Dwarf"};
        v.editableStats = "1";
        v.startPoints = "10";
        // The base stats follow the order of the stats array further down: Strength, Defence, Max
        // HP, Max SP, Spellpower, Speed, Agility. Max HP is 20, so a preset of 100 starts it at
        // 120.
        v.baseStats = {"5", "4", "20", "10", "3", "2", "1"};
        v.editableStatValues = {"0", "0", "0", "0", "0", "0", "0"};
        v.levelUpPoints = "3";
        v.editableName = "1";
        v.defaultName = "Wanderer";
        return v;
    }

    // What the new-game step does: start points into the state, then the window.
    Welcome& Open(const VantorRecord& v) {
        // The start points must be in the state before Get, because loading the window counts the
        // points left with the start points of that moment.
        Game().Vantor.StatsToStart = static_cast<int>(v.startPointsValue());
        Welcome& w = Welcome::Get();
        w.FillFromVantor(v);
        // Set after filling, in the order the new-game step uses.
        Game().Flags.CreatingCharacter = true;
        w.show();
        return w;
    }

    static void Type(Welcome& w, const std::array<const char*, 7>& entries) {
        // Entries go in by index, in base-stat order, so the first array element is Strength.
        for (std::size_t i = 0; i < entries.size(); ++i) w.elements[i]->setText(QString::fromLatin1(entries[i]));
    }

    static void CloseNotice() {
        // Closing the notice and then advancing the virtual clock one tick lets the window's
        // popupdisplay watch see that the notice is gone.
        PopupBox::Get().cmdclosepopup->click();
        platform::AdvanceVirtualClock(1);
    }

    int playGameCalls_ = 0;
    bool windowHiddenAtPlay_ = false;
    std::string playerNameAtPlay_;
};

TEST_F(WelcomeTest, FillingShowsTheVantorAndCountsThePoints) {
    Welcome& w = Open(Vantor());
    // The empty race name is skipped, leaving Elf and Dwarf with Elf first.
    EXPECT_EQ(w.race->count(), 2) << "empty race names are skipped";
    EXPECT_EQ(w.race->currentText(), "Elf");
    EXPECT_EQ(w.lblBStats[2]->text(), "20");
    EXPECT_EQ(w.txtName->text(), "Wanderer");
    EXPECT_FALSE(w.txtName->isReadOnly());
    EXPECT_FALSE(w.lblpointsleft->isHidden());
    EXPECT_EQ(w.lblpointsleft->text(), "10");

    w.elements[0]->setText("3");
    w.elements[4]->setText("7x");
    // "7x" counts as 7, so 10 - 3 - 7 = 0.
    EXPECT_EQ(w.lblpointsleft->text(), "0");
    w.elements[1]->setText("123");
    EXPECT_EQ(w.elements[1]->text(), "12") << "entries hold two characters";
    // "123" is cut to "12", so 10 - 3 - 12 - 7 = -12.
    EXPECT_EQ(w.lblpointsleft->text(), "-12");
    EXPECT_EQ(test::LabelsCutOff(w), std::vector<std::string>{});
}

TEST_F(WelcomeTest, LockedVantorHidesTheCountAndTakesEveryPresetAsItIs) {
    VantorRecord v = Vantor();
    v.races.clear();
    v.editableStats = "0";
    v.editableName = "0";
    v.startPoints = "25";
    v.editableStatValues = {"1", "2", "100", "0", "0", "0", "-1"};
    Welcome& w = Open(v);
    // A vantor with no races offers "Human".
    EXPECT_EQ(w.race->currentText(), "Human");
    EXPECT_TRUE(w.lblpointsleft->isHidden());
    EXPECT_TRUE(w.Label7->isHidden());
    EXPECT_TRUE(w.elements[0]->isReadOnly());
    EXPECT_TRUE(w.txtName->isReadOnly());
    // A locked entry shows all of "100", though typed entries hold two characters.
    EXPECT_EQ(w.elements[2]->text(), "100") << "a locked value is shown whole";

    w.cmdcreate->click();
    EXPECT_FALSE(PopupBox::IsOpen()) << "no points rule for locked stats";
    EXPECT_EQ(playGameCalls_, 1);
    const PlayerState& p = Game().Player;
    // Base plus preset: Strength 5 + 1 = 6, Max HP 20 + 100 = 120, Agility 1 + (-1) = 0. The
    // presets sum to 103 against 25 start points, and nothing is refused.
    EXPECT_EQ(p.PlayerStrength.asNumber(), 6);
    EXPECT_EQ(p.PlayerMaxHP.asNumber(), 120);
    EXPECT_EQ(p.PlayerAgility.asNumber(), 0);
    EXPECT_EQ(p.PlayerRace.asText(), "Human");
}

TEST_F(WelcomeTest, CreateRefusesBadEntriesWithANoticeAndKeepsThem) {
    struct Case {
        const char* what;
        std::array<const char*, 7> entries;
        const char* name;
        const char* notice;
    };
    const Case cases[] = {
        {"points left over", {"3", "3", "3", "", "", "", ""}, "Ann", "Please use all your available points!"},
        {"too many points", {"5", "6", "", "", "", "", ""}, "Ann", "You are using too many points!"},
        {"a negative entry", {"-5", "15", "", "", "", "", ""}, "Ann", "You cannot take points away from a stat!"},
        // A name the saved game could not spell is never taken with a "?".
        {"a letter the files cannot keep", {"5", "5", "", "", "", "", ""}, "Z\u0142oto",
         "The Name box cannot hold the letter U+0142 (letter 2 of its text): Morvane's files keep only Western "
         "European letters. Please write it another way."},
    };
    for (const Case& c : cases) {
        Welcome& w = Open(Vantor());
        Type(w, c.entries);
        w.txtName->setText(c.name);
        w.cmdcreate->click();
        ASSERT_TRUE(PopupBox::IsOpen()) << c.what;
        EXPECT_EQ(PopupBox::Get().text(), c.notice) << c.what;
        EXPECT_EQ(PopupBox::Get().caption(), "Morvane") << c.what;
        EXPECT_TRUE(w.isVisible()) << c.what;
        // A refused create keeps what was typed.
        EXPECT_EQ(w.elements[0]->text(), c.entries[0]) << c.what;
        EXPECT_EQ(playGameCalls_, 0) << c.what;
        EXPECT_TRUE(Game().Player.PlayerName.isEmpty()) << c.what;
        CloseNotice();
        // Unloading makes the next case's Open build a fresh window.
        Welcome::Unload();
    }
}

// Whether an entry shows its whole text in the room its style leaves for it.
bool ShowsWhole(const QLineEdit* entry) {
    // The frame option is built as the line edit's style would build it, to get the rectangle left
    // for the text.
    QStyleOptionFrame option;
    option.initFrom(entry);
    option.lineWidth = entry->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, entry);
    const QRect contents = entry->style()->subElementRect(QStyle::SE_LineEditContents, &option, entry);
    constexpr int kMarginsAndCursor = 2 * 2 + 1;
    // The text's width, plus two margins of 2 pixels and one pixel for the cursor, must fit the
    // contents width.
    return QFontMetrics(entry->font()).horizontalAdvance(entry->text()) + kMarginsAndCursor <= contents.width();
}

TEST_F(WelcomeTest, AVantorsOwnPresetsShowWholeAndAreAcceptedUnchanged) {
    struct Case {
        const char* what;
        const char* startPoints;
        std::array<std::string, 7> presets;
        std::size_t stat;
        double startsAt;  // the stat's start value: its base plus its preset
    };
    // Each case's presets sum to its start points, so none is left. Traced: Speed 2 - 2 = 0, Speed
    // 2 - 10 = -8, Strength 5 + 32767 = 32772.
    const Case cases[] = {
        {"100 Hit Points", "100", {"0", "0", "100", "0", "0", "0", "0"}, 2, 120},
        {"a race's Speed penalty", "10", {"12", "0", "0", "0", "0", "-2", "0"}, 5, 0},
        {"a penalty of -10", "0", {"10", "0", "0", "0", "0", "-10", "0"}, 5, -8},
        {"the 16-bit extremes", "0", {"32767", "0", "0", "0", "0", "-32767", "0"}, 0, 32772},
    };
    for (const Case& c : cases) {
        VantorRecord v = Vantor();
        v.startPoints = c.startPoints;
        v.editableStatValues = c.presets;
        Welcome& w = Open(v);
        for (std::size_t i = 0; i < 7; ++i) {
            // Compared in the Windows-1252 form, so the shown text must equal the preset string
            // exactly, sign included.
            EXPECT_EQ(platform::ToWin1252(w.elements[i]->text()), c.presets[i]) << c.what;
            EXPECT_TRUE(ShowsWhole(w.elements[i])) << c.what << ": entry " << i;
        }
        EXPECT_EQ(w.lblpointsleft->text(), "0") << c.what;
        EXPECT_EQ(test::LabelsCutOff(w), std::vector<std::string>{}) << c.what;

        w.cmdcreate->click();
        EXPECT_FALSE(PopupBox::IsOpen()) << c.what << ": " << PopupBox::Get().text();
        // Closing any notice here keeps one failed case from blocking the ones after it.
        if (PopupBox::IsOpen()) CloseNotice();
        const std::array<double, 7> stats = {
            Game().Player.PlayerStrength.asNumber(),  Game().Player.PlayerDefence.asNumber(),
            Game().Player.PlayerMaxHP.asNumber(),     Game().Player.PlayerMaxSP.asNumber(),
            Game().Player.PlayerSpellpower.asNumber(), Game().Player.PlayerSpeed.asNumber(),
            Game().Player.PlayerAgility.asNumber()};
        EXPECT_EQ(stats[c.stat], c.startsAt) << c.what;
        Welcome::Unload();
    }
    EXPECT_EQ(playGameCalls_, 4);
}

TEST_F(WelcomeTest, AnEmptyNameTakesTheDefaultAndNoNameAtAllIsRefused) {
    Welcome& w = Open(Vantor());
    Type(w, {"10", "", "", "", "", "", ""});
    w.txtName->clear();
    // With both the entry and the game's default name empty, there is no name to take.
    Game().Vantor.DefName.clear();
    w.cmdcreate->click();
    ASSERT_TRUE(PopupBox::IsOpen());
    EXPECT_EQ(PopupBox::Get().text(), "Please give your character a name!");
    CloseNotice();

    Game().Vantor.DefName = "Wanderer";
    w.cmdcreate->click();
    EXPECT_EQ(playGameCalls_, 1);
    // The name comes from the game state's DefName, set just before the click.
    EXPECT_EQ(playerNameAtPlay_, "Wanderer");
}

TEST_F(WelcomeTest, NoticeKeepsTheButtonsInertAndLeavesTheGameWindowAlone) {
    Welcome& w = Open(Vantor());
    // The block is held open for the new-game frame while the notice appears. The notice must not
    // set mainbusy on top of it.
    Game().Flags.Block.Open(Blocker::NewGameFrame);
    w.cmdcreate->click();
    ASSERT_TRUE(PopupBox::IsOpen());
    EXPECT_FALSE(Game().Flags.mainbusy()) << "the character window's notice sets no flag";

    Type(w, {"10", "", "", "", "", "", ""});
    // While the notice is open, Create and Cancel do nothing, even with every point used.
    w.cmdcreate->click();
    w.cmdCancel->click();
    EXPECT_EQ(playGameCalls_, 0);
    EXPECT_TRUE(Game().Flags.CreatingCharacter);
    EXPECT_TRUE(w.isVisible());

    platform::AdvanceVirtualClock(1);
    // One tick after the notice opened, the window's watch is running, and closing the notice
    // stops it.
    EXPECT_TRUE(w.popupdisplay.Running()) << "the watch runs while the notice is open";
    CloseNotice();
    EXPECT_FALSE(w.popupdisplay.Running());
    // The new-game frame's block is still held after the notice closes.
    EXPECT_TRUE(Game().Flags.unloaded());
    w.cmdcreate->click();
    EXPECT_EQ(playGameCalls_, 1);
}

TEST_F(WelcomeTest, CreateMakesThePlayerStartsPlayAndUnloads) {
    for (const char* sheet : {"\\images\\bodies\\defaultbody.bmp", "\\images\\boots\\defaultboots.bmp",
                              "\\images\\heads\\defaulthead.bmp", "\\images\\weapons\\defaultweapon.bmp"})
        WritePicture(sheet);
    // The shield layer starts non-empty, so the later check shows that creating clears it.
    GameTextures().grossshield = QImage(4, 4, QImage::Format_RGB32);

    Welcome& w = Open(Vantor());
    // Traced with the base stats: Strength 5 + 2 = 7, Max HP 20 + 3 = 23, Speed 2 + 5 = 7, using
    // all 10 points.
    Type(w, {"2", "", "3", "", "", "5", ""});
    w.txtName->setText("Ann");
    // Index 1 is Dwarf, since the empty race was skipped.
    w.race->setCurrentIndex(1);
    w.cmdcreate->click();

    EXPECT_EQ(playGameCalls_, 1);
    EXPECT_TRUE(windowHiddenAtPlay_) << "the window is hidden before play starts";
    EXPECT_EQ(Welcome::Existing(), nullptr);
    const PlayerState& p = Game().Player;
    EXPECT_EQ(p.PlayerName.asText(), "Ann");
    EXPECT_EQ(p.PlayerRace.asText(), "Dwarf");
    EXPECT_EQ(p.PlayerStrength.asNumber(), 7);
    EXPECT_EQ(p.PlayerHP.asNumber(), 23);
    EXPECT_EQ(p.PlayerMaxHP.asNumber(), 23);
    EXPECT_EQ(p.PlayerSpeed.asNumber(), 7);
    EXPECT_FALSE(Game().Flags.CreatingCharacter);

    const Textures& t = GameTextures();
    EXPECT_FALSE(t.grossbody.isNull());
    EXPECT_FALSE(t.grossweapon.isNull());
    EXPECT_TRUE(t.grossshield.isNull()) << "no shield layer";
    // No gloves sheet was written, so that layer stays empty.
    EXPECT_TRUE(t.grossgloves.isNull()) << "a missing sheet leaves that layer empty";
}

TEST_F(WelcomeTest, CancelGivesUpAndTheNextGameLoadsTheWindowAfresh) {
    Welcome& w = Open(Vantor());
    // Cancel must release this block, so unloaded() is false afterwards.
    Game().Flags.Block.Open(Blocker::DeadGame);
    Type(w, {"4", "", "", "", "", "", ""});
    w.cmdCancel->click();
    EXPECT_FALSE(Game().Flags.CreatingCharacter);
    EXPECT_FALSE(Game().Flags.unloaded());
    EXPECT_EQ(Welcome::Existing(), nullptr);
    EXPECT_EQ(playGameCalls_, 0);

    Game().Vantor.StatsToStart = 6;
    Welcome& fresh = Welcome::Get();
    EXPECT_EQ(fresh.race->count(), 0);
    EXPECT_EQ(fresh.elements[0]->text(), "");
    // The fresh window has no races and empty entries, and counts with the 6 start points just
    // set.
    EXPECT_EQ(fresh.lblpointsleft->text(), "6") << "the load counts with the start points of the moment";
}

TEST_F(WelcomeTest, CloseBoxGivesUpAsCancelDoesButNotWhileANoticeIsOpen) {
    Welcome& w = Open(Vantor());
    Game().Flags.Block.Open(Blocker::DeadGame);
    w.ShowPopup("Wait", "Morvane");
    // Closing is refused while the notice is open, and the window and flag stay as they were.
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(Game().Flags.CreatingCharacter);

    CloseNotice();
    // After the notice is closed, the close box gives up like Cancel: the window goes and the
    // block is released.
    w.close();
    EXPECT_EQ(Welcome::Existing(), nullptr);
    EXPECT_FALSE(Game().Flags.CreatingCharacter);
    EXPECT_FALSE(Game().Flags.unloaded()) << "the game window's menus work again";
}

}  // namespace
}  // namespace mv
