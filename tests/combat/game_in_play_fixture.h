#pragma once
// A game in play for the tests of what belongs to a game: the test character
// on a map of its own, saved, with an enemy, a vantor and an item that kills,
// and the ways a test opens a battle, a level-up or the character window.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "formats/event_records.h"
#include "formats/saved_event_file.h"
#include "formats/single_item_file.h"
#include "platform/system/clock.h"
#include "platform/system/stored_path.h"
#include "state/game_state.h"
#include "state/popup_box.h"
#include "state/update_character_window.h"
#include "state/welcome_window.h"
#include "tests/combat/battle_window_fixture.h"
#include "tests/support/list_box.h"

namespace mv::test {

inline const std::string kSep = "\x83";  // between the fields of a vantor record

// A vantor whose stats are locked, so "Create!" accepts at once: races Elf
// and Dwarf, base stats 5 5 20 10 1 3 3 plus 1 each.
inline std::string Vantor(const std::string& startMap) {
    return "Isle" + kSep + "An isle" + kSep + ":\\config\\e.mvc:\\config\\i.mvc:\\config\\s.mvc:\\config\\n.mvc:" +
           startMap + kSep + ":Elf:Dwarf" + kSep + "0" + kSep + "10" + kSep + ":5:5:20:10:1:3:3\xA3:1:1:1:1:1:1:1" +
           kSep + "2" + kSep + "1" + kSep + "Rowan";
}

// A second vantor with lists, races, points, a default name and a start
// map of its own.
inline const std::string kDune =
    "Dune" + kSep + "Sands" + kSep + ":\\dune\\e.mvc:\\dune\\i.mvc:\\dune\\s.mvc:\\dune\\n.mvc:\\maps\\dune.mvm" + kSep +
    ":Nomad" + kSep + "0" + kSep + "4" + kSep + ":2:2:9:9:1:1:1\xA3:0:0:0:0:0:0:0" + kSep + "5" + kSep + "1" + kSep +
    "Sela";

inline std::string Item(const std::string& name, const std::string& events) {
    return "/" + name + "\xD6" "1\xD6\xD6" + events + "\xD6" "1\xD6" "1";
}

inline const std::string kKill = "*&Player HP: -= :100^1";
inline const std::string kPayLater = "*&Player Gold: += :500^1";

inline bool WelcomeShown() { return Welcome::Existing() != nullptr && Welcome::Existing()->isVisible(); }

// A game in play: the test character renamed "Hero" on "\maps\arena.mvm",
// saved as "\saves\hero.mvs", with an Orc in the enemy list, the vantor
// "Isle" in the list and an item whose event takes 100 hit points.
class GameInPlayFixture : public BattleWindowFixture {
protected:
    void SetUp() override {
        BattleWindowFixture::SetUp();
        main_->EndProgram = [this] { ++programEnds_; };
        main_->later.openLevelEditor = [this] { ++editorOpens_; };
        for (const char* sheet : {"\\images\\bodies\\defaultbody.bmp", "\\images\\heads\\defaulthead.bmp",
                                  "\\images\\boots\\defaultboots.bmp", "\\images\\gloves\\defaultgloves.bmp",
                                  "\\images\\weapons\\defaultweapon.bmp"})
            WritePicture(sheet);
        WriteMap("\\maps\\arena.mvm", SampleMap(20, 15));
        WriteMap("\\maps\\start.mvm", SampleMap(12, 10));
        WriteFile("\\vantors\\isle.mvv", FormatSingleItemFile(Vantor("\\maps\\start.mvm")));
        std::filesystem::create_directories(folder_ / "saves");
        std::filesystem::create_directories(folder_ / "events");
        ASSERT_TRUE(WriteSavedEventFile(folder_ / "events" / "kill.mve",
                                        EventRecord::Parse("Poison\xA3" "5;5\xA3\xA3" + kKill)));

        dialogs_->AnswerOpen(Full("maps/arena.mvm"));
        main_->mnuMainPlayCustom_Click();
        ASSERT_TRUE(Game().Flags.GameRunning);
        PlayerState& p = Game().Player;
        p.PlayerName = GameValue::Text("Hero");
        p.PlayerStrength = GameValue::Number(10);
        p.PlayerDefence = GameValue::Number(4);
        p.PlayerHP = p.PlayerMaxHP = GameValue::Number(20);
        p.PlayerGold = GameValue::Number(50);
        dialogs_->AnswerSave(Full("saves/hero.mvs"));
        main_->SaveGame();
        ASSERT_FALSE(PopupBox::IsOpen()) << Notice();
        WriteEnemies(Enemy("Orc", "Warrior", "300"));
        game_ = Game().InPlay.Number();
    }
    void TearDown() override {
        Welcome::Unload();
        UpdateCharacter::Unload();
        BattleWindowFixture::TearDown();
    }

