#pragma once
// The level's ground-item piles: the pile list, the "New Pile" panel's
// contents moved in and out from the equipment and item lists, and the
// panel's OK that stores a new or edited pile.
#include <string>
#include <vector>

#include "editor/objects/object_notice.h"

namespace mv {

inline constexpr const char* kPileNeedsAmpersand = "You MUST precede a variable with an ampersand(&)!";
inline constexpr const char* kPileVariableTaken = "You already have a pile associated with that variable!";

// The pile editor's own state (the pile location is the map pick's).
struct PilePanel {
    std::string PileContents;  // the PileEntry list of the pile in the panel
    bool EditingPile = false;
    std::string EditedPileLine;
};

// Lines of the pile list: variable " [" x ", " y "]".
std::vector<std::string> PileListLines(const std::string& groundPiles);
// Lines of "In Pile:": Name "-" Type " (" durability "/" full ")" for
// equipment, the Name for an item.
std::vector<std::string> PileContentLines(const std::string& contents);

// "<--": the choice `choice` (Name "-" Type, or an item's Name; either name
// may hold "-") looked up in the list texts and appended: a piece when the
// equipment list has it, else an item. False when nothing matched, or when
// the pile cannot hold the record (then `refused`, when given, says why).
bool AddPileChoice(std::string& contents, const std::string& choice, const std::string& equipListText,
                   const std::string& itemListText, ObjectNotice* refused = nullptr);
// "-->": the first entry whose "In Pile:" line is `line` is taken out.
void TakeFromPile(std::string& contents, const std::string& line);

// "OK": a new pile is appended (its variable not used yet), an edited one
// replaces the record of EditedPileLine in its place.
ObjectNotice CommitPile(std::string& groundPiles, PilePanel& panel, const std::string& variable,
                        const std::string& location);

// "Remove": every pile whose line is `line`.
void RemovePile(std::string& groundPiles, const std::string& line);

// "Edit": the last pile whose line is `line` into the panel; false when none.
bool EditPile(const std::string& groundPiles, const std::string& line, PilePanel& panel, std::string& variable,
              std::string& location);

}  // namespace mv
