#pragma once
// The Move action: a short script of steps for the player or for one NPC of
// the map being played, with a pause after each step. The game window runs
// it through MoveScriptWindow, which gives the script the window's step,
// NPC change, redraw, event handling, repaint and sleep.
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/action_parts.h"
#include "state/game_state.h"
#include "state/textures.h"
#include "world/npc_change.h"

namespace mv {

enum class MoveStepKind {
    Unknown,  // names no step: nothing changes, the pacing still follows
    MoveUp, MoveDown, MoveLeft, MoveRight,
    LookUp, LookDown, LookLeft, LookRight,
    Hide, Show,
    DisablePlayerControls, EnablePlayerControls,
    DisableSpecialTiles, EnableSpecialTiles,
    StartAnimation, StopAnimation,
    ChangeSprite, ChangeImage, ChangeAnimationColumn, Wait,
    // NPCs only
    StartWandering, StopWandering,
    StartFollowingPlayer, StopFollowingPlayer,
    StartWarpFollow, StopWarpFollow,
    StartEvadingPlayer, StopEvadingPlayer,
};

struct MoveStep {
    MoveStepKind kind = MoveStepKind::Unknown;
    std::string argument;  // the steps written name "(" argument ")"
};

// What a step text asks for. Plain steps match exactly, case included; the
// six switch steps match with blanks around them removed (the editor writes
// "Disable Player Controls " with a blank behind it); the four steps with an
// argument match by the text before the first "(".
MoveStep ReadMoveStep(const ObjectStep& step);

// A delay or Wait argument as whole milliseconds: the number the text
// begins with (0 without one), rounded to the nearest whole number. A
// negative time is no pause, and a pause is kept below 2^31 ms, so neither
// can stop the game.
std::int64_t PauseMilliseconds(std::string_view text);

// The game window as the script sees it.
class MoveScriptWindow {
public:
    virtual ~MoveScriptWindow() = default;
    // One step of the player with an arrow's key code (37 to 40).
    virtual void MoveChar(int keyCode) = 0;
    // A scripted change of one NPC in NPCGrid; its new in-game record, ""
    // when nothing was changed.
    virtual std::string MoveNPC(const std::string& record, const NpcChange& change) = 0;
    // Draws the map view anew without moving the player.
    virtual void RedrawMap() = 0;
    // Lets the window handle the events waiting in its queue.
    virtual void DoEvents() = 0;
    // Repaints the game window at once.
    virtual void Repaint() = 0;
    // Blocks for ms milliseconds without handling anything.
    virtual void Sleep(std::int64_t ms) = 0;
    // The game window's pop-up notice.
    virtual void ShowNotice(const std::string& text, const std::string& caption) = 0;
    // Called before the script's last step is played.
    virtual void BeforeLastStep() {}
};

class MoveScript {
public:
    MoveScript(GameState& game, Textures& textures, MoveScriptWindow& window)
        : game_(game), textures_(textures), window_(window), gameInPlay_(game.InPlay.Number()) {}

    // Plays the action's data, object ";" steps ";" delay. False when
    // another map was entered while it played (by a walking step or during a
    // pause), or the game it began in was replaced or ended: the steps left
    // and the whole action run end there.
    bool Play(std::string_view data);

private:
    // Another map was entered, or the game is no longer the one in play.
    bool Aborted() const;
    // Each false when the scene ended during the step: no pause follows.
    bool PlayPlayerStep(const MoveStep& step, std::int64_t delay);
    bool PlayNpcStep(const std::string& name, const MoveStep& step, std::int64_t delay);
    // The steps both objects share that change only the game's flags.
    bool SetSwitch(MoveStepKind kind);
    void ChangePlayerImage(const std::string& argument);
    // The NPC's change with its new picture put into its picture slot, so the
    // next draw shows it; "" (nothing changed) with a notice when the picture
    // cannot be read.
    std::string ChangeNpcImage(const std::string& record, const NpcChange& change, const std::string& argument);

    GameState& game_;
    Textures& textures_;
    MoveScriptWindow& window_;
    std::uint64_t gameInPlay_;
};

}  // namespace mv