    std::string Full(const std::string& relative) const { return platform::FullPathText(folder_ / relative); }
    static std::string Notice() { return PopupBox::IsOpen() ? PopupBox::Get().text() : std::string(); }
    static void CloseNotice() {
        PopupBox::Get().cmdclosepopup_Click();
        platform::AdvanceVirtualClock(2);
    }

    BattleScreen& StartBattle() {
        GameState& g = Game();
        g.Battle.EventBattle = true;
        g.Battle.BattleEnemyList = "/Orc-Warrior";
        BattleScreen& b = Start();
        g.Battle.PlayerTurn = true;
        b.EnableButtons();
        return b;
    }
    void WaitForLevelUp() {
        Game().Player.ExpToNextLevel = GameValue::Number(0);
        main_->CheckForLevelUp();
        CloseNotice();
        ASSERT_NE(UpdateCharacter::Existing(), nullptr);
    }
    // Uses the carried item whose event takes 100 hit points in the battle.
    void DrinkPoison(BattleScreen& b) {
        Game().Player.PlayerItems = Item("Poison", "\\events\\kill.mve");
        b.UpdatePlayerStats();
        b.cmditem_Click();
        b.lstPItems->setCurrentRow(0);
        b.lbluseitem_Click();
    }
    // Opens New Game on the vantor and runs `inside` while the character
    // window waits; then gives the new character up if it is still open.
    void WhileCharacterWindowWaits(std::function<void()> inside, const std::string& vantor = "Isle") {
        main_->mnuMainNew_Click();
        ClickLineReading(main_->lstVantors, vantor);
        platform::PostToMainThread([inside = std::move(inside)] {
            inside();
            if (PopupBox::IsOpen()) CloseNotice();
            if (WelcomeShown()) Welcome::Get().cmdCancel_Click();
        });
        main_->lblNG_Click(0);
    }

    // What the character window after a death offers, and the map its
    // "Create!" starts on.
    struct NextCharacter {
        int races;
        std::string firstRace;
        std::string hitPoints;
        std::string name;
        std::string startMap;
    };
    // Kills the player on the map, checks the character window that follows
    // and creates the next character there. The death and the new character
    // change no vantor setting: the next game is the one that died.
    void DieAndCreateAgain(const NextCharacter& next) {
        const VantorSettings before = Game().Vantor;
        main_->EventActions(kKill);
        EXPECT_EQ(Notice(), "You have died!");
        CloseNotice();
        const auto expectSettingsKept = [&before] {
            const VantorSettings& v = Game().Vantor;
            EXPECT_EQ(v.ListFiles, before.ListFiles);
            EXPECT_EQ(v.ExpStats, before.ExpStats);
            EXPECT_EQ(v.StatsToStart, before.StatsToStart);
            EXPECT_EQ(v.DefName, before.DefName);
        };
        expectSettingsKept();
        ASSERT_TRUE(WelcomeShown());
        Welcome& w = Welcome::Get();
        ASSERT_EQ(w.race->count(), next.races);
        EXPECT_EQ(w.race->itemText(0).toStdString(), next.firstRace);
        EXPECT_EQ(w.lblBStats[2]->text().toStdString(), next.hitPoints);
        EXPECT_EQ(w.txtName->text().toStdString(), next.name);
        w.cmdcreate_Click();
        EXPECT_EQ(Game().Level.CurrentMapPath, next.startMap);
        expectSettingsKept();
        EXPECT_EQ(Game().Player.PlayerRace, GameValue::Text(next.firstRace));
        EXPECT_TRUE(Game().Flags.GameRunning);
        EXPECT_FALSE(Game().Flags.unloaded());
    }

    std::uint64_t game_ = 0;
    int programEnds_ = 0;
    int editorOpens_ = 0;
};

}  // namespace mv::test
