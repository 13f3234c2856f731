// The Move action's script against a recording game window: what each step
// changes, whether the map view is redrawn, the pause after each step and
// the end of the run when the player has been taken to another map.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "events/move_script.h"

namespace mv::test {
namespace {

// Plain steps are compared case-sensitively, and a trailing blank makes Hide unknown, yet Disable
// Player Controls with a trailing blank and Stop Animation with leading blanks still match. An
// argument step's name runs up to the first "(" and its argument up to the last ")", or to the end
// when there is none: guard(2).bmp keeps its inner brackets, and 3)x gives 3.
TEST(MoveStepText, PlainSwitchAndArgumentStepsMatchTheirOwnWay) {
    using K = MoveStepKind;
    const struct {
        const char* text;
        K kind;
        const char* argument;
    } cases[] = {
        {"Look Left", K::LookLeft, ""},
        {"look left", K::Unknown, ""},
        {"Hide ", K::Unknown, ""},  // plain steps match exactly
        {"Disable Player Controls ", K::DisablePlayerControls, ""},
        {"  Stop Animation", K::StopAnimation, ""},
        {"disable player controls", K::Unknown, ""},
        {"Start Evading Player", K::StartEvadingPlayer, ""},
        {"Wait(500)", K::Wait, "500"},
        {"Change Sprite(2", K::ChangeSprite, "2"},  // no ")": the rest is the argument
        {"Change Image(\\images\\npcs\\guard(2).bmp)", K::ChangeImage, "\\images\\npcs\\guard(2).bmp"},
        {"Change Animation Column(3)x", K::ChangeAnimationColumn, "3"},
        {"Change Image (x)", K::Unknown, ""},  // the name ends at "("
        {"Dance", K::Unknown, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each text goes through ObjectStep::Parse first, as a step of an action would, and an
        // unknown step carries an empty argument.
        const MoveStep step = ReadMoveStep(ObjectStep::Parse(c.text));
        EXPECT_EQ(step.kind, c.kind);
        EXPECT_EQ(step.argument, c.argument);
    }
}

// A pause is rounded to the nearest millisecond (12.6 gives 13) and takes the leading number of a
// text with blanks or a unit around it. It is 0 for text, empty or negative input, and 1E+20 is
// held to 2147483647, the largest 32-bit signed int.
TEST(MoveStepText, PausesAreWholeMillisecondsThatNeverBlockTheGame) {
    const struct {
        const char* text;
        std::int64_t ms;
    } cases[] = {
        {"200", 200}, {"12.6", 13}, {" 7ms", 7}, {"soon", 0}, {"", 0}, {"-300", 0}, {"1E+20", 2147483647},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PauseMilliseconds(c.text), c.ms);
    }
}

// Writes down every call the script makes into the game window.
class RecordingWindow : public MoveScriptWindow {
public:
    // Every call in order, as a short text; each expected sequence below is compared against the
    // whole of it.
    std::vector<std::string> calls;
    // Hooks that let a case act inside the window: a walking step that takes a warp, or events
    // handled during a pause.
    std::function<void(int)> onMoveChar;
    std::function<void()> onDoEvents;
    // Returns the record that replaces the NPC's entry in the list; with no hook the answer is
    // empty, which leaves the list as it was.
    std::function<std::string(const std::string&, const NpcChange&)> onMoveNPC;

