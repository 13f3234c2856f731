// What belongs to a game ends with it: the commands that replace or end the
// game against each part of the game that may be open, and the faults that
// let an old game's battle, level-up, character window or event run act on
// the next one.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "formats/event_records.h"
#include "formats/saved_event_file.h"
#include "formats/single_item_file.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "platform/system/stored_path.h"
#include "state/game_in_play.h"
#include "state/game_state.h"
#include "state/new_game.h"
#include "state/popup_box.h"
#include "state/update_character_window.h"
#include "state/welcome_window.h"
#include "tests/combat/battle_window_fixture.h"

namespace mv::test {
namespace {

using platform::DialogAnswer;

const std::string kSep = "\x83";  // between the fields of a vantor record

// A vantor whose stats are locked, so "Create!" accepts at once: races Elf
// and Dwarf, base stats 5 5 20 10 1 3 3 plus 1 each.
std::string Vantor(const std::string& startMap) {
    return "Isle" + kSep + "An isle" + kSep + ":\\config\\e.mvc:\\config\\i.mvc:\\config\\s.mvc:\\config\\n.mvc:" +
           startMap + kSep + ":Elf:Dwarf" + kSep + "0" + kSep + "10" + kSep + ":5:5:20:10:1:3:3\xA3:1:1:1:1:1:1:1" +
           kSep + "2" + kSep + "1" + kSep + "Rowan";
}

// A second vantor with lists, races, points, a default name and a start
// map of its own.
const std::string kDune = "Dune" + kSep + "Sands" + kSep +
                          ":\\dune\\e.mvc:\\dune\\i.mvc:\\dune\\s.mvc:\\dune\\n.mvc:\\maps\\dune.mvm" + kSep +
                          ":Nomad" + kSep + "0" + kSep + "4" + kSep + ":2:2:9:9:1:1:1\xA3:0:0:0:0:0:0:0" + kSep + "5" +
                          kSep + "1" + kSep + "Sela";

std::string Item(const std::string& name, const std::string& events) {
    return "/" + name + "\xD6" "1\xD6\xD6" + events + "\xD6" "1\xD6" "1";
}

const std::string kKill = "*&Player HP: -= :100^1";
const std::string kPayLater = "*&Player Gold: += :500^1";

enum class Part { Battle, LevelUp, CharacterWindow, Message, Shop };
enum class Command { Load, NewCharacter, PlayCustom, CreateCustom, Death, Exit };

const char* Name(Part p) {
    switch (p) {
        case Part::Battle: return "Battle";
        case Part::LevelUp: return "LevelUp";
        case Part::CharacterWindow: return "CharacterWindow";
        case Part::Message: return "Message";
        case Part::Shop: return "Shop";
    }
    return "";
}
const char* Name(Command c) {
    switch (c) {
        case Command::Load: return "Load";
        case Command::NewCharacter: return "NewCharacter";
        case Command::PlayCustom: return "PlayCustom";
        case Command::CreateCustom: return "CreateCustom";
        case Command::Death: return "Death";
        case Command::Exit: return "Exit";
    }
    return "";
}

void PrintTo(Part p, std::ostream* os) { *os << Name(p); }
void PrintTo(Command c, std::ostream* os) { *os << Name(c); }

enum class Outcome {
    Refused,        // the old game and its part go on untouched
    BattleDefeat,   // the battle is lost; Space ends it and the game
    GameEnds,       // the game ends at once; each of its parts with it
    ProgramEnds,
    CannotMeet,     // no game is in play, or nothing can kill the player then
};

Outcome Expected(Command c, Part p) {
    if (c == Command::Exit) return Outcome::ProgramEnds;
    if (c != Command::Death) return Outcome::Refused;
    // A death comes from an event run or a battle: while the character
    // window waits no game is played, and while a message or shop waits no
    // run acts.
    switch (p) {
        case Part::Battle: return Outcome::BattleDefeat;
        case Part::LevelUp: return Outcome::GameEnds;
        default: return Outcome::CannotMeet;
    }
}

std::string_view NoticeFor(Part p) {
    switch (p) {
        case Part::Battle: return GameInPlay::PartNotice(GamePart::Battle);
        case Part::LevelUp: return GameInPlay::PartNotice(GamePart::LevelUp);
        case Part::CharacterWindow: return GameInPlay::PartNotice(GamePart::CharacterWindow);
        default: return {};  // the window is blocked: the command does nothing, as ever
    }
}

bool WelcomeShown() { return Welcome::Existing() != nullptr && Welcome::Existing()->isVisible(); }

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
        const QList<QListWidgetItem*> found =
            main_->lstVantors->findItems(QString::fromStdString(vantor), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << vantor;
        main_->lstVantors->setCurrentItem(found[0]);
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

class CommandAgainstPart : public GameInPlayFixture,
                           public testing::WithParamInterface<std::tuple<Command, Part>> {
protected:
    void Open(Part part) {
        GameState& g = Game();
        switch (part) {
            case Part::Battle: battle_ = &StartBattle(); break;
            case Part::LevelUp: WaitForLevelUp(); break;
            case Part::CharacterWindow: break;  // opened around the command
            case Part::Message:
                main_->EventActions("*Elder;Hello there.^2" + kPayLater);
                ASSERT_TRUE(g.Flags.Block.IsOpen(Blocker::Message));
                break;
            case Part::Shop:
                main_->EventActions("*`Potion\xD6" "1\xD6\xD6\xD6" "1\xD6" "1@3~20~%1%1%1%Bob's%Welcome!%^4" +
                                    kPayLater);
                ASSERT_TRUE(g.Flags.Block.IsOpen(Blocker::Shop));
                break;
        }
    }
    void Run(Command command, Part part) {
        switch (command) {
            case Command::Load:
                dialogs_->AnswerOpen(Full("saves/hero.mvs"));
                main_->mnuMainLoad_Click();
                break;
            case Command::NewCharacter: main_->mnuMainNew_Click(); break;
            case Command::PlayCustom:
                dialogs_->AnswerOpen(Full("maps/start.mvm"));
                main_->mnuMainPlayCustom_Click();
                break;
            case Command::CreateCustom:
                dialogs_->AnswerMessage(DialogAnswer::Yes);
                main_->mnuMainCreateCustom_Click();
                break;
            case Command::Death:
                if (part == Part::Battle)
                    DrinkPoison(*battle_);
                else
                    main_->EventActions(kKill);
                break;
            case Command::Exit:
                dialogs_->AnswerMessage(DialogAnswer::Yes);
                main_->mnuMainExit_Click();
                break;
        }
        // A refused command asks nothing.
        answersLeft_ = dialogs_->pendingAnswers();
        dialogs_->DropPendingAnswers();
    }
    // The part is still the old game's, and the old game still in play.
    void ExpectStillOpen(Part part) {
        const GameState& g = Game();
        switch (part) {
            case Part::Battle:
                EXPECT_TRUE(g.Flags.InCombat);
                EXPECT_EQ(BattleScreen::Existing(), battle_);
                break;
            case Part::LevelUp:
                EXPECT_TRUE(g.Flags.LevelUpPending);
                EXPECT_NE(UpdateCharacter::Existing(), nullptr);
                break;
            case Part::CharacterWindow: EXPECT_TRUE(WelcomeShown()); break;
            case Part::Message: EXPECT_TRUE(g.Flags.Block.IsOpen(Blocker::Message)); break;
            case Part::Shop: EXPECT_TRUE(g.Flags.Block.IsOpen(Blocker::Shop)); break;
        }
    }
    void ExpectRefused(Command command, Part part) {
        const GameState& g = Game();
        EXPECT_TRUE(g.InPlay.StillInPlay(game_));
        EXPECT_TRUE(g.Flags.GameRunning);
        EXPECT_EQ(g.Player.PlayerName, GameValue::Text("Hero"));
        EXPECT_EQ(g.Level.CurrentMapPath, "\\maps\\arena.mvm");
        EXPECT_EQ(Notice(), NoticeFor(part));
        EXPECT_EQ(editorOpens_, 0);
        EXPECT_EQ(answersLeft_, command == Command::NewCharacter ? 0u : 1u) << "a dialog was shown";
        EXPECT_TRUE(main_->NewGameFrame->isHidden() || part == Part::CharacterWindow);
        ExpectStillOpen(part);
    }
    // Nothing of the game just ended is left to act, now or later.
    static void ExpectNothingOfTheGameLeft() {
        const GameState& g = Game();
        EXPECT_FALSE(g.Flags.GameRunning);
        EXPECT_FALSE(g.Flags.InCombat);
        EXPECT_EQ(BattleScreen::Existing(), nullptr);
        EXPECT_FALSE(g.Flags.LevelUpPending);
        EXPECT_EQ(UpdateCharacter::Existing(), nullptr);
        EXPECT_FALSE(g.Message.eventinuse);
        EXPECT_TRUE(g.Message.pendingRuns.empty());
        EXPECT_EQ(g.Message.leftoveractions, "");
    }
    void ExpectClocksStayOff() {
        platform::AdvanceVirtualClock(120000);
        EXPECT_FALSE(main_->daynight.Enabled());
        EXPECT_FALSE(main_->NPCWander.Enabled());
        EXPECT_FALSE(main_->AniTimer.Enabled());
        EXPECT_FALSE(Game().Flags.GameRunning);
    }

    BattleScreen* battle_ = nullptr;
    std::size_t answersLeft_ = 0;
};

TEST_P(CommandAgainstPart, NoPartOfTheOldGameActsOnTheNextOne) {
    // Plain names, not a structured binding: the lambdas below capture them.
    const Command command = std::get<0>(GetParam());
    const Part part = std::get<1>(GetParam());
    const Outcome outcome = Expected(command, part);
    if (outcome == Outcome::CannotMeet) GTEST_SKIP() << "a death cannot happen then";
    Open(part);

    const auto check = [&] {
        switch (outcome) {
            case Outcome::Refused: ExpectRefused(command, part); break;
            case Outcome::ProgramEnds: EXPECT_EQ(programEnds_, 1); break;
            case Outcome::BattleDefeat: {
                // No death on the map inside the fight: the battle is lost.
                EXPECT_EQ(Notice(), "");
                EXPECT_FALSE(WelcomeShown());
                EXPECT_TRUE(battle_->endfight);
                EXPECT_EQ(battle_->result, BattleResult::PlayerFell);
                const double hp = Game().Player.PlayerHP.asNumber();
                platform::AdvanceVirtualClock(5000);  // the enemy no longer strikes
                EXPECT_EQ(Game().Player.PlayerHP.asNumber(), hp);
                PressSpace();
                EXPECT_EQ(Notice(), "You have died!");
                ExpectNothingOfTheGameLeft();
                EXPECT_FALSE(main_->introframe->isHidden());
                ExpectClocksStayOff();
                break;
            }
            case Outcome::GameEnds:
                EXPECT_EQ(Notice(), "You have died!");
                ExpectNothingOfTheGameLeft();
                ExpectClocksStayOff();
                break;
            case Outcome::CannotMeet: break;
        }
    };
    if (part == Part::CharacterWindow) {
        WhileCharacterWindowWaits([&] {
            Run(command, part);
            check();
        });
        // The wait ended with the old game still the one in play.
        if (outcome == Outcome::Refused) {
            EXPECT_EQ(Game().Player.PlayerName, GameValue::Text("Hero"));
            EXPECT_EQ(Game().Level.CurrentMapPath, "\\maps\\arena.mvm");
        }
        return;
    }
    Run(command, part);
    check();
}

INSTANTIATE_TEST_SUITE_P(EachCommandAndPart, CommandAgainstPart,
                         testing::Combine(testing::Values(Command::Load, Command::NewCharacter, Command::PlayCustom,
                                                          Command::CreateCustom, Command::Death, Command::Exit),
                                          testing::Values(Part::Battle, Part::LevelUp, Part::CharacterWindow,
                                                          Part::Message, Part::Shop)),
                         [](const testing::TestParamInfo<std::tuple<Command, Part>>& info) {
                             return std::string(Name(std::get<0>(info.param))) + "During" +
                                    Name(std::get<1>(info.param));
                         });

using GameInPlayTest = GameInPlayFixture;

// A level gained in battle waits for its points: a save then would come back
// at the new level without its points, so it waits too.
TEST_F(GameInPlayTest, ASaveWaitsForTheLevelUpsPoints) {
    WaitForLevelUp();
    const std::size_t dialogsBefore = dialogs_->shown().size();
    main_->mnuMainSave_Click();
    EXPECT_EQ(Notice(), GameInPlay::PartNotice(GamePart::LevelUp));
    EXPECT_EQ(dialogs_->shown().size(), dialogsBefore);
}

// Should a load end the character window's wait all the same, the wait
// leaves the loaded game as it is instead of putting the old player back.
TEST_F(GameInPlayTest, TheCharacterWindowsWaitKeepsAGameLoadedMeanwhile) {
    Game().Player.PlayerName = GameValue::Text("Other");
    Enter("\\maps\\start.mvm");
    WhileCharacterWindowWaits([this] {
        dialogs_->AnswerOpen(Full("saves/hero.mvs"));
        main_->OpenGame();
    });
    EXPECT_FALSE(WelcomeShown());
    EXPECT_EQ(Game().Player.PlayerName, GameValue::Text("Hero"));
    EXPECT_EQ(Game().Level.CurrentMapPath, "\\maps\\arena.mvm");
    EXPECT_TRUE(main_->NewGameFrame->isHidden());
}

// The New Game frame cannot be given up under its own character window.
TEST_F(GameInPlayTest, TheNewGameFrameWaitsForItsCharacterWindow) {
    WhileCharacterWindowWaits([this] {
        main_->lblNG_Click(1);
        EXPECT_FALSE(main_->NewGameFrame->isHidden());
        EXPECT_TRUE(Game().Flags.Block.IsOpen(Blocker::NewGameFrame));
    });
}

// A battle ended as its defeat gives back only what it lent: the loaded
// player keeps the saved stats.
TEST_F(GameInPlayTest, AnItemThatKillsInBattleLosesTheBattleWithoutTheMapsDeath) {
    BattleScreen& b = StartBattle();
    Game().Player.PlayerHP = GameValue::Number(5);
    DrinkPoison(b);
    EXPECT_NE(Notice(), "You have died!");
    EXPECT_TRUE(Game().Flags.InCombat);
    EXPECT_TRUE(b.endfight);
    EXPECT_EQ(b.EventLines().back(), "Hero has fallen...");
    EXPECT_FALSE(b.cmdattack->isEnabled());
}

// After a death the character window offers the vantor's races and stats,
// and "Create!" starts a living character.
TEST_F(GameInPlayTest, TheCharacterWindowAfterADeathIsTheVantorsOwn) {
    WhileCharacterWindowWaits([] {
        Welcome::Get().cmdcreate_Click();
    });
    ASSERT_EQ(Game().Player.PlayerName, GameValue::Text("Rowan"));
    DieAndCreateAgain({2, "Elf", "20", "Rowan", "\\maps\\start.mvm"});
    const PlayerState& p = Game().Player;
    EXPECT_EQ(p.PlayerMaxHP.asNumber(), 21);
    EXPECT_EQ(p.PlayerHP.asNumber(), 21);
}

// The rest of the run that killed the player does not go on at the intro.
TEST_F(GameInPlayTest, TheRunThatKillsThePlayerEndsWithTheGame) {
    main_->EventActions(kKill + "*Elder;You should not see this.^2" + kPayLater);
    EXPECT_EQ(Notice(), "You have died!");
    EXPECT_FALSE(Game().Flags.Block.IsOpen(Blocker::Message));
    EXPECT_EQ(Game().Player.PlayerGold.asNumber(), 0);
    EXPECT_TRUE(Game().Message.pendingRuns.empty());
}

// A death in a loaded game goes on with that game's vantor, not the one the
// New Game list chose last: its lists, its points and its start map. The
// death changes no vantor setting.
TEST_F(GameInPlayTest, ADeathInALoadedGameGoesOnWithThatGamesVantor) {
    WriteMap("\\maps\\dune.mvm", SampleMap(12, 10));
    WriteFile("\\vantors\\dune.mvv", FormatSingleItemFile(kDune));
    WhileCharacterWindowWaits([] { Welcome::Get().cmdcreate_Click(); }, "Isle");
    ASSERT_EQ(Game().Level.CurrentMapPath, "\\maps\\start.mvm");
    dialogs_->AnswerSave(Full("saves/isle.mvs"));
    main_->SaveGame();
    WhileCharacterWindowWaits([] { Welcome::Get().cmdcreate_Click(); }, "Dune");
    ASSERT_EQ(Game().Level.CurrentMapPath, "\\maps\\dune.mvm");
    dialogs_->AnswerOpen(Full("saves/isle.mvs"));
    main_->OpenGame();
    ASSERT_EQ(Game().Level.CurrentMapPath, "\\maps\\start.mvm");
    ASSERT_EQ(Game().Vantor.ListFiles[0], "\\config\\e.mvc");
    ASSERT_EQ(Game().Vantor.ExpStats.asNumber(), 2);
    DieAndCreateAgain({2, "Elf", "20", "Rowan", "\\maps\\start.mvm"});
}

// A death in a custom level goes on in that level, with the default lists
// and the test character's race and stats, whatever vantor was chosen before.
TEST_F(GameInPlayTest, ADeathInACustomLevelGoesOnInThatLevel) {
    WhileCharacterWindowWaits([] { Welcome::Get().cmdcreate_Click(); });
    ASSERT_EQ(Game().Level.CurrentMapPath, "\\maps\\start.mvm");
    dialogs_->AnswerOpen(Full("maps/arena.mvm"));
    main_->mnuMainPlayCustom_Click();
    ASSERT_EQ(Game().Level.CurrentMapPath, "\\maps\\arena.mvm");
    ASSERT_EQ(Game().Vantor.ListFiles[0], kDefaultListFiles[0]);
    DieAndCreateAgain({1, "Human", "1", "Tester", "\\maps\\arena.mvm"});
    EXPECT_EQ(Game().Player.PlayerMaxHP.asNumber(), 1);
}

}  // namespace
}  // namespace mv::test
