// The game keyboard's rules against a recording stand-in of the window.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "state/game_state.h"
#include "world/key_codes.h"
#include "world/key_table.h"

namespace mv::test {
namespace {

using F = KeyFrame;
using C = KeyCommand;

// One recorded Run call; the defaulted equality lets EXPECT_EQ compare whole call lists, so both
// the order of commands and each index must match.
struct Call {
    C command;
    int index;
    bool operator==(const Call&) const = default;
};

// Gives gtest a printer for Call so failed list comparisons show each entry, with the command
// written as its integer value.
std::ostream& operator<<(std::ostream& os, const Call& c) {
    return os << "command " << static_cast<int>(c.command) << "(" << c.index << ")";
}

// The host's queries answer from public fields a test sets beforehand, and its actions only record
// what was asked, so a test arranges the window, presses a key and then inspects the lists.
class RecordingWindow : public GameKeyboardHost {
public:
    // Only the map view starts visible; the arrow tests depend on this, since removing background
    // is one of the cases that stops a step.
    std::set<F> open = {F::background};
    bool barter = false;
    // Saving starts enabled, so S on a free map runs the save command unless a test turns it off.
    bool save = true;
    MessageMode mode = MessageMode::Both;
    bool stepping = false;
    bool typing = false;
    // When set, CheckFight puts the game into combat through game, so game must point at a live
    // GameState first.
    bool fightStartsBattle = false;
    GameState* game = nullptr;

    // Every Run call in arrival order, cleared by tests between phases.
    std::vector<Call> calls;
    std::vector<MessageKeyAction> messageKeys;
    int fights = 0;
    // The raw key of each MoveChar call, so a test can tell which arrow produced a step.
    std::vector<int> steps;

    // A frame counts as visible only while it is in open.
    bool IsVisible(F f) const override { return open.count(f) != 0; }
    bool BarterEnabled() const override { return barter; }
    bool SaveEnabled() const override { return save; }
    MessageMode MessageOption() const override { return mode; }
    bool StepInProgress() const override { return stepping; }
    bool TypingAnswer() const override { return typing; }
    // Records before any side effect, so a command that also hides a frame is still listed.
    void Run(C command, int index) override {
        calls.push_back({command, index});
        // Closing a frame hides it, as the window's handlers do.
        if (command == C::cmdcloseunequip_Click) open.erase(F::unequipframe);
    }
    void ApplyMessageKey(MessageKeyAction a) override { messageKeys.push_back(a); }
    // Counts the fight checks made by arrows; with fightStartsBattle the check itself starts a
    // battle, which lets a test see whether a step still follows.
    void CheckFight() override {
        ++fights;
        if (fightStartsBattle) game->Flags.InCombat = true;
    }
    void MoveChar(int k) override { steps.push_back(k); }
};

class KeyTableTest : public testing::Test {
protected:
    // A named player and a running game leave the map free, so an arrow steps in any test that
    // sets up no blocker of its own.
    void SetUp() override {
        g.Player.PlayerName = GameValue::Text("Ayla");
        g.Flags.GameRunning = true;
        // CheckFight reaches the game through this pointer when a battle is to start.
        w.game = &g;
    }
    // Whether the key did something, and so is the window's alone.
    bool Press(char letter) { return HandleGameKey(g, w, LetterKey(letter)); }
    // Arrows, Space and Escape go through unchanged; a char argument, '\r' included, picks the
    // letter overload and goes through LetterKey first.
    bool Press(int key) { return HandleGameKey(g, w, key); }