    void MoveChar(int key) override {
        calls.push_back("MoveChar " + std::to_string(key));
        if (onMoveChar) onMoveChar(key);
    }
    std::string MoveNPC(const std::string& record, const NpcChange& c) override {
        // Logs the NPC's new cell and sprite row as the change hands them over, so a case can see
        // what a step asked for.
        calls.push_back("MoveNPC " + c.Newx.asText() + "," + c.Newy.asText() + " row " + c.Sprite.asText());
        return onMoveNPC ? onMoveNPC(record, c) : std::string();
    }
    void RedrawMap() override { calls.push_back("Redraw"); }
    void DoEvents() override {
        calls.push_back("DoEvents");
        if (onDoEvents) onDoEvents();
    }
    void Repaint() override { calls.push_back("Repaint"); }
    void Sleep(std::int64_t ms) override { calls.push_back("Sleep " + std::to_string(ms)); }
    void ShowNotice(const std::string& text, const std::string&) override { calls.push_back("Notice " + text); }
};

using Calls = std::vector<std::string>;
// The pacing after a player's step: queued events, a repaint, then the action's delay, here 200
// ms.
const Calls kPlayerPacing = {"DoEvents", "Repaint", "Sleep 200"};
// Takes the first list by value so that appending never alters a shared constant such as
// kPlayerPacing.
Calls Then(Calls first, const Calls& rest) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

// Each Play makes a fresh MoveScript over the same game, textures and window, so what one run
// changes is what the next run sees.
class MoveScriptTest : public testing::Test {
protected:
    bool Play(const std::string& data) { return MoveScript(game_, textures_, window_).Play(data); }

