// Undo and the two fills.
#include <QAction>
#include <QScrollBar>

#include "editor/map/fills.h"
#include "editor/map/level_maker.h"
#include "platform/graphics/raster_ops.h"
#include "platform/ui/dialogs.h"
#include "state/shared_services.h"

namespace mv {

namespace {

void Notice(const char* text) {
    platform::CurrentDialogs().ShowMessageBox(text, "Morvane", platform::MessageButtons::Ok,
                                              platform::MessageIcon::None);
}

}  // namespace

// Takes back the newest undo entry. With an empty history it returns and changes nothing.
// Otherwise it marks the level changed and redraws only that entry's cell.
void LevelMaker::exeundo() {
    const std::optional<UndoEntry> undone = state.level.UndoNewest();
    if (!undone) return;
    // Taking a change back is a change of the level too.
    LChanged = true;
    // Only the cell taken back looks different.
    UpdateLevelCell(undone->x, undone->y);
}

void LevelMaker::mnuUndo_Click() {
    // The count is read before undoing. With one entry, the history is empty afterwards, so the
    // menu item is disabled. With none, the item is disabled and no sound plays.
    const std::size_t count = state.level.Undo.count();
    if (count == 0) {
        mnuUndo->setEnabled(false);
        return;
    }
    PlaySoundEffect("undo.wav");
    exeundo();
    if (count == 1) mnuUndo->setEnabled(false);
}

namespace {

// Any answer but Yes leaves the level untouched. The scroll bars' current values go to FillCells
// with the area.
void Fill(LevelMaker& w, FillArea area, const char* question) {
    if (platform::CurrentDialogs().ShowMessageBox(question, "Morvane", platform::MessageButtons::YesNo,
                                                  platform::MessageIcon::None) != platform::DialogAnswer::Yes)
        return;
    const FillResult r = FillCells(w.state, area, w.HScroll->value(), w.VScroll->value());
    if (r.outcome == FillOutcome::NoBrush) {
        Notice(kFillNoBrush);
        return;
    }
    // Undo is enabled only for a tile fill that changed at least one cell. The level is redrawn
    // for every outcome except NoBrush.
    if (r.outcome == FillOutcome::Tiles && r.cellsChanged > 0) w.mnuUndo->setEnabled(true);
    w.UpdateLevel();
    if (r.outcome == FillOutcome::Passability) Notice(kFillPassabilityDone);
}

}  // namespace

void LevelMaker::cmdLevelFill_Click() { Fill(*this, FillArea::Level, kLevelFillQuestion); }
void LevelMaker::cmdScreenFill_Click() { Fill(*this, FillArea::Screen, kScreenFillQuestion); }

}  // namespace mv
