#pragma once
// Taking an article from the ground-item pile under the player, and marking
// a pile as taken once nothing is left of it, so that the map does not place
// it again when it is entered anew. Looking at a pile marks nothing.
#include <string_view>

#include "state/game_state.h"

namespace mv {

// Takes the first article of the pile on (x, y) whose list line (as the
// "Items on the Ground" list shows it) is `line`: equipment of article kind 1
// goes to PlayerEquipment after "*", an item to PlayerItems after "/"; the
// other listed articles stay in the pile in their order, and entries the list
// cannot show (other kinds) are let go. True when an article was taken. A
// pile emptied this way is marked as taken.
bool PickUpFromPile(GameState& g, int x, int y, std::string_view line);

// A pile of the map lying on (x, y) whose variable begins with "&" gets the
// variable 1 when its own share of the cell holds no article the player can
// see, or when the cell holds none.
void MarkPileTakenWhenEmpty(GameState& g, int x, int y);

}  // namespace mv