    GameState game_;
    Textures textures_;
    RecordingWindow window_;
};

TEST_F(MoveScriptTest, EachPlayerStepChangesItsStateRedrawsWhereItShowsAndPauses) {
    // Steps that change what is drawn redraw the map before the pacing; switch steps for the
    // controls, special tiles and animation only pace.
    const Calls redrawn = Then({"Redraw"}, kPlayerPacing);
    const struct {
        const char* step;
        std::function<void(GameState&)> before;
        std::function<void(const GameState&)> check;
        Calls calls;
    } cases[] = {
        {"Look Left", nullptr,
         [](const GameState& g) {
             // Looking left sets the facing to 2 and the sprite to the same number; Look Up below
             // gives 1 for both, also with a picture in use.
             EXPECT_EQ(g.Player.PlayerFacing, 2);
             EXPECT_EQ(g.Player.PlayerSprite, GameValue::Number(2));
         },
         redrawn},
        {"Look Up", [](GameState& g) { g.Player.PlayerUsesImage = true; },
         [](const GameState& g) {
             EXPECT_EQ(g.Player.PlayerFacing, 1);
             EXPECT_EQ(g.Player.PlayerSprite, GameValue::Number(1));
         },
         redrawn},
        {"Move Left", nullptr, [](const GameState& g) { EXPECT_EQ(g.Player.PlayerFacing, 3); },
         Then({"MoveChar 37"}, kPlayerPacing)},
        {"Move Down", nullptr, nullptr, Then({"MoveChar 40"}, kPlayerPacing)},
        {"Hide", nullptr, [](const GameState& g) { EXPECT_FALSE(g.Player.PlayerVisible); }, redrawn},
        {"Show", [](GameState& g) { g.Player.PlayerVisible = false; },
         [](const GameState& g) { EXPECT_TRUE(g.Player.PlayerVisible); }, redrawn},
        {"Disable Player Controls ", nullptr, [](const GameState& g) { EXPECT_TRUE(g.Flags.ControlsDisabled); },
         kPlayerPacing},
        {"Enable Player Controls", [](GameState& g) { g.Flags.ControlsDisabled = true; },
         [](const GameState& g) { EXPECT_FALSE(g.Flags.ControlsDisabled); }, kPlayerPacing},
        {"Disable Special Tiles", nullptr, [](const GameState& g) { EXPECT_TRUE(g.Flags.SpecialTilesDisabled); },
         kPlayerPacing},
        {"Enable Special Tiles", [](GameState& g) { g.Flags.SpecialTilesDisabled = true; },
         [](const GameState& g) { EXPECT_FALSE(g.Flags.SpecialTilesDisabled); }, kPlayerPacing},
        {"Start Animation", nullptr, [](const GameState& g) { EXPECT_TRUE(g.Player.AnimationOn); }, kPlayerPacing},
        {"Stop Animation", [](GameState& g) { g.Player.AnimationOn = true; },
         [](const GameState& g) { EXPECT_FALSE(g.Player.AnimationOn); }, kPlayerPacing},
        {"Change Sprite(2)", nullptr,
         [](const GameState& g) { EXPECT_EQ(g.Player.PlayerSprite, GameValue::Number(0)); }, redrawn},
        {"Change Sprite(2)", [](GameState& g) { g.Player.PlayerUsesImage = true; },
         [](const GameState& g) { EXPECT_EQ(g.Player.PlayerSprite, GameValue::Text("2")); }, redrawn},
        {"Change Animation Column(3)", nullptr,
         [](const GameState& g) { EXPECT_EQ(g.Player.PlayerAnimColumn, 3); }, redrawn},
        {"Change Image(Default)", [](GameState& g) { g.Player.PlayerUsesImage = true; },
         [](const GameState& g) {
             // Default turns the picture drawing off but keeps the path, so a later Change Image
             // of that path can turn it back on.
             EXPECT_FALSE(g.Player.PlayerUsesImage);
             EXPECT_EQ(g.Player.PlayerImage, GameValue::Text("\\images\\npcs\\old.bmp"));
         },
         redrawn},
        {"Change Image(\\images\\npcs\\old.bmp)", nullptr,
         [](const GameState& g) { EXPECT_TRUE(g.Player.PlayerUsesImage); }, redrawn},
        // A picture that cannot be read: neither its path nor the picture drawing is taken.
        {"Change Image(\\images\\npcs\\missing.bmp)", nullptr,
         [](const GameState& g) {
             EXPECT_FALSE(g.Player.PlayerUsesImage);
             EXPECT_EQ(g.Player.PlayerImage, GameValue::Text("\\images\\npcs\\old.bmp"));
         },
         redrawn},
        {"Wait(500)", nullptr, nullptr, Then({"Sleep 500", "Redraw"}, kPlayerPacing)},
        {"Wait(-500)", nullptr, nullptr, Then({"Sleep 0", "Redraw"}, kPlayerPacing)},
        {"Start Wandering", nullptr, nullptr, redrawn},  // an NPC's step means nothing here
        {"disable player controls", nullptr, [](const GameState& g) { EXPECT_FALSE(g.Flags.ControlsDisabled); },
         redrawn},
    };
    // Walking steps call MoveChar with the arrow key codes, 37 for left and 40 for down, and make
    // no Redraw of their own. Wait sleeps its argument, with -500 held to 0, before redrawing and
    // pacing. An NPC's step and a miswritten one only redraw, and the lowercase step leaves the
    // controls on.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        game_ = GameState{};
        game_.Player.PlayerFacing = 3;
        game_.Player.PlayerSprite = GameValue::Number(0);
        game_.Player.PlayerVisible = true;
        // The held path matters: Change Image of this same path turns the picture on with no file
        // behind it, while missing.bmp, which no file backs, leaves both path and flag unchanged.
        game_.Player.PlayerImage = GameValue::Text("\\images\\npcs\\old.bmp");
        window_.calls.clear();
        if (c.before) c.before(game_);
        EXPECT_TRUE(Play(std::string("Player;:") + c.step + ";200"));
        if (c.check) c.check(game_);
        EXPECT_EQ(window_.calls, c.calls);
    }
}

TEST_F(MoveScriptTest, EmptyStepsAndAnEmptyStepsFieldDoNothingAndDoNotPause) {
    // An empty steps field, empty steps between colons, or no steps field at all make no call and
    // no pause.
    EXPECT_TRUE(Play("Player;;200"));
    EXPECT_TRUE(Play("Player;:::;200"));
    EXPECT_TRUE(Play("Player"));
    EXPECT_TRUE(window_.calls.empty());

    // A delay that is not a number: only the queued events between steps.
    EXPECT_TRUE(Play("Player;:Hide::Show;soon"));
    // Hide and Show each redraw and pace; the empty step between them is skipped, and the
    // unreadable delay sleeps 0 but still lets events and a repaint through.
    EXPECT_EQ(window_.calls, (Calls{"Redraw", "DoEvents", "Repaint", "Sleep 0", "Redraw", "DoEvents", "Repaint",
                                    "Sleep 0"}));
}

TEST_F(MoveScriptTest, AWalkingStepThatFindsAnotherMapEnteredEndsTheRunAtOnce) {
    // The window raises the abort itself when the step to the right lands on a warp, as a walking
    // step does on entering another map.
    window_.onMoveChar = [&](int key) {
        if (key == 39) game_.Message.MoveAborted = true;  // a warp tile on the right
    };
    game_.Player.PlayerVisible = true;
    EXPECT_FALSE(Play("Player;:Move Left:Move Right:Hide:Move Left;100"));
    // Move Right ends the run straight after its MoveChar: no pacing follows, Hide never plays,
    // and Play returns false.
    EXPECT_EQ(window_.calls, Then({"MoveChar 37"}, {"DoEvents", "Repaint", "Sleep 100", "MoveChar 39"}));
    EXPECT_TRUE(game_.Player.PlayerVisible);
}

TEST_F(MoveScriptTest, AMapEnteredOrTheGameEndedDuringAPauseEndsTheRunBeforeAnyFurtherStep) {
    // The player is taken away, or his game replaced or ended, while the
    // window handles its messages after the nth step: the step's pause does
    // not follow, and whatever the next step is, for the player or for an
    // NPC, it does not play.
    game_.Level.MapNPCs = ";2:3:\\g.bmp:0:1:1:0:Guard:0:0:0:0:1";
    // A player's step stops right after DoEvents, before its Repaint and Sleep; an NPC's step has
    // already repainted by then, since its pacing runs in another order.
    const struct {
        const char* data;
        Calls calls;
    } cases[] = {
        {"Player;:Look Up:Hide:Move Up:Show;0", {"Redraw", "DoEvents"}},
        {"Player;:Disable Player Controls:Enable Player Controls;7", {"DoEvents"}},
        {"Guard;:Look Up:Hide:Start Wandering;50", {"MoveNPC 3,2 row 1", "Repaint", "DoEvents"}},
        {"Guard;:Wait(5):Disable Player Controls;0", {"Sleep 5", "Repaint", "DoEvents"}},
        // The last step's pause: the rest of the run ends all the same.
        {"Guard;:Look Up;0", {"MoveNPC 3,2 row 1", "Repaint", "DoEvents"}},
    };
    // Two ways away, each done once, at the first DoEvents of a case: the map entry flag set, or
    // the game in play replaced.
    const std::function<void(GameState&)> takenAway[] = {
        [](GameState& g) { g.Message.MoveAborted = true; },
        [](GameState& g) { g.InPlay.Replace(); },
    };
    for (const auto& away : takenAway) {
        // No case clears the flag left by the one before, yet each run still plays its first step,
        // since a new action does not stop on an earlier map entry, as checked at the end.
        for (const auto& c : cases) {
            SCOPED_TRACE(c.data);
            window_.calls.clear();
            game_.Player.PlayerVisible = true;
            bool entered = false;
            window_.onDoEvents = [&] {
                if (!entered) away(game_);
                entered = true;
            };
            EXPECT_FALSE(Play(c.data));
            EXPECT_EQ(window_.calls, c.calls);
            // Visibility stays true, showing that a Hide later in the run never played.
            EXPECT_TRUE(game_.Player.PlayerVisible);
        }
    }

    // The flag of an earlier map entry does not stop a new action.
    window_.onDoEvents = nullptr;
    window_.calls.clear();
    EXPECT_TRUE(Play("Player;:Move Up;0"));
}

TEST_F(MoveScriptTest, AMoveActionRunInsideAPauseKeepsTheOuterOnesAbort) {
    // During the outer action's first pause the player is taken to another
    // map, whose events play a Move action of their own.
    bool entered = false;
    // Sets the outer run's abort, then plays a whole inner action; the inner one starts afresh and
    // succeeds, and the outer still ends before either Move Left.
    window_.onDoEvents = [&] {
        if (entered) return;
        entered = true;
        game_.Message.MoveAborted = true;
        EXPECT_TRUE(MoveScript(game_, textures_, window_).Play("Player;:Look Down;0"));
    };
    EXPECT_FALSE(Play("Player;:Hide:Move Left:Move Left;0"));
    EXPECT_EQ(std::count(window_.calls.begin(), window_.calls.end(), "MoveChar 37"), 0);
}

TEST_F(MoveScriptTest, AMissingNpcSkipsEveryStepWithoutPause) {
    // One Guard as a list entry of 13 colon-separated fields after a leading semicolon, the form
    // the runs read and write back.
    game_.Level.MapNPCs = ";2:3:\\g.bmp:0:1:1:0:Guard:0:0:0:0:1";
    // NPC names match case-sensitively, and lowercase player names an NPC rather than the player;
    // with no such NPC every step, Wait included, is skipped and the run still returns true.
    EXPECT_TRUE(Play("guard;:Move Up:Hide:Wait(300);50"));
    EXPECT_TRUE(Play("player;:Move Up;50"));
    EXPECT_TRUE(window_.calls.empty());
}

TEST_F(MoveScriptTest, NpcSwitchAndWaitStepsMakeNoCallButStillRebuildAndPause) {
    game_.Level.MapNPCs = ";2:3:\\g.bmp:0:1:1:0:Guard:0:0:0:0:1;;";
    // Switch steps in an NPC's run still set the game's flags and call nothing in the window;
    // every step, Dance included, repaints, lets events through, redraws and sleeps the delay,
    // Wait sleeping its own argument first.
    EXPECT_TRUE(Play("Guard;:Disable Player Controls :Disable Special Tiles:Wait(30):Dance;5"));
    EXPECT_TRUE(game_.Flags.ControlsDisabled);
    EXPECT_TRUE(game_.Flags.SpecialTilesDisabled);
    const Calls pacing = {"Repaint", "DoEvents", "Redraw", "Sleep 5"};
    EXPECT_EQ(window_.calls, Then(Then(Then(pacing, pacing), Then({"Sleep 30"}, pacing)), pacing));
    // The trailing empty entries are gone: the list is rebuilt from its nonempty records.
    EXPECT_EQ(game_.Level.MapNPCs, ";2:3:\\g.bmp:0:1:1:0:Guard:0:0:0:0:1");
}

TEST_F(MoveScriptTest, TheFirstNpcOfTheNameIsChangedAndTheListRebuiltInOrder) {
    const std::string guard = "2:3:\\g.bmp:0:1:1:0:Guard:0:0:0:0:1";
    const std::string twin = "5:5:\\g.bmp:0:1:1:0:Guard:0:0:0:0:1";
    const std::string cat = "4:4:\\c.bmp:0:2:1:1:Cat:0:0:0:0:1";
    // The list holds an empty entry and three Guard records, the first and last alike.
    game_.Level.MapNPCs = ";" + cat + ";;" + guard + ";" + twin + ";" + guard;
    window_.onMoveNPC = [](const std::string& record, const NpcChange&) { return record + "!"; };
    EXPECT_TRUE(Play("Guard;:Hide;0"));
    // Only the first Guard takes the window's answer; the empty entry is dropped, the others keep
    // their order, and each entry follows a semicolon.
    EXPECT_EQ(game_.Level.MapNPCs, ";" + cat + ";" + guard + "!;" + twin + ";" + guard);

    // An empty answer changes nothing in the list.
    window_.onMoveNPC = nullptr;
    // The Cat's step still calls MoveNPC, but the empty answer keeps the Cat's record as it was.
    EXPECT_TRUE(Play("Cat;:Hide;0"));
    EXPECT_EQ(game_.Level.MapNPCs, ";" + cat + ";" + guard + "!;" + twin + ";" + guard);
}

}  // namespace
}  // namespace mv::test
