// Message tiles and the enter message: "Message Properties" and "Edit Messages".
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "editor/map/level_maker.h"
#include "editor/objects/message_tiles.h"
#include "editor/objects/object_tools.h"
#include "editor/objects/tool_window_text.h"
#include "formats/numbers.h"
#include "platform/system/text_encoding.h"

namespace mv {

namespace {

// The boxes of "Message Properties" (first 0) or "Edit Messages" (first 2).
MessageBoxes ReadBoxes(platform::TypedTexts& typed, const ObjectTools& t, int first) {
    // txtmsgcoord holds four boxes, 0 and 1 for "Message Properties" and 2 and 3 for "Edit
    // Messages"; first == 2 also picks the edit widgets.
    const bool edit = first == 2;
    MessageBoxes boxes;
    boxes.x = Typed(typed, t.txtmsgcoord[first], "Msg. Tile X");
    boxes.y = Typed(typed, t.txtmsgcoord[first + 1], "Msg. Tile Y");
    // Typed notes any refused text in `typed`; the caller checks it only after every box was read.
    boxes.source = Typed(typed, edit ? t.updmsggiver : t.txtmsggiver, "Message Source");
    boxes.text = Typed(typed, edit ? t.updmessage : t.rtfmessage, "Message");
    boxes.entersLevel = (edit ? t.updpenters : t.optpenters)->isChecked();
    return boxes;
}

// The cell boxes alone, for the options, which store nothing.
MessageBoxes CellBoxes(const ObjectTools& t, int first) {
    MessageBoxes boxes;
    // The options read the cell boxes without Typed, so nothing is refused here.
    boxes.x = TextToCheck(t.txtmsgcoord[first]);
    boxes.y = TextToCheck(t.txtmsgcoord[first + 1]);
    return boxes;
}

// A cell box is written only when its value changed, so a box is never
// given back its own text with a letter changed.
void ShowCells(ObjectTools& t, int first, const MessageBoxes& boxes) {
    if (TextToCheck(t.txtmsgcoord[first]) != boxes.x) SetBox(t.txtmsgcoord[first], boxes.x);
    if (TextToCheck(t.txtmsgcoord[first + 1]) != boxes.y) SetBox(t.txtmsgcoord[first + 1], boxes.y);
}

void Lock(ObjectTools& t, int first, bool locked) {
    t.txtmsgcoord[first]->setReadOnly(locked);
    t.txtmsgcoord[first + 1]->setReadOnly(locked);
}

void ClearNewMessage(ObjectTools& t) {
    t.rtfmessage->clear();
    t.txtmsggiver->clear();
    t.txtmsgcoord[0]->clear();
    t.txtmsgcoord[1]->clear();
    // A cleared panel starts on the touch option with its cell boxes unlocked.
    t.optptouchs->setChecked(true);
    Lock(t, 0, false);
}

}  // namespace

void LevelMaker::OpenMessageFrame() {
    ObjectTools& t = tools;
    int x = 0, y = 0;
    // x and y start at 0 and are shown as ParseCellLine leaves them.
    ParseCellLine(state.brush.PendingMessageTile, x, y);
    t.optptouchs->setChecked(true);
    // The handler runs directly so the touch option's cell rules and unlocked boxes are in place
    // before the tile's cells are written.
    optptouchs_Click();
    SetBox(t.txtmsgcoord[0], std::to_string(x));
    SetBox(t.txtmsgcoord[1], std::to_string(y));
    t.msgframe->show();
    t.msgframe->raise();
    t.rtfmessage->clear();
    t.txtmsggiver->clear();
}

void LevelMaker::optpenters_Click() {
    MessageBoxes boxes = CellBoxes(tools, 0);
    // EntersOption may change the cell values; they are shown before the boxes are locked.
    EntersOption(boxes);
    ShowCells(tools, 0, boxes);
    Lock(tools, 0, true);
}

void LevelMaker::optptouchs_Click() {
    MessageBoxes boxes = CellBoxes(tools, 0);
    // For touch the boxes are unlocked first, then shown.
    TouchOption(boxes);
    Lock(tools, 0, false);
    ShowCells(tools, 0, boxes);
}

void LevelMaker::updpenters_Click() {
    MessageBoxes boxes = CellBoxes(tools, 2);
    EntersOption(boxes);
    ShowCells(tools, 2, boxes);
    Lock(tools, 2, true);
}

void LevelMaker::updptouchs_Click() {
    MessageBoxes boxes = CellBoxes(tools, 2);
    TouchOption(boxes);
    Lock(tools, 2, false);
    ShowCells(tools, 2, boxes);
}

void LevelMaker::txtmsgcoord_Change(int) {
    for (int i = 0; i < 4; ++i) {
        // Even boxes are X, bounded by the width; odd ones are Y, bounded by the height. All four
        // are checked on any change: with width 20, an X box holding "35" becomes "20"; empty
        // boxes are left alone.
        const int last = i % 2 == 0 ? state.level.width() : state.level.height();
        const std::string text = TextToCheck(tools.txtmsgcoord[i]);
        if (!text.empty() && NumberOf(text) > last) SetBox(tools.txtmsgcoord[i], std::to_string(last));
    }
}

void LevelMaker::cmdokmsg_Click() {
    ObjectTools& t = tools;
    platform::TypedTexts typed;
    MessageBoxes boxes = ReadBoxes(typed, t, 0);
    if (typed.refused()) return Say(ObjectNotice::Of(typed.notice()));
    std::vector<std::string> lines;
    const ObjectNotice refused = PlaceMessage(state.level, boxes, lines);
    // The cell boxes are shown from `boxes` whether or not the placement was refused.
    ShowCells(t, 0, boxes);
    if (refused.refused()) {
        Say(refused);
        return;
    }
    // Each line PlaceMessage gave is added to the edit list.
    for (const std::string& line : lines) t.curmsg->addItem(Shown(line));
    LChanged = true;
    t.msgframe->hide();
    state.brush.PlacingMessage = false;
    state.brush.PendingMessageTile.clear();
    setting = false;
    // The panel is cleared only after a successful placement; a refusal keeps what was typed.
    ClearNewMessage(t);
    UpdateLevel();
}

void LevelMaker::cmdcancelmsg_Click() {
    ObjectTools& t = tools;
    t.msgframe->hide();
    state.brush.PlacingMessage = false;
    state.brush.PendingMessageTile.clear();
    setting = false;
    // Cancelling also takes the border off the message tile button.
    SetBorder(ctile[2], false);
    ClearNewMessage(t);
    UpdateLevel();
}

void LevelMaker::mnuEditMessages_Click() {
    if (tools.msgedit->isVisible()) {
        setting = false;
        tools.msgedit->hide();
        return;
    }
    if (RefusedForOpenTool()) return;
    RedrawMessages();
    setting = true;
    tools.msgedit->show();
    tools.msgedit->raise();
}

void LevelMaker::curmsg_Click() {
    ObjectTools& t = tools;
    const std::string line = SelectedLine(t.curmsg);
    MessageBoxes boxes;
    // An empty pick or a line with no message leaves the panel as it was.
    if (line.empty() || !ChooseMessage(state.level, line, boxes)) return;
    // The chosen line is what cmdmsgupdate_Click hands to UpdateMessage.
    t.ChosenMessage = line;
    t.updmessage->setPlainText(Shown(boxes.text));
    t.updmsggiver->setPlainText(Shown(boxes.source));
    ShowCells(t, 2, boxes);
    (boxes.entersLevel ? t.updpenters : t.updptouchs)->setChecked(true);
    // The cells are locked only for an enter message, matching the option just checked.
    Lock(t, 2, boxes.entersLevel);
}

void LevelMaker::cmdmsgupdate_Click() {
    ObjectTools& t = tools;
    platform::TypedTexts typed;
    MessageBoxes boxes = ReadBoxes(typed, t, 2);
    if (typed.refused()) return Say(ObjectNotice::Of(typed.notice()));
    // Whether the list is empty is passed along with the chosen line.
    const ObjectNotice refused = UpdateMessage(state.level, t.ChosenMessage, t.curmsg->count() == 0, boxes);
    if (refused.refused()) {
        ShowCells(t, 2, boxes);
        Say(refused);
        return;
    }
    LChanged = true;
    // The choice is cleared after an update, so a second update needs a new pick.
    t.ChosenMessage.clear();
    UpdateLevel();
    RedrawMessages();
    Say(ObjectNotice::Of("Message updated successfully!"));
}

void LevelMaker::cmdmsgdelete_Click() {
    ObjectTools& t = tools;
    if (t.curmsg->count() == 0) {
        Say(ObjectNotice::Of("You first need at least 1 message before you can delete it!"));
        return;
    }
    // When DeleteMessage finds nothing to delete, no change is marked and the list is not redrawn.
    if (!DeleteMessage(state.level, SelectedLine(t.curmsg))) return;
    LChanged = true;
    t.ChosenMessage.clear();
    RedrawMessages();
}

void LevelMaker::cmdmsgcancel_Click() {
    tools.msgedit->hide();
    setting = false;
}

void LevelMaker::RedrawMessages() {
    ObjectTools& t = tools;
    ShowLines(t.curmsg, RedrawMessageLines(state.level));
    // A redraw resets the edit panel to the enter option and empty boxes.
    t.updpenters->setChecked(true);
    updpenters_Click();
    t.txtmsgcoord[2]->clear();
    t.txtmsgcoord[3]->clear();
    t.updmessage->clear();
    t.updmsggiver->clear();
    UpdateLevel();
}

}  // namespace mv
