/*
 * Decides whether a main-menu command may act on the game in play, and ends a game's parts. Answer
 * checks, in order: the hold, the commands that are always allowed, any open part, then each
 * command's own conditions. AnswerAfterDialog first compares the game number the command was given
 * for. EndParts clears the parts kept in the shared state and bumps that number, so older work can
 * tell that its game is gone.
 */
#include "state/game_in_play.h"

#include "state/game_state.h"
#include "state/window_block.h"

namespace mv {

GamePart GameInPlay::OpenPart(const GameState& g) {
    // Checked in this order, so a battle with a waiting level-up reports Battle.
    if (g.Flags.InCombat) return GamePart::Battle;
    if (g.Flags.LevelUpPending) return GamePart::LevelUp;
    if (g.Flags.CreatingCharacter) return GamePart::CharacterWindow;
    return GamePart::None;
}

// Empty for None, which callers can treat as no notice.
std::string_view GameInPlay::PartNotice(GamePart part) {
    switch (part) {
        case GamePart::Battle: return "Not during a battle! Finish the battle first.";
        case GamePart::LevelUp: return "Place the points of your new level first!";
        case GamePart::CharacterWindow: return "Create your new character or cancel it first!";
        case GamePart::None: break;
    }
    return {};
}

CommandAnswer GameInPlay::Answer(GameCommand command, const GameState& g, bool saveEntryEnabled) {
    const GameFlags& f = g.Flags;
    const MessageState& m = g.Message;
    // Under a dialog or the window's own held work no command acts, as no
    // key does: it would run inside the work that holds the game. Those that
    // are never blocked are not lost: they act after it.
    if (g.InPlay.Held()) {
        // These come back with afterHold set, so the caller can run them once the hold ends; every
        // other command gets a refusal without it.
        const bool neverBlocked = command == GameCommand::BattleArena || command == GameCommand::About ||
                                  command == GameCommand::Exit;
        return {false, {}, neverBlocked};
    }
    switch (command) {
        case GameCommand::BattleArena:
        case GameCommand::About:
        case GameCommand::Exit:
            return {true, {}};
        case GameCommand::Options:
            // Options does not wait for an open part, only for the window to be unblocked.
            return {!f.unloaded(), {}};
        case GameCommand::NewCharacter:
        case GameCommand::SaveCharacter:
        case GameCommand::LoadCharacter:
        case GameCommand::CreateCustom:
        case GameCommand::PlayCustom:
            break;
    }
    // Each of these replaces, ends or records the game: not while one of its
    // parts is open.
    if (const GamePart part = OpenPart(g); part != GamePart::None) return {false, PartNotice(part)};
    switch (command) {
        case GameCommand::NewCharacter:
            // A new character also waits for any message or event run to finish.
            return {!f.unloaded() && !m.msging && !m.eventinuse, {}};
        case GameCommand::SaveCharacter:
            return {f.GameRunning && !f.unloaded() && saveEntryEnabled, {}};
        case GameCommand::LoadCharacter:
        case GameCommand::PlayCustom:
            return {!f.unloaded(), {}};
        case GameCommand::CreateCustom:
            // Refused only when a running game has something open; with no game running, the
            // editor opens even while the window is blocked.
            return {!(f.GameRunning && f.unloaded()), {}};
        default:
            break;
    }
    return {false, {}};
}

CommandAnswer GameInPlay::AnswerAfterDialog(GameCommand command, std::uint64_t givenFor, const GameState& g,
                                            bool saveEntryEnabled) {
    // A changed number means the game was replaced or ended during the dialog; the notice says
    // what did not happen.
    if (!g.InPlay.StillInPlay(givenFor)) return {false, GameChangedNotice(command)};
    return Answer(command, g, saveEntryEnabled);
}

std::string_view GameInPlay::GameChangedNotice(GameCommand command) {
    switch (command) {
        case GameCommand::SaveCharacter: return "Your game ended while you chose the file: nothing was saved.";
        case GameCommand::LoadCharacter: return "Your game ended while you chose the file: nothing was loaded.";
        case GameCommand::PlayCustom: return "Your game ended while you chose the map: no level was started.";
        case GameCommand::NewCharacter: return "Your game ended while the vantor list was read.";
        case GameCommand::CreateCustom: return "Your game ended while you were asked: the level editor was not opened.";
        default: break;
    }
    return {};
}

void GameInPlay::EndParts(GameState& g) {
    GameFlags& f = g.Flags;
    f.InCombat = false;
    f.LevelUpPending = false;
    f.CreatingCharacter = false;
    MessageState& m = g.Message;
    m.eventinuse = m.finact = m.msging = m.moremsg = m.MessageWaiting = false;
    m.leftoveractions.clear();
    m.leftoverevents.clear();
    m.pendingRuns.clear();
    m.ShopStock.clear();
    m.AnswerPaths.clear();
    // Only the blockers that belong to the game are closed; the others stay as they are.
    for (int b = 0; b < kBlockerCount; ++b)
        if (BelongsToTheGame(static_cast<Blocker>(b))) f.Block.Close(static_cast<Blocker>(b));
    BattleHandOver& battle = g.Battle;
    battle.EventBattle = false;
    battle.BattleEnemyList.clear();
    battle.DefeatEvents.clear();
    battle.VictoryEvents.clear();
    // Done last, so everything started before this finds its number changed.
    g.InPlay.Replace();
}

// True only while InCombat is set, and therefore false after EndParts.
bool GameInPlay::DeathIsBattleDefeat(const GameState& g) { return g.Flags.InCombat; }

}  // namespace mv
