#pragma once
// The game keyboard's rules: every key pressed in the game window passes
// four stages in order (the message keys, the item list's keys, the letter
// table, the arrow keys). The rules read and set the shared game state and
// reach the window through GameKeyboardHost: which frames are open, and the
// click handlers and procedures a key runs. Shift, Ctrl and Alt play no part.
#include "state/game_state.h"

namespace mv {

// The frames and views of the game window that the letter table looks at
// (named as the window names them; QFrame is the prompt).
enum class KeyFrame {
    QFrame,
    unequipframe,
    opframe,
    introframe,
    PlayerInfoFrame,
    inventoryframe,
    GIFrame,
    ShopFrame,
    NewGameFrame,
    journalframe,
    optionsframe,
    background,
};

// What a key runs: the click handlers of the labels, buttons and menu
// entries that offer the command (called with the element's index where the
// handler belongs to a control array), and the few commands the keyboard
// carries out itself.
enum class KeyCommand {
    lblAnswer_Click,
    cmdunequip_Click,
    lblshop_Click,
    cmdpstatsclose_Click,
    lblGI_Click,
    cmdcloseunequip_Click,
    lblNG_Click,
    lblj_Click,
    lbluseitem_Click,
    lblItems_Click,
    mnuMainNew_Click,
    mnuMainLoad_Click,
    mnuMainSave_Click,
    mnuMainCreateCustom_Click,
    mnuMainPlayCustom_Click,
    mnuMainOptions_Click,
    mnuMainBattle_Click,
    mnuMainExit_Click,
    cmdDone_Click,
    ShowJournal,
    // The keyboard's own commands.
    CloseInventory,     // C
    OpenInventory,      // I
    OpenStatsPanel,     // P
    LookAtGround,       // G
    FocusItemList,      // F: lstPItems gets the focus
    FocusMapView,       // background gets the focus
    ToggleMenus,        // Escape
};

// The message options: 0 "Type Message", 1 "Paste Message", 2 "Both".
enum class MessageMode { Type = 0, Paste = 1, Both = 2 };

// What Space or M does to the message on screen.
enum class MessageKeyAction {
    None,            // a page is being typed in the mode "Type Message"
    Close,           // closes the message (and resumes the run waiting for it)
    NextPastedPage,  // paste mode: the next page at once
    NextTypedPage,   // the typewriter goes on with the next page
    CompletePage,    // "Both": the page being typed is shown whole
};

class GameKeyboardHost {
public:
    virtual ~GameKeyboardHost() = default;
    virtual bool IsVisible(KeyFrame frame) const = 0;
    virtual bool BarterEnabled() const = 0;  // lblshop(7) "B(a)rter"
    virtual bool SaveEnabled() const = 0;    // mnuMainSave "(S)ave Character"
    virtual MessageMode MessageOption() const = 0;
    // True while a step of the player is under way (a key then takes none).
    virtual bool StepInProgress() const = 0;
    // True while the prompt's typed-answer box has the keys: letters are then
    // the answer's text, not commands.
    virtual bool TypingAnswer() const = 0;
    virtual void Run(KeyCommand command, int index) = 0;
    virtual void ApplyMessageKey(MessageKeyAction action) = 0;
    virtual void CheckFight() = 0;
    virtual void MoveChar(int KCommand) = 0;
};

// Space or M while a message is on screen (other keys: None).
MessageKeyAction DecideMessageKey(const MessageState& m, int keyCode, MessageMode mode);

// The direction code an arrow key turns the player to (Up 1, Down 0,
// Left 2, Right 3); -1 for any other key.
int DirectionOfArrowKey(int keyCode);

// One key through the four stages. True when the key did something: it
// turned or closed the message, gave the item list's keys back, ran a
// command or made the player try a step. Such a key is the window's and
// reaches no control; any other goes on to the control that has the focus.
bool HandleGameKey(GameState& g, GameKeyboardHost& host, int keyCode);

}  // namespace mv
