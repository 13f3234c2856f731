#pragma once
// Putting on, taking off and dropping carried equipment: the rules of the six
// worn slots over the player's state. Pictures are the caller's: a rule says
// which slot's sheet to load from which path.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/game_state.h"

namespace mv {

enum class WornSlot { Weapon, Armour, Shield, Helmet, Boots, Gloves };

// The sheet picture a slot must show after a change: loaded from `path`
// under the program folder; an empty path clears the sheet.
struct SheetChange {
    WornSlot slot;
    std::string path;
};

// Where a piece is put on: from the inventory on the map, or through the
// battle's weapon change, which equips weapons only and words its bow
// refusal for the fight.
enum class EquipPlace { Map, Battle };

struct EquipOutcome {
    // "You cannot equip that!" notices, one per entry of another kind met
    // (such entries stay in the list as they are).
    int cannotEquipNotices = 0;
    // A refusal ends the command: the notice, and nothing changed.
    std::optional<std::string> refusal;
    // The slot that took the piece, with its sheet; nothing when no piece
    // was equipped.
    std::optional<SheetChange> sheet;
};

// Equips the first carried piece whose list line is `selectedLine`; the
// worn piece it replaces goes back into its place in the list unless it is
// the slot's default ("Fists", "Light Clothes", "Boots") or an empty slot
// ("None"). A bow is refused while a shield is worn, a shield while a bow
// is. The one rule of the map's Equip and the battle's weapon change.
EquipOutcome EquipCarried(PlayerState& p, std::string_view selectedLine, EquipPlace place = EquipPlace::Map);

struct UnEquipOutcome {
    std::optional<std::string> refusal;  // "You cannot Un-Equip ...!"
    std::optional<SheetChange> sheet;
};

// Takes off the piece of the slot named by an Un-Equip button's caption
// ("(W)eapon", "(A)rmour", "(S)hield", "(H)elmet", "(B)oots", "(G)loves"),
// appends it to the carried equipment and gives the slot its default. A
// slot holding its default or nothing is refused. Any other caption changes
// nothing.
UnEquipOutcome UnEquipSlot(PlayerState& p, std::string_view article);

// Drops the first carried piece whose list line is `selectedLine` onto
// `pile` (a pile entry of kind 1). Entries of other kinds stay carried.
void DropCarried(PlayerState& p, std::string& pile, std::string_view selectedLine);

// The lines of "Bonus Qualities:" for a piece's bonus list ("Might: +2
// Strength"); "None" when it gives none.
std::vector<std::string> BonusQualityLines(std::string_view bonusList);

// The class of the worn weapon: the first of "Fists", "Sword", "Bow" whose
// flag is set ("Fists" when none is).
std::string WornWeaponClass(const PlayerState& p);

}  // namespace mv
