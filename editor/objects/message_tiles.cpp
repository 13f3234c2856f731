/*
 * Places, updates, lists and deletes the message tiles of an EditorLevel. A message lives in two
 * grids: SpecialTile marks its cell with kMessageTile, and Messages holds its coordinates, texts
 * and activation ("1" for touch, "2" for enter). The enter message sits at cell -1, -1, and
 * HasEnterMessage keeps a second one from being made. Deleting clears only the mark;
 * RedrawMessageLines later empties the Messages entries of unmarked cells. Every refusal is
 * returned before the level is touched, though the cell boxes may already have been normalised.
 */
#include "editor/objects/message_tiles.h"

#include "editor/objects/entry_text.h"
#include "formats/numbers.h"

namespace mv {

namespace {

// The message's texts: the source first, then the text.
ObjectNotice TextRefusal(const MessageBoxes& boxes) {
    // The source is checked before the text, and the first unfit character decides. A '"' gets a
    // notice built for that text, and any other character gets kSpecialSymbols.
    for (const std::string* text : {&boxes.source, &boxes.text}) {
        const std::optional<char> c = FirstUnfitCharacter(RecordField::MessageTileTyped, *text);
        if (!c) continue;
        if (*c == '"')
            return ObjectNotice::Of(RefusedCharacterNotice("a message", RecordField::MessageTileTyped, *text));
        return ObjectNotice::Of(kSpecialSymbols);
    }
    return ObjectNotice::None();
}

// The cell the boxes name, within the level; the enter message's is -1, -1.
bool BoxCell(const EditorLevel& level, const MessageBoxes& boxes, int& x, int& y) {
    // An enter message always takes cell -1, -1, whatever the boxes say.
    if (boxes.entersLevel) {
        x = y = -1;
        return true;
    }
    // Otherwise both boxes must be whole numbers in 0..width and 0..height, inclusive. With width
    // 20, "20" passes, while "21" and "20.5" fail.
    return WholeCell(boxes.x, 0, level.width(), x) && WholeCell(boxes.y, 0, level.height(), y);
}

constexpr const char* kCellNotWhole = "The message's tile must be given as whole numbers within the level!";

void Store(EditorLevel& level, int x, int y, const MessageBoxes& boxes) {
    MessageTile m;
    // Coordinates are stored in the "x;y" record form, which ParseCellLine also reads.
    m.coords = boxes.entersLevel ? "-1;-1" : std::to_string(x) + ";" + std::to_string(y);
    m.text = boxes.text;
    m.activation = boxes.entersLevel ? "2" : "1";
    m.source = boxes.source;
    level.Messages.Set(x, y, m);
    level.SpecialTile.Set(x, y, kMessageTile);
    if (boxes.entersLevel) level.HasEnterMessage = 1;
}

}  // namespace

void TouchOption(MessageBoxes& boxes) {
    boxes.entersLevel = false;
    // Leaving the enter option turns its "-1" boxes into "0".
    if (NumberOf(boxes.x) < 0) boxes.x = "0";
    if (NumberOf(boxes.y) < 0) boxes.y = "0";
}

void EntersOption(MessageBoxes& boxes) {
    boxes.entersLevel = true;
    boxes.x = "-1";
    boxes.y = "-1";
}

ObjectNotice PlaceMessage(EditorLevel& level, MessageBoxes& boxes, std::vector<std::string>& lines) {
    // Empty boxes become "0". Negatives become "0" only for a touch message, so an enter message
    // keeps its -1. This happens before any check, so the caller sees it even when the message is
    // refused.
    ZeroEmptyOrNegative(boxes.x, !boxes.entersLevel);
    ZeroEmptyOrNegative(boxes.y, !boxes.entersLevel);
    if (ObjectNotice refused = TextRefusal(boxes); refused.refused()) return refused;
    if (boxes.entersLevel && level.HasEnterMessage >= 1) return ObjectNotice::Of(kOneEnterMessage);
    int x = 0, y = 0;
    if (!BoxCell(level, boxes, x, y)) return ObjectNotice::Of(kCellNotWhole);
    // A cell already marked with any special tile is refused.
    if (level.SpecialTile.Get(x, y) != kNoSpecialTile) return ObjectNotice::Of(kOneSpecialTile);
    Store(level, x, y, boxes);
    lines.push_back(CellLine(x, y));
    return ObjectNotice::None();
}

ObjectNotice UpdateMessage(EditorLevel& level, const std::string& chosen, bool listEmpty, MessageBoxes& boxes) {
    if (listEmpty) return ObjectNotice::Of("You have no messages to update!");
    ZeroEmptyOrNegative(boxes.x, !boxes.entersLevel);
    ZeroEmptyOrNegative(boxes.y, !boxes.entersLevel);
    if (ObjectNotice refused = TextRefusal(boxes); refused.refused()) return refused;
    int ox = 0, oy = 0;
    if (!ParseCellLine(chosen, ox, oy) || level.SpecialTile.Get(ox, oy) != kMessageTile)
        return ObjectNotice::Of("Choose the message to update from the list first!");
    // Whether the message was the enter one is read from its old Messages entry.
    const bool wasEnter = level.Messages.Get(ox, oy).activation == "2";
    // Only a message turning into the enter one is refused while one exists; the enter message
    // itself may stay as it is.
    if (boxes.entersLevel && !wasEnter && level.HasEnterMessage >= 1) return ObjectNotice::Of(kOneEnterMessage);
    int nx = 0, ny = 0;
    if (!BoxCell(level, boxes, nx, ny)) return ObjectNotice::Of(kCellNotWhole);
    // A move onto another marked cell is refused. Staying on the same cell passes, although it
    // holds the message's own mark.
    if ((nx != ox || ny != oy) && level.SpecialTile.Get(nx, ny) != kNoSpecialTile)
        return ObjectNotice::Of(kOneSpecialTile);
    // The old mark is cleared and Store writes the new cell; the old Messages entry stays until
    // RedrawMessageLines empties it. For example, 3, 4 moved to 5, 6 leaves data at 3, 4 that is
    // no longer marked.
    level.SpecialTile.Set(ox, oy, kNoSpecialTile);
    // Turning from enter to touch frees the enter slot; turning into enter sets it through Store.
    if (wasEnter && !boxes.entersLevel) level.HasEnterMessage = 0;
    Store(level, nx, ny, boxes);
    return ObjectNotice::None();
}

bool ChooseMessage(const EditorLevel& level, const std::string& line, MessageBoxes& boxes) {
    int x = 0, y = 0;
    if (!ParseCellLine(line, x, y) || level.SpecialTile.Get(x, y) != kMessageTile) return false;
    const MessageTile& m = level.Messages.Get(x, y);
    boxes.text = m.text;
    boxes.source = m.source;
    boxes.x = std::to_string(x);
    boxes.y = std::to_string(y);
    boxes.entersLevel = m.activation == "2";
    return true;
}

bool DeleteMessage(EditorLevel& level, const std::string& line) {
    int x = 0, y = 0;
    if (!ParseCellLine(line, x, y) || level.SpecialTile.Get(x, y) != kMessageTile) return false;
    level.SpecialTile.Set(x, y, kNoSpecialTile);
    // Deleting the -1, -1 line frees the enter slot.
    if (x == -1 && y == -1) level.HasEnterMessage = 0;
    return true;
}

std::vector<std::string> RedrawMessageLines(EditorLevel& level) {
    std::vector<std::string> lines;
    // Both ranges start at -1, so the enter cell -1, -1 comes first. Cells such as 5, -1 or width,
    // height are visited too.
    for (int y = -1; y <= level.height(); ++y)
        for (int x = -1; x <= level.width(); ++x) {
            if (level.SpecialTile.Get(x, y) == kMessageTile) {
                lines.push_back(CellLine(x, y));
            } else {
                const MessageTile& m = level.Messages.Get(x, y);
                // Any unmarked cell with a non-empty member is reset to the tile's cleared value.
                if (!m.coords.empty() || !m.text.empty() || !m.source.empty() || !m.activation.empty())
                    level.Messages.Set(x, y, MessageTile{"", "", "0", ""});
            }
        }
    return lines;
}

}  // namespace mv
