#pragma once
// The level's message tiles and its one enter message (kept at the cell
// -1, -1): the new message of "Message Properties" and the list editor "Edit
// Messages" (update, move, delete), on the edited level.
#include <string>
#include <vector>

#include "editor/map/editor_level.h"
#include "editor/objects/object_notice.h"

namespace mv {

inline constexpr const char* kOneEnterMessage =
    "You can only have 1 Player Enters Level message per level! You already have one elsewhere!";

// The boxes of a message being made or edited.
struct MessageBoxes {
    std::string x, y;       // the cell boxes ("-1" while the enter option is chosen)
    std::string source;     // plain text of the source box
    std::string text;       // plain text of the message box
    bool entersLevel = false;  // "Player Enters Level" is chosen
};

// Choosing "Player Touch's Tile": cell boxes below 0 become "0".
void TouchOption(MessageBoxes& boxes);
// Choosing "Player Enters Level": both cell boxes become "-1".
void EntersOption(MessageBoxes& boxes);

// "OK": the message at the boxes' cell. Empty cell boxes become "0" (and
// negative ones "0" for a touch message) even when refused. On success the
// list line is appended to `lines`.
ObjectNotice PlaceMessage(EditorLevel& level, MessageBoxes& boxes, std::vector<std::string>& lines);

// "Update Message": the message of list line `chosen` takes the boxes'
// cell, texts and activation.
ObjectNotice UpdateMessage(EditorLevel& level, const std::string& chosen, bool listEmpty, MessageBoxes& boxes);

// The boxes of list line `line`; false when it names no message.
bool ChooseMessage(const EditorLevel& level, const std::string& line, MessageBoxes& boxes);

// "Delete Message": false when the line names no message.
bool DeleteMessage(EditorLevel& level, const std::string& line);

// The list "Message Coords:" (the enter message first, then row by row); the
// message members of every other cell are emptied.
std::vector<std::string> RedrawMessageLines(EditorLevel& level);

}  // namespace mv
