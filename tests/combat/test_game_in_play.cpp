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
#include <QRadioButton>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "formats/event_records.h"
#include "formats/map_file.h"
#include "formats/numbers.h"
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
#include "tests/combat/game_in_play_fixture.h"
#include "tests/platform/media/midi_bytes.h"
#include "world/key_codes.h"

namespace mv::test {
namespace {

using platform::DialogAnswer;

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

// A load that reaches its dialog while the character window waits asks
// again once the dialog returns: it loads nothing, and the wait, given up,
// puts the player of before back.
TEST_F(GameInPlayTest, ALoadReachedDuringTheCharacterWindowsWaitLoadsNothing) {
    Game().Player.PlayerName = GameValue::Text("Other");
    Enter("\\maps\\start.mvm");
    WhileCharacterWindowWaits([this] {
        dialogs_->AnswerOpen(Full("saves/hero.mvs"));
        main_->OpenGame();
        EXPECT_EQ(Notice(), GameInPlay::PartNotice(GamePart::CharacterWindow));
        EXPECT_TRUE(WelcomeShown());
    });
    EXPECT_FALSE(WelcomeShown());
    EXPECT_EQ(Game().Player.PlayerName, GameValue::Text("Other"));
    EXPECT_EQ(Game().Level.CurrentMapPath, "\\maps\\start.mvm");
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

// The NPC tick lets the window handle its messages while the events of an
// NPC that met the player are scanned: a game started there, on the same
// map, is left alone by the rest of the tick.
TEST_F(GameInPlayTest, AnNpcTickDuringWhichTheGameIsReplacedMovesNoNpcOfTheNextGame) {
    MapFile map = SampleMap(20, 15);
    map.events = "\xDCGreet\xA3-2;-2\xA3\xA3*Greeted;body;v^9";
    NPCRecord first = Npc("Fa", 3, 2);
    first.followsPlayer = "1";
    first.events = "Greet";
    NPCRecord second = Npc("Fb", 8, 5);
    second.followsPlayer = "1";
    map.npcs = {first, second};
    WriteMap("\\maps\\npcs.mvm", map);
    Enter("\\maps\\npcs.mvm", true, "2;2");
    // The tick's own first turn comes before the scan's.
    platform::PostToMainThread([this] {
        platform::PostToMainThread([this] {
            dialogs_->AnswerOpen(Full("maps/npcs.mvm"));
            main_->mnuMainPlayCustom_Click();
        });
    });
    main_->NPCWander_Timer();
    ASSERT_FALSE(Game().InPlay.StillInPlay(game_));
    EXPECT_EQ(Game().Level.CurrentMapPath, "\\maps\\npcs.mvm");
    EXPECT_EQ(Game().Level.NPCGrid.Get(8, 5).substr(0, 3), "Fb:");
    EXPECT_EQ(Game().Player.JournalText, "");
}

std::string Cell() {
    return FormatNumber(Game().Player.PlayerX.asNumber()) + ";" + FormatNumber(Game().Player.PlayerY.asNumber());
}

// A load handled in the turn the event scan gives the window, after the
// "Player Enters" event of the map being entered matched and before it ran:
// the event belongs to the game left behind and never runs.
TEST_F(GameInPlayTest, AnEventMatchedBeforeALoadDoesNotRunOnTheLoadedGame) {
    Enter("\\maps\\arena.mvm", true, "3;4");
    Game().Player.PlayerGold = GameValue::Number(5);
    dialogs_->AnswerSave(Full("saves/arena.mvs"));
    main_->SaveGame();
    MapFile walk = SampleMap(20, 15);
    walk.events = "\xDCWalk\xA3-1;-1\xA3\xA3*Player;:Move Down:Move Down:Move Down:Move Down;0^5"
                  "*&Player Gold: += :1000^1";
    WriteMap("\\maps\\walk.mvm", walk);

    platform::PostToMainThread([this] {
        dialogs_->AnswerOpen(Full("saves/arena.mvs"));
        main_->mnuMainLoad_Click();
    });
    Enter("\\maps\\walk.mvm");
    EXPECT_EQ(Game().Level.CurrentMapPath, "\\maps\\arena.mvm");
    EXPECT_EQ(Cell(), "3;4");
    EXPECT_EQ(Game().Player.PlayerGold.asNumber(), 5);
}

// A load of a save of the same map, handled while a step redraws the map:
// the rest of the step (the cell's event) belongs to the game left behind.
TEST_F(GameInPlayTest, AStepDuringWhichTheSameMapIsLoadedFiresNothingOnTheLoadedGame) {
    MapFile pay = SampleMap(20, 15);
    pay.events = "\xDCPay\xA3" "5;5\xA3\xA3*&Player Gold: += :1000^1";
    WriteMap("\\maps\\pay.mvm", pay);
    Enter("\\maps\\pay.mvm", true, "5;5");
    Game().Player.PlayerGold = GameValue::Number(5);
    dialogs_->AnswerSave(Full("saves/pay.mvs"));
    main_->SaveGame();
    Enter("\\maps\\pay.mvm", true, "4;5");

    platform::PostToMainThread([this] {
        dialogs_->AnswerOpen(Full("saves/pay.mvs"));
        main_->mnuMainLoad_Click();
    });
    main_->MoveChar(kKeyRight);
    EXPECT_EQ(Cell(), "5;5");
    EXPECT_EQ(Game().Player.PlayerGold.asNumber(), 5);
}

// Where a run, a scan, a step or a Move lets the window handle its messages,
// or the player is waited for.
enum class YieldPoint { ScanTurn, StepRedraw, SameMapRedraw, MovePause, MessageWait, PromptWait, Shop };

const char* Name(YieldPoint y) {
    switch (y) {
        case YieldPoint::ScanTurn: return "ScanTurn";
        case YieldPoint::StepRedraw: return "StepRedraw";
        case YieldPoint::SameMapRedraw: return "SameMapRedraw";
        case YieldPoint::MovePause: return "MovePause";
        case YieldPoint::MessageWait: return "MessageWait";
        case YieldPoint::PromptWait: return "PromptWait";
        case YieldPoint::Shop: return "Shop";
    }
    return "";
}
void PrintTo(YieldPoint y, std::ostream* os) { *os << Name(y); }

// The game as a player sees it.
std::string GameNow(const Main& main) {
    const GameState& g = Game();
    const auto on = [](const platform::Timer& t) { return t.Enabled() ? "on" : "off"; };
    return "game " + std::to_string(g.InPlay.Number()) + (g.Flags.GameRunning ? " on " : " over, last on ") +
           g.Level.CurrentMapPath + " at " + Cell() + " facing " + std::to_string(g.Player.PlayerFacing) + " with " +
           FormatNumber(g.Player.PlayerGold.asNumber()) + " gold, " + std::to_string(g.Message.pendingRuns.size()) +
           " runs pending, clocks " + on(main.AniTimer) + " " + on(main.NPCWander) + " " + on(main.daynight);
}

// Each command that replaces or ends the game, handled at each point where
// the game yields: nothing of the game it replaced acts afterwards. The map
// "yield.mvm" pays 1000 gold on the cell (5, 5); the player stands beside
// it, on (4, 5); the save and the vantor's start map are of the same map.
class YieldAgainstCommand : public GameInPlayFixture,
                            public testing::WithParamInterface<std::tuple<YieldPoint, Command>> {
protected:
    void SetUp() override {
        GameInPlayFixture::SetUp();
        MapFile map = SampleMap(20, 15);
        map.events = "\xDCPay\xA3" "5;5\xA3\xA3" + kPay;
        WriteMap("\\maps\\yield.mvm", map);
        WriteFile("\\vantors\\isle.mvv", FormatSingleItemFile(Vantor("\\maps\\yield.mvm")));
        Enter("\\maps\\yield.mvm", true, "3;3");
        dialogs_->AnswerSave(Full("saves/yield.mvs"));
        main_->SaveGame();
        Enter("\\maps\\yield.mvm", true, "4;5");
        main_->optmessage[1]->setChecked(true);  // pasted messages
        game_ = Game().InPlay.Number();
    }

    void Replace(Command command) {
        switch (command) {
            case Command::Load:
                dialogs_->AnswerOpen(Full("saves/yield.mvs"));
                main_->mnuMainLoad_Click();
                break;
            case Command::NewCharacter: {
                main_->mnuMainNew_Click();
                if (main_->NewGameFrame->isHidden()) break;
                main_->lstVantors->setCurrentRow(0);
                platform::PostToMainThread([] { Welcome::Get().cmdcreate_Click(); });
                main_->lblNG_Click(0);
                break;
            }
            case Command::PlayCustom:
                dialogs_->AnswerOpen(Full("maps/yield.mvm"));
                main_->mnuMainPlayCustom_Click();
                break;
            case Command::Death: main_->EventActions(kKill); break;
            default: FAIL() << "not a command that replaces the game";
        }
        answersLeft_ = dialogs_->pendingAnswers();
        dialogs_->DropPendingAnswers();
    }

    // Runs what yields inside itself: the scan of a "Player Enters" event
    // that pays, then walks; the step onto (5, 5); an entry of the map being
    // played, which only places the player and redraws, then restarts the
    // map's clocks; a Move whose first step pauses, then turns the player,
    // pauses again and steps onto (5, 5), followed by a payment.
    void RunThrough(YieldPoint point) {
        switch (point) {
            case YieldPoint::ScanTurn:
                main_->CheckEvents(true, Game().Player.PlayerX, Game().Player.PlayerY,
                                   "\xDCWalk\xA3-1;-1\xA3\xA3" + kPay + "*Player;:Move Down:Move Down;0^5");
                break;
            case YieldPoint::StepRedraw: main_->MoveChar(kKeyRight); break;
            case YieldPoint::SameMapRedraw:
                main_->EventActions("*&Current Level: = :\\maps\\yield.mvm^1" + kPay);
                break;
            case YieldPoint::MovePause:
                main_->EventActions("*Player;:Enable Special Tiles:Look Left:Move Right;250^5" + kPay);
                break;
            default: FAIL() << "the player is waited for";
        }
    }
    // Opens the wait with a payment queued behind it, or ends it.
    void Wait(YieldPoint point) {
        switch (point) {
            case YieldPoint::MessageWait: main_->EventActions("*Elder;Hello there.^2" + kPay); break;
            case YieldPoint::PromptWait: main_->EventActions("*Well?;:Yes (Index)^8" + kPay); break;
            case YieldPoint::Shop:
                main_->EventActions("*`Potion\xD6" "1\xD6\xD6\xD6" "1\xD6" "1@3~20~%1%1%1%Bob's%Welcome!%^4" + kPay);
                break;
            default: FAIL() << "nothing waits for the player";
        }
        ASSERT_TRUE(Game().Message.eventinuse);
    }
    void EndWait(YieldPoint point) {
        switch (point) {
            case YieldPoint::MessageWait: main_->Form_KeyDown(kKeySpace, 0); break;
            case YieldPoint::PromptWait: main_->lblAnswer_Click(); break;
            case YieldPoint::Shop: main_->lblshop_Click(3); break;
            default: break;
        }
    }

    const std::string kPay = "*&Player Gold: += :1000^1";
    std::size_t answersLeft_ = 0;
};

TEST_P(YieldAgainstCommand, NothingOfTheGameReplacedActsAfterTheYield) {
    // Plain names, not a structured binding: the lambda below captures them.
    const YieldPoint point = std::get<0>(GetParam());
    const Command command = std::get<1>(GetParam());
    const bool waitsForThePlayer =
        point == YieldPoint::MessageWait || point == YieldPoint::PromptWait || point == YieldPoint::Shop;
    if (waitsForThePlayer) {
        // No run acts while the player is waited for, so nothing kills him;
        // the other commands do nothing while the window is blocked.
        if (command == Command::Death) GTEST_SKIP() << "a death cannot happen then";
        Wait(point);
        const std::string before = GameNow(*main_);
        Replace(command);
        EXPECT_EQ(GameNow(*main_), before);
        EXPECT_EQ(answersLeft_, command == Command::NewCharacter ? 0u : 1u) << "a dialog was shown";
        EXPECT_TRUE(main_->NewGameFrame->isHidden());
        // The wait, ended, goes on in its own game.
        EndWait(point);
        EXPECT_FALSE(Game().Message.eventinuse);
        EXPECT_TRUE(Game().InPlay.StillInPlay(game_));
        EXPECT_EQ(Game().Player.PlayerGold.asNumber(), 1050);
        return;
    }

    std::optional<std::string> replaced;
    std::int64_t replacedAt = 0;
    platform::PostToMainThread([&] {
        Replace(command);
        replaced = GameNow(*main_);
        replacedAt = platform::Now();
    });
    RunThrough(point);
    ASSERT_TRUE(replaced.has_value()) << "the command was not handled at the yield";
    EXPECT_FALSE(Game().InPlay.StillInPlay(game_));
    EXPECT_EQ(GameNow(*main_), *replaced);
    EXPECT_EQ(platform::Now(), replacedAt) << "the old game's pauses went on";
    platform::AdvanceVirtualClock(2000);
    EXPECT_EQ(GameNow(*main_), *replaced);
}

INSTANTIATE_TEST_SUITE_P(EachYieldAndCommand, YieldAgainstCommand,
                         testing::Combine(testing::Values(YieldPoint::ScanTurn, YieldPoint::StepRedraw,
                                                          YieldPoint::SameMapRedraw, YieldPoint::MovePause, YieldPoint::MessageWait,
                                                          YieldPoint::PromptWait, YieldPoint::Shop),
                                          testing::Values(Command::Load, Command::NewCharacter, Command::PlayCustom,
                                                          Command::Death)),
                         [](const testing::TestParamInfo<std::tuple<YieldPoint, Command>>& info) {
                             return std::string(Name(std::get<1>(info.param))) + "At" +
                                    Name(std::get<0>(info.param));
                         });

// The ways a game ends at the intro: a death on the map, a lost battle, and
// the level editor left through its "Return to Main".
enum class GameEnd { DeathOnMap, LostBattle, LevelEditor };

const char* Name(GameEnd e) {
    switch (e) {
        case GameEnd::DeathOnMap: return "DeathOnMap";
        case GameEnd::LostBattle: return "LostBattle";
        case GameEnd::LevelEditor: return "LevelEditor";
    }
    return "";
}
void PrintTo(GameEnd e, std::ostream* os) { *os << Name(e); }

class TuneAfterTheGame : public GameInPlayFixture, public testing::WithParamInterface<GameEnd> {
protected:
    void End(GameEnd end) {
        switch (end) {
            case GameEnd::DeathOnMap:
                main_->EventActions(kKill);
                CloseNotice();
                break;
            case GameEnd::LostBattle:
                DrinkPoison(StartBattle());
                PressSpace();
                CloseNotice();
                break;
            case GameEnd::LevelEditor:
                dialogs_->AnswerMessage(DialogAnswer::Yes);
                main_->mnuMainCreateCustom_Click();
                // What the editor's "Return to Main" does to the game window.
                Game().Flags.Block.Close(Blocker::LevelEditor);
                main_->show();
                main_->StartIntro();
                break;
        }
    }
};

// The device tells the game window when a tune has played to its end, as the
// virtual clock runs past it: a level tune starts again while its game is
// in play, and the intro after the game's end plays its own tune once.
TEST_P(TuneAfterTheGame, TheIntroTuneIsNotFollowedByTheEndedGamesLevelTune) {
    using Mode = platform::SequencerDevice::Mode;
    for (const char* tune :
         {"\\sfx\\town.mid", "\\sfx\\intro.mid", "\\sfx\\intro1.mid", "\\sfx\\intro2.mid"})
        WriteFile(tune, TwoSecondTune());
    MapFile tuned = SampleMap(20, 15);
    tuned.tune = "\\sfx\\town.mid";
    WriteMap("\\maps\\tuned.mvm", tuned);
    Game().Flags.PlayMusic = true;
    Enter("\\maps\\tuned.mvm");
    const std::string town = platform::ProgramFolderText() + "\\sfx\\town.mid";
    ASSERT_EQ(main_->mvmid.FileName(), town);
    platform::AdvanceVirtualClock(2500);
    EXPECT_EQ(main_->mvmid.FileName(), town);
    EXPECT_EQ(main_->mvmid.CurrentMode(), Mode::Playing);
    EXPECT_EQ(main_->mvmid.Position(), 500) << "the level tune did not start again";

    End(GetParam());
    ASSERT_FALSE(main_->introframe->isHidden());
    const std::string intro = main_->mvmid.FileName();
    ASSERT_NE(intro, town);
    ASSERT_EQ(main_->mvmid.CurrentMode(), Mode::Playing);
    platform::AdvanceVirtualClock(5000);
    EXPECT_EQ(main_->mvmid.FileName(), intro);
    EXPECT_EQ(main_->mvmid.CurrentMode(), Mode::Stopped);
    EXPECT_EQ(Game().Level.musicpath, "");
}

INSTANTIATE_TEST_SUITE_P(EachEndOfAGame, TuneAfterTheGame,
                         testing::Values(GameEnd::DeathOnMap, GameEnd::LostBattle, GameEnd::LevelEditor),
                         [](const testing::TestParamInfo<GameEnd>& info) { return std::string(Name(info.param)); });

}  // namespace
}  // namespace mv::test