    GameState g;
    RecordingWindow w;
};

// One row of the letter table: open replaces the window's frames, unloaded opens a Message
// blocker, and expected lists the Run calls in order.
struct LetterCase {
    const char* what;
    char key;
    std::set<F> open;
    bool gameRunning;
    bool unloaded;
    std::vector<Call> expected;
};

// An empty expected list also means Press must return false, so the table checks the return value
// and the recorded calls at once.
TEST_F(KeyTableTest, LettersRunTheCommandsOfEveryOpenFrame) {
    const std::vector<LetterCase> cases = {
        {"A answers the prompt and takes the armour off in one press", 'A',
         {F::QFrame, F::unequipframe}, true, true, {{C::lblAnswer_Click, 0}, {C::cmdunequip_Click, 1}}},
        {"A barters only while the barter label is enabled", 'A', {F::opframe}, true, true, {}},
        {"B on the intro opens the battle arena", 'B', {F::introframe}, false, false, {{C::mnuMainBattle_Click, 0}}},
        {"B buys in the shop", 'B', {F::opframe}, true, true, {{C::lblshop_Click, 1}}},
        {"C on the free map opens the level editor", 'C', {F::background}, true, false,
         {{C::mnuMainCreateCustom_Click, 0}}},
        {"C with inventory and Un-Equip Area cancels only the Un-Equip Area", 'C',
         {F::inventoryframe, F::unequipframe}, true, true, {{C::cmdcloseunequip_Click, 0}}},
        {"C closes the inventory alone", 'C', {F::inventoryframe}, true, true, {{C::CloseInventory, 0}}},
        {"C closes ground items, shop greeting and journal", 'C', {F::GIFrame, F::ShopFrame, F::journalframe}, true,
         true, {{C::lblGI_Click, 1}, {C::lblshop_Click, 3}, {C::lblj_Click, 0}}},
        {"C cancels the new game", 'C', {F::NewGameFrame}, false, false, {{C::lblNG_Click, 1}}},
        {"D drops in the inventory and does business in the shop", 'D', {F::inventoryframe, F::ShopFrame}, true,
         true, {{C::lbluseitem_Click, 1}, {C::lblshop_Click, 0}}},
        {"E equips and barters", 'E', {F::inventoryframe, F::opframe}, true, true,
         {{C::lbluseitem_Click, 2}, {C::lblshop_Click, 7}}},
        {"G on the free map looks at the ground", 'G', {F::background}, true, false, {{C::LookAtGround, 0}}},
        {"G takes the gloves off; the ground waits for the map to be free", 'G', {F::unequipframe}, true, true,
         {{C::cmdunequip_Click, 5}}},
        {"G before a game runs does nothing", 'G', {F::introframe}, false, false, {}},
        {"G with the ground frame open does not look again", 'G', {F::GIFrame}, true, false, {}},
        {"H takes the helmet off", 'H', {F::unequipframe}, true, true, {{C::cmdunequip_Click, 3}}},
        {"I opens the inventory", 'I', {}, true, false, {{C::OpenInventory, 0}}},
        {"I with the inventory open does nothing", 'I', {F::inventoryframe}, true, false, {}},
        {"J shows the journal", 'J', {}, true, false, {{C::ShowJournal, 0}}},
        {"J while a frame is open does nothing", 'J', {}, true, true, {}},
        {"L, N, O and X reach their menus at any time", 'L', {}, false, true, {{C::mnuMainLoad_Click, 0}}},
        {"N", 'N', {}, true, true, {{C::mnuMainNew_Click, 0}}},
        {"O", 'O', {}, true, false, {{C::mnuMainOptions_Click, 0}}},
        {"X", 'X', {}, true, false, {{C::mnuMainExit_Click, 0}}},
        {"P on the map opens the stats panel", 'P', {}, true, false, {{C::OpenStatsPanel, 0}}},
        {"P on the intro plays a custom level", 'P', {F::introframe}, false, false,
         {{C::mnuMainPlayCustom_Click, 0}}},
        {"P plays the chosen vantor from the New Game frame, also over the intro", 'P',
         {F::NewGameFrame, F::introframe}, false, true, {{C::lblNG_Click, 0}}},
        {"P plays the chosen vantor during a game", 'P', {F::NewGameFrame}, true, true, {{C::lblNG_Click, 0}}},
        {"P picks up in the ground frame", 'P', {F::GIFrame}, true, true, {{C::lblGI_Click, 0}}},
        {"R repairs", 'R', {F::opframe}, true, true, {{C::lblshop_Click, 5}}},
        {"S saves on the free map", 'S', {}, true, false, {{C::mnuMainSave_Click, 0}}},
        {"S takes the shield off and sells, without saving", 'S', {F::unequipframe, F::opframe}, true, true,
         {{C::cmdunequip_Click, 2}, {C::lblshop_Click, 2}}},
        {"U un-equips in the inventory", 'U', {F::inventoryframe}, true, true, {{C::lbluseitem_Click, 3}}},
        {"W takes the weapon off", 'W', {F::unequipframe}, true, true, {{C::cmdunequip_Click, 0}}},
        {"K is no command", 'K', {F::inventoryframe, F::opframe, F::unequipframe}, true, true, {}},
        // Return presses the open frame's main button ('\r' is its key code).
        {"Return plays the chosen vantor", '\r', {F::NewGameFrame, F::introframe}, false, true, {{C::lblNG_Click, 0}}},
        {"Return does business at the shop's greeting", '\r', {F::ShopFrame}, true, true, {{C::lblshop_Click, 0}}},
        {"Return closes the options", '\r', {F::optionsframe, F::background}, true, false, {{C::cmdDone_Click, 0}}},
        {"Return on the map or in the trading frame does nothing", '\r', {F::background, F::opframe}, true, true, {}},
    };
    // Each row starts from a fresh GameState and a cleared call list, so flags and calls from an
    // earlier row cannot leak into the next.
    for (const LetterCase& c : cases) {
        SCOPED_TRACE(c.what);
        g = GameState{};
        g.Player.PlayerName = GameValue::Text("Ayla");
        g.Flags.GameRunning = c.gameRunning;
        // The unloaded state is produced by opening a Message blocker, the same one the arrow test
        // uses for an open frame, prompt or message.
        if (c.unloaded) g.Flags.Block.Open(Blocker::Message);
        w.open = c.open;
        w.calls.clear();
        EXPECT_EQ(Press(c.key), !c.expected.empty()) << "a key that ran a command is the window's alone";
        EXPECT_EQ(w.calls, c.expected);
        // No letter may check for a fight; only arrows do that.
        EXPECT_EQ(w.fights, 0);
    }
}

TEST_F(KeyTableTest, LettersTypedIntoAnAnswerAreItsTextNotCommands) {
    // A running game with the prompt's answer box open over the map: F would
    // hand the keys to the item list, X ask to leave, A answer at once.
    w.open = {F::background, F::QFrame};
    // The Prompt blocker and the typing flag are set together, as when the answer box has the
    // keys.
    g.Flags.Block.Open(Blocker::Prompt);
    w.typing = true;
    // All 26 letters are pressed, including F, X and A, which would otherwise run commands.
    for (char letter = 'A'; letter <= 'Z'; ++letter) Press(letter);
    EXPECT_EQ(w.calls, std::vector<Call>{});
    // F took no effect either, so the item list never got the keys.
    EXPECT_FALSE(g.Flags.ListFocus);
    // The same letters with the keys elsewhere are commands again.
    w.typing = false;
    // With typing off, F focuses the item list, and A, which is no list key, only hands the keys
    // back, so it records FocusMapView and not an answer.
    Press('F');
    Press('A');
    EXPECT_EQ(w.calls, (std::vector<Call>{{C::FocusItemList, 0}, {C::FocusMapView, 0}}));
}

TEST_F(KeyTableTest, TheItemListHoldsTheKeysUntilAnotherKey) {
    // Combat is cleared explicitly so that F can focus the list.
    g.Flags.InCombat = false;
    Press('F');
    EXPECT_TRUE(g.Flags.ListFocus);
    EXPECT_EQ(w.calls, (std::vector<Call>{{C::FocusItemList, 0}}));

    // Up and Down stay in the list, which takes them; U uses and D drops
    // the selected item.
    w.calls.clear();
    // Down returns false, so the key goes on to the focused list instead of being handled here.
    EXPECT_FALSE(Press(kKeyDown));
    // U and D return true because they run lblItems_Click, with index 0 for use and 1 for drop.
    EXPECT_TRUE(Press('U'));
    Press('D');
    EXPECT_TRUE(g.Flags.ListFocus);
    EXPECT_TRUE(w.steps.empty());
    EXPECT_EQ(w.calls, (std::vector<Call>{{C::lblItems_Click, 0}, {C::lblItems_Click, 1}}));

    // Any other key only gives the keys back: Left does not step, nor does
    // it reach the list.
    w.calls.clear();
    // Left returns true because giving the keys back ran a command, yet it neither steps nor
    // checks for a fight.
    EXPECT_TRUE(Press(kKeyLeft));
    EXPECT_FALSE(g.Flags.ListFocus);
    EXPECT_EQ(w.calls, (std::vector<Call>{{C::FocusMapView, 0}}));
    EXPECT_EQ(w.fights, 0);
    EXPECT_TRUE(w.steps.empty());

    // With the focus back on the map, a second Left steps normally.
    Press(kKeyLeft);
    EXPECT_EQ(w.steps, std::vector<int>{kKeyLeft});
}

// Each arrow sets both the facing and the sprite number to its direction: Up 1, Down 0, Left 2,
// Right 3.
TEST_F(KeyTableTest, ArrowsRollThenTurnAndStep) {
    const struct {
        int key;
        int direction;
    } arrows[] = {{kKeyUp, 1}, {kKeyDown, 0}, {kKeyLeft, 2}, {kKeyRight, 3}};
    for (const auto& a : arrows) {
        Press(a.key);
        EXPECT_EQ(g.Player.PlayerFacing, a.direction);
        EXPECT_EQ(g.Player.PlayerSprite.asNumber(), a.direction);
        EXPECT_EQ(w.steps.back(), a.key);
    }
    // The loop presses 4 arrows and each one checks for a fight once, giving 4.
    EXPECT_EQ(w.fights, 4);
}

// The facing starts at 0 and Left would turn it to 2; it stays 0 with no step, so the fight check
// runs before the turn and a battle stops both.
TEST_F(KeyTableTest, ABattleFromTheRollTakesTheStepsPlace) {
    g.Player.PlayerFacing = 0;
    w.fightStartsBattle = true;
    Press(kKeyLeft);
    EXPECT_EQ(w.fights, 1);
    EXPECT_TRUE(w.steps.empty());
    EXPECT_EQ(g.Player.PlayerFacing, 0);
}

// Each case builds its own state and window, so exactly one condition blocks the arrow.
TEST_F(KeyTableTest, ArrowsDoNothingWhileTheMapIsNotFree) {
    const struct {
        const char* what;
        std::function<void(GameState&, RecordingWindow&)> set;
    } cases[] = {
        {"a frame, prompt or message is open", [](GameState& g, RecordingWindow&) { g.Flags.Block.Open(Blocker::Message); }},
        {"no game runs, so no character exists", [](GameState& g, RecordingWindow&) { g.Flags.GameRunning = false; }},
        {"controls are disabled", [](GameState& g, RecordingWindow&) { g.Flags.ControlsDisabled = true; }},
        {"a battle runs", [](GameState& g, RecordingWindow&) { g.Flags.InCombat = true; }},
        {"the map view is hidden", [](GameState&, RecordingWindow& w) { w.open.erase(F::background); }},
        {"a step is still under way", [](GameState&, RecordingWindow& w) { w.stepping = true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameState state;
        state.Player.PlayerName = GameValue::Text("Ayla");
        state.Flags.GameRunning = true;
        RecordingWindow window;
        window.game = &state;
        c.set(state, window);
        // HandleGameKey is called directly because Press works on the fixture's members, not on
        // these locals.
        HandleGameKey(state, window, kKeyUp);
        EXPECT_EQ(window.fights, 0);
        EXPECT_TRUE(window.steps.empty());
    }
}

// While a command waits on its own work (the vantor list is read with the
// window's events handled after each file), the game holds: a key that
// arrives meanwhile neither steps, nor runs a command, nor turns a message.
TEST_F(KeyTableTest, NoKeyActsWhileTheGameHolds) {
    // An open message and a list without the keys mean Space or M would act on the message and F
    // would take the focus if the hold let them through.
    g.Message.msging = true;
    g.Flags.ListFocus = false;
    g.InPlay.Hold();
    // The keys cover arrows, letters that have commands, the message key Space and Escape.
    for (int key : {kKeyUp, kKeyDown, LetterKey('I'), LetterKey('P'), LetterKey('F'), LetterKey('S'), kKeySpace,
                    kKeyEscape}) {
        SCOPED_TRACE(key);
        Press(key);
    }
    EXPECT_EQ(w.fights, 0);
    EXPECT_TRUE(w.steps.empty());
    EXPECT_TRUE(w.calls.empty());
    EXPECT_TRUE(w.messageKeys.empty());
    EXPECT_FALSE(g.Flags.ListFocus);

    // After Release, a single Up steps once, which shows that the hold alone blocked the keys
    // above.
    g.InPlay.Release();
    Press(kKeyUp);
    EXPECT_EQ(w.steps.size(), 1u);
}

// With only the map open, Escape records one ToggleMenus call with index 0.
TEST_F(KeyTableTest, EscapeTogglesTheMenus) {
    Press(kKeyEscape);
    EXPECT_EQ(w.calls, (std::vector<Call>{{C::ToggleMenus, 0}}));
}

// DecideMessageKey is tested on its own from a MessageState, a key and a mode, with no window
// involved.
TEST(MessageKeys, SpaceAndMContinueOrCloseTheMessage) {
    using A = MessageKeyAction;
    using M = MessageMode;
    const struct {
        const char* what;
        int key;
        bool msging, moremsg, waiting;
        M mode;
        A expected;
    } cases[] = {
        {"M closes in the middle of a page", LetterKey('M'), true, false, false, M::Type, A::Close},
        {"M before the first tick does nothing", LetterKey('M'), false, false, false, M::Both, A::None},
        {"Space closes the whole text shown", kKeySpace, true, false, true, M::Type, A::Close},
        {"Space closes a pasted message", kKeySpace, true, false, false, M::Paste, A::Close},
        {"Space turns a waiting pasted page", kKeySpace, true, true, false, M::Paste, A::NextPastedPage},
        {"Space turns a waiting typed page", kKeySpace, true, true, false, M::Both, A::NextTypedPage},
        {"Space completes a page being typed in Both", kKeySpace, true, false, false, M::Both, A::CompletePage},
        {"Space while typing in Type Message does nothing", kKeySpace, true, false, false, M::Type, A::None},
        {"other keys are no message keys", LetterKey('A'), true, false, true, M::Both, A::None},
    };
    // Each row uses a fresh MessageState holding only its three flags.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MessageState m;
        m.msging = c.msging;
        m.moremsg = c.moremsg;
        m.MessageWaiting = c.waiting;
        EXPECT_EQ(DecideMessageKey(m, c.key, c.mode), c.expected);
    }
}

TEST_F(KeyTableTest, OnlyClosingTheMessageEndsTheKey) {
    // A message is open while the item list holds the keys.
    g.Message.msging = true;
    g.Flags.ListFocus = true;
    w.mode = MessageMode::Both;
    // M closes the message and ends there: the item list keeps the keys.
    Press('M');
    // Close is the only action recorded, and the list keeps the keys, so nothing after the close
    // ran.
    EXPECT_EQ(w.messageKeys, std::vector<MessageKeyAction>{MessageKeyAction::Close});
    EXPECT_TRUE(g.Flags.ListFocus);

    // Space completes the page and goes on, so it also gives the keys back.
    Press(kKeySpace);
    EXPECT_EQ(w.messageKeys.back(), MessageKeyAction::CompletePage);
    // Unlike Close, CompletePage lets the key go on, and that key gave the list's keys back.
    EXPECT_FALSE(g.Flags.ListFocus);
}

}  // namespace
}  // namespace mv::test
