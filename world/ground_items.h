#pragma once
// A ground-item pile as the game window shows it: one list line per item and
// the ground-item icon on the cell. A pile is "ƒ"-prefixed entries, each
// data "§" kind: kind "1" equipment (equipment record "#" maximum
// durability "^" kind), kind "2" an item record ("Ö"-separated, Name first,
// Uses second). Entries of other kinds are neither listed nor marked.
#include <string>
#include <string_view>
#include <vector>

namespace mv {

// The list lines of the pile, in pile order, as the inventory writes a
// carried good: equipment as Name "-" Type " (" Durability "/" maximum
// durability ")", an item as Name "(" Uses ")". The "(P)ick Up" command finds its entry by building the
// same line, so both must use PileEntryLine.
std::vector<std::string> PileLines(std::string_view pile);

// The line of one entry (data "§" kind); the empty text for a kind that is
// not listed.
std::string PileEntryLine(std::string_view entry);

// True when some entry of the pile is listed (and so shows the icon).
bool PileShowsIcon(std::string_view pile);

}  // namespace mv
