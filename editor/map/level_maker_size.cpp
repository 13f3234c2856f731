// The level's size: New Map Settings and Update Settings.
#include <QGroupBox>
#include <QLineEdit>
#include <QScrollBar>

#include "editor/map/level_maker.h"
#include "editor/map/level_size.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/dialogs.h"

namespace mv {

namespace {

// CheckLevelSize tests the width first, so when both fields are bad only the width refusal is
// shown. False means a box was shown and the caller must stop.
bool SizeAccepted(const std::string& w, const std::string& h) {
    const SizeCheck check = CheckLevelSize(w, h);
    if (check == SizeCheck::Accepted) return true;
    platform::CurrentDialogs().ShowMessageBox(check == SizeCheck::WidthRefused ? kWidthRefused : kHeightRefused,
                                              "Morvane", platform::MessageButtons::Ok, platform::MessageIcon::None);
    return false;
}

}  // namespace

// Passing op 1 also fills cells gained since the previous size. The signals are blocked so that
// resetting the values and ranges does not fire the scroll handlers halfway through. HorScroll and
// VerScroll are then called once each, to renumber the labels and redraw from the origin. Fields 2
// and 3 are emptied for the next New Map dialog.
void LevelMaker::UpdateLevelSize(int op) {
    if (op == 1) FillGrownCells(state.level);
    const QSignalBlocker h(HScroll), v(VScroll);
    const ScrollRange vr = VerticalScrollRange(state.level.height());
    VScroll->setValue(0);
    VScroll->setEnabled(vr.enabled);
    VScroll->setRange(0, vr.maximum);
    const ScrollRange hr = HorizontalScrollRange(state.level.width());
    HScroll->setValue(0);
    HScroll->setEnabled(hr.enabled);
    HScroll->setRange(0, hr.maximum);
    HorScroll();
    VerScroll();
    ShowLevelSize();
    txtlvlstats[2]->clear();
    txtlvlstats[3]->clear();
}

void LevelMaker::cmdokms_Click() {
    // New Map Settings reads fields 2 and 3, while Update Settings reads fields 0 and 1.
    const std::string w = platform::ToWin1252(txtlvlstats[2]->text());
    const std::string h = platform::ToWin1252(txtlvlstats[3]->text());
    if (!SizeAccepted(w, h)) return;
    ResizeLevel(state, w, h);  // the new level has no start yet: ClearLevel takes it away
    ClearLevel(1);
    // UpdateLevelSize is given op 0 because ResizeLevel has already filled any grown cells.
    UpdateLevelSize(0);
    state.level.MapRelPath = kNewLevelPath;
    ShowCurrentLevelPath(kNewLevelPath);
    state.level.MapFilePath.clear();
    state.level.HasEnterMessage = 0;
    state.brush.MarkedGameTile = 0;
    mapsetup->hide();
    setting = false;
    // A new level holds nothing worth asking about yet.
    LChanged = false;
    UpdateLevel();
}

void LevelMaker::cmdUpdate_Click() {
    const std::string w = platform::ToWin1252(txtlvlstats[0]->text());
    const std::string h = platform::ToWin1252(txtlvlstats[1]->text());
    if (!SizeAccepted(w, h)) return;
    // Update Settings keeps the level's content. The notice about a removed start is shown only
    // after the view has been resized and redrawn.
    const std::optional<std::string> startRemoved = ResizeLevel(state, w, h);
    UpdateLevelSize(0);
    if (startRemoved)
        platform::CurrentDialogs().ShowMessageBox(*startRemoved, "Morvane", platform::MessageButtons::Ok,
                                                  platform::MessageIcon::Information);
}

// Cancel closes the dialog and leaves the level and its size untouched.
void LevelMaker::cmdcancelms_Click() {
    mapsetup->hide();
    setting = false;
}

}  // namespace mv
