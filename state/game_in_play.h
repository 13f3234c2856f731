#pragma once
// The one owner of the game in play. A game's parts (a battle, a waiting
// level-up, the character window, the event runs and their queues, the
// map's clocks) belong to the game they started in. The commands that
// replace or end the game ask here whether they may act: while a battle, a
// level-up or the character window is open they are refused with a notice
// (the player finishes that part first), while a frame, message, prompt or
// shop blocks the window they do nothing. A game that starts, is loaded or
// ends gets a new number; a part that finds the number changed since it
// began belongs to a game no longer in play and leaves the new one alone.
//
// Every dialog holds the game while it is open, whichever window shows it,
// and so does the game window's read of the vantor list: no clock of the
// game advances, no event runs and no command of the game window acts under
// it (the ones never blocked act once it is gone). A command that waited on a dialog of its own asks again when the
// dialog returns, with the number it was given for, whether it still acts.
#include <cstdint>
#include <string_view>

namespace mv {

struct GameState;

// The commands of the game window's "&Main" menu.
enum class GameCommand { NewCharacter, SaveCharacter, LoadCharacter, CreateCustom, PlayCustom, Options, BattleArena,
                         About, Exit };

// A part of the game that the player must finish before the game may be
// replaced, saved or left for the level editor.
enum class GamePart { None, Battle, LevelUp, CharacterWindow };

// Whether a command acts now; a refusal for an open part comes with its
// notice, a refusal for a blocked window comes without one. A command that
// is never blocked, given while the game holds, acts once the hold is gone
// (afterHold).
struct CommandAnswer {
    bool acts = false;
    std::string_view notice;
    bool afterHold = false;
};

inline constexpr std::string_view kCommandRefusedCaption = "Morvane";

class GameInPlay {
public:
    // The part that holds the game now: a battle before a waiting level-up
    // (a level gained in battle is placed before the battle ends), both
    // before the character window.
    static GamePart OpenPart(const GameState& g);
    static std::string_view PartNotice(GamePart part);

    // saveEntryEnabled: "(S)ave Character" is enabled (once a map has been
    // entered). A save is taken only when the S key would take it; the level
    // editor is not opened over an open frame of a running game. "(B)attle
    // Arena!", "About" and the exit are never blocked: they act at once
    // whenever the game does not hold, and once the hold is gone when it
    // does. While the game holds no other command acts, as no key of the game
    // does.
    static CommandAnswer Answer(GameCommand command, const GameState& g, bool saveEntryEnabled);

    // After the command's dialog returns: whether the command still acts on
    // the game `givenFor` it was given for. A game replaced or ended under
    // the dialog refuses it with the notice for the command; otherwise the
    // command's own refusals hold as before the dialog.
    static CommandAnswer AnswerAfterDialog(GameCommand command, std::uint64_t givenFor, const GameState& g,
                                           bool saveEntryEnabled);
    static std::string_view GameChangedNotice(GameCommand command);

    // A death while a battle runs is that battle's defeat, ended by the
    // battle itself; only a death on the map ends the game at once.
    static bool DeathIsBattleDefeat(const GameState& g);

    // Ends every part of the game in play that lives in the shared state (a
    // battle, a waiting level-up, the character window, the event runs with
    // their queues, the block of every frame, message, prompt and shop that
    // belongs to the game) and gives the game after it a new number. The
    // windows of those parts are the caller's to close.
    static void EndParts(GameState& g);

    // The game in play now.
    std::uint64_t Number() const { return number_; }
    bool StillInPlay(std::uint64_t number) const { return number == number_; }
    // A game starts, is loaded or ends: what belonged to the one before is
    // no longer in play.
    void Replace() { ++number_; }

    // A dialog or held work begins: the game holds until as many releases
    // as holds have come. The clocks of the game ask Held().
    void Hold() { ++holds_; }
    void Release() {
        if (holds_ > 0) --holds_;
    }
    bool Held() const { return holds_ > 0; }

private:
    std::uint64_t number_ = 0;
    int holds_ = 0;
};

}  // namespace mv
