/*
 * Keeps the program-wide state in a function-local static; ResetGame assigns a fresh one.
 */
#include "state/game_state.h"

namespace mv {

GameState& Game() {
    static GameState state;
    return state;
}

void ResetGame() { Game() = GameState{}; }

}  // namespace mv
