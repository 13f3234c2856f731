#pragma once
// The equipment creator's rules: the record Done builds from the boxes, the
// duplicate keys, the picture size, and the bonus editor's list of the piece
// being made.
#include <optional>
#include <string>
#include <string_view>

namespace mv {

// The boxes of the equipment creator's edit area. Power and durability are
// written exactly as typed: an empty box gives an empty field, no default.
struct EquipBoxes {
    std::string type;  // the chosen EquipType word
    std::string name;
    std::string power;
    std::string durability;
    std::string bonuses;  // the held BonusEntry list
    std::string picture;  // "\images\..." or empty
};

struct EquipDone {
    std::string refusal;  // empty when the piece was stored
    std::string list;     // the new equipment list
};
// Done: appends a new piece, or replaces the edited one (`editedKey`) in its
// place. A key held by any other piece is refused, new piece or edited one.
EquipDone FinishEquip(const EquipBoxes& boxes, bool editing, std::string_view editedKey, std::string_view equipList);

// A piece's picture is a character sheet, 144 x 192 pixels, whatever its
// type: the game draws every worn piece from such a sheet. Empty when the
// picture fits, otherwise the notice.
std::string EquipPictureRefusal(int width, int height);

inline constexpr const char* kEquipUndoRefused =
    "You can't undo the removal: you already have something named that!";

// Why Undo Remove cannot put `removedRecord` back into the list: a piece made
// since the Remove has its key. Empty when it can.
std::string EquipUndoRefusal(std::string_view equipList, std::string_view removedRecord);
inline constexpr int kEquipSheetWidth = 144;
inline constexpr int kEquipSheetHeight = 192;

// --- The bonus editor ---

// Done of the bonus editor on the bonus list `bonuses`.
struct BonusDone {
    std::string refusal;
    std::string bonuses;
};
BonusDone FinishBonus(std::string_view name, int kind, std::string_view amount, bool editing,
                      std::string_view editedName, std::string_view bonuses);

// Rem Bonus: every entry named `name` dropped (empty pieces too).
std::string RemoveBonus(std::string_view bonuses, std::string_view name);

// The lenient number test of the amount: blanks around, a sign, digits with
// at most one decimal point; at least one digit; and an acceptable number
// (IsNumberInRange).
bool IsNumericText(std::string_view text);

}  // namespace mv
