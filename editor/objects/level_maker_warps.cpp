// Warp tiles: "Warp Properties", "Edit Warps" and the map browse they share.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "editor/map/level_maker.h"
#include "editor/objects/entry_text.h"
#include "editor/objects/object_tools.h"
#include "editor/objects/tool_window_text.h"
#include "editor/objects/warp_tiles.h"
#include "platform/system/stored_path.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/plain_text.h"

namespace mv {

namespace {

// The map browse: the chosen map as a stored path, or nothing (cancelled,
// refused with the given notice, or named with a character the warp record
// of `field` cannot hold, shown for the box `boxName`).
std::optional<std::string> BrowseMap(LevelMaker& editor, const char* title, const char* outsideNotice,
                                     const char* outsideTitle, std::string_view initDir, RecordField field,
                                     std::string_view boxName) {
    // The window's one `save` dialog serves every browse, so each field is set again here.
    // FileName is cleared first, so a cancelled dialog leaves it empty, and the check below takes
    // that as a cancel.
    CommonDialog& d = editor.save;
    d.DialogTitle = title;
    d.FileName.clear();
    d.InitDir = std::string(initDir);
    d.Filter = "Morvane Maps (*.mvm)|*.mvm";
    d.DefaultExt.clear();
    d.ShowOpen();
    if (d.FileName.empty()) return std::nullopt;
    // When ToStoredPath gives nothing, the caller's `outsideNotice` and `outsideTitle` are shown.
    const std::optional<std::string> stored = platform::ToStoredPath(platform::FullPathFromText(d.FileName));
    if (!stored) {
        Say(ObjectNotice::Of(outsideNotice, outsideTitle));
        return std::nullopt;
    }
    // The stored path must then fit the record field `field`; `boxName` is passed to UnfitBox for
    // its notice.
    if (const ObjectNotice refused = UnfitBox(field, boxName, *stored); refused.refused()) {
        Say(refused);
        return std::nullopt;
    }
    return stored;
}

// The five "Edit Warps" boxes are read in WarpBoxes order: warp X, warp Y, target level, target X,
// target Y. All go through one `typed`, so the caller sees a refusal from any of them afterwards.
WarpBoxes EditBoxes(platform::TypedTexts& typed, const ObjectTools& t) {
    return WarpBoxes{Typed(typed, t.updWarpx, "Warp X"), Typed(typed, t.updWarpy, "Warp Y"),
                     Typed(typed, t.updTargLevel, "Target Level"), Typed(typed, t.updTargx, "Target X"),
                     Typed(typed, t.updTargy, "Target Y")};
}

}  // namespace

// raise puts the frame above its sibling widgets after it is shown.
void LevelMaker::OpenWarpFrame() {
    tools.WarpFrame->show();
    tools.WarpFrame->raise();
}

// This fills the "Warp Properties" target box. cmdBrowse1 does the same for "Edit Warps" with a
// dialog title. The tooltip holds the same path.
void LevelMaker::cmdBrowse_Click() {
    if (auto map = BrowseMap(*this, "", "Please don't work with '.mvm' files outside of the 'Morvane' directory",
                             "Morvane", MapDialogFolder(), RecordField::WarpTargetMap, "Target Level")) {
        SetBox(tools.txtTargLevel, *map);
        platform::SetPlainToolTip(tools.txtTargLevel, Shown(*map));
    }
}

void LevelMaker::cmdBrowse1_Click() {
    if (auto map = BrowseMap(*this, "Choose Level File",
                             "Please don't work with '.mvm' files outside of the 'Morvane' directory", "Morvane",
                             MapDialogFolder(), RecordField::WarpTargetMap, "Target Level")) {
        SetBox(tools.updTargLevel, *map);
        platform::SetPlainToolTip(tools.updTargLevel, Shown(*map));
    }
}

// The new warp goes on state.brush.PendingWarpTile. Warp X and Y stay empty in `boxes`, and
// PlaceWarp is given the pending tile instead.
void LevelMaker::cmdDoneWarp_Click() {
    ObjectTools& t = tools;
    platform::TypedTexts typed;
    WarpBoxes boxes{"", "", Typed(typed, t.txtTargLevel, "Target Level"), Typed(typed, t.txtTargx, "Target X"),
                    Typed(typed, t.txtTargy, "Target Y")};
    if (typed.refused()) return Say(ObjectNotice::Of(typed.notice()));
    std::vector<std::string> lines;
    const ObjectNotice refused = PlaceWarp(state.level, state.brush.PendingWarpTile, boxes, lines);
    // The target X and Y boxes show what `boxes` holds after PlaceWarp, and this happens before
    // the refusal check, so they change even when the warp is refused.
    SetBox(t.txtTargx, boxes.targetX);
    SetBox(t.txtTargy, boxes.targetY);
    if (refused.refused()) {
        Say(refused);
        return;
    }
    // Only the new lines are appended; the list is not rebuilt.
    for (const std::string& line : lines) t.curwarps->addItem(Shown(line));
    LChanged = true;
    t.WarpFrame->hide();
    t.txtTargx->clear();
    t.txtTargy->clear();
    t.txtTargLevel->clear();
    // With `setting` cleared and ctile[1]'s border removed, UpdateLevel redraws the level.
    setting = false;
    SetBorder(ctile[1], false);
    UpdateLevel();
}

// Besides hiding and clearing the boxes, cancel drops the pending warp: PlacingWarp is turned off
// and PendingWarpTile emptied.
void LevelMaker::cmdcancelwarp_Click() {
    ObjectTools& t = tools;
    t.WarpFrame->hide();
    SetBorder(ctile[1], false);
    t.txtTargx->clear();
    t.txtTargy->clear();
    t.txtTargLevel->clear();
    state.brush.PlacingWarp = false;
    state.brush.PendingWarpTile.clear();
    setting = false;
    UpdateLevel();
}

// The menu item toggles the frame. Opening can be refused by RefusedForOpenTool; otherwise
// RedrawWarps fills the list before the frame is shown.
void LevelMaker::mnuEditWarps_Click() {
    if (tools.EditWarps->isVisible()) {
        setting = false;
        tools.EditWarps->hide();
        return;
    }
    if (RefusedForOpenTool()) return;
    RedrawWarps();
    setting = true;
    tools.EditWarps->show();
    tools.EditWarps->raise();
}

// The selected "x, y" line gives the cell. The warp there fills the update boxes, and the line is
// kept as ChosenWarp for "Update".
void LevelMaker::curwarps_Click() {
    ObjectTools& t = tools;
    const std::string line = SelectedLine(t.curwarps);
    if (line.empty()) return;
    int x = 0, y = 0;
    if (!ParseCellLine(line, x, y)) return;
    t.ChosenWarp = line;
    SetBox(t.updWarpx, std::to_string(x));
    SetBox(t.updWarpy, std::to_string(y));
    const WarpTile& warp = state.level.Warps.Get(x, y);
    SetBox(t.updTargLevel, warp.targetMap);
    platform::SetPlainToolTip(t.updTargLevel, Shown(warp.targetMap));
    // targetPos is held as "x;y": "12;7" puts "12" in the X box and "7" in the Y box. With no ';'
    // the whole text goes to X and Y is emptied.
    const std::size_t cut = warp.targetPos.find(';');
    SetBox(t.updTargx, warp.targetPos.substr(0, cut));
    SetBox(t.updTargy, cut == std::string::npos ? std::string() : warp.targetPos.substr(cut + 1));
}

void LevelMaker::cmdUpdateWarp_Click() {
    ObjectTools& t = tools;
    platform::TypedTexts typed;
    WarpBoxes boxes = EditBoxes(typed, t);
    if (typed.refused()) return Say(ObjectNotice::Of(typed.notice()));
    // Together with ChosenWarp, UpdateWarp is told whether the list is empty.
    const ObjectNotice refused = UpdateWarp(state.level, t.ChosenWarp, t.curwarps->count() == 0, boxes);
    if (refused.refused()) {
        // On refusal the four number boxes show what UpdateWarp left in `boxes`; the target level
        // box is not rewritten.
        SetBox(t.updWarpx, boxes.warpX);
        SetBox(t.updWarpy, boxes.warpY);
        SetBox(t.updTargx, boxes.targetX);
        SetBox(t.updTargy, boxes.targetY);
        Say(refused);
        return;
    }
    LChanged = true;
    t.ChosenWarp.clear();
    setting = false;
    // RedrawWarps rebuilds the list and empties every update box.
    UpdateLevel();
    RedrawWarps();
    Say(ObjectNotice::Of("Warp updated Successfully!"));
    UpdateLevel();
}

void LevelMaker::cmdDeleteWarp_Click() {
    ObjectTools& t = tools;
    // An empty list is refused with a notice before anything is read.
    if (t.curwarps->count() == 0) {
        Say(ObjectNotice::Of("You need at least 1 warp in order for deletion of it to be possible!"));
        return;
    }
    // The selected line is deleted, not ChosenWarp. When DeleteWarp returns false, nothing is
    // marked changed.
    if (!DeleteWarp(state.level, SelectedLine(t.curwarps))) return;
    LChanged = true;
    t.ChosenWarp.clear();
    UpdateLevel();
    RedrawWarps();
}

void LevelMaker::cmdCancelWarpUpd_Click() {
    tools.EditWarps->hide();
    setting = false;
    UpdateLevel();
}

// The typed text is clamped against the level's width. setText runs only when the clamp changed
// the text, so an accepted edit keeps the caret where the user left it.
void LevelMaker::updWarpx_Change() {
    std::string box = TextToCheck(tools.updWarpx);
    ClampToLevel(box, state.level.width());
    if (box != TextToCheck(tools.updWarpx)) SetBox(tools.updWarpx, box);
}

void LevelMaker::updWarpy_Change() {
    std::string box = TextToCheck(tools.updWarpy);
    ClampToLevel(box, state.level.height());
    if (box != TextToCheck(tools.updWarpy)) SetBox(tools.updWarpy, box);
}

// RedrawWarpLines rebuilds the lines from the level, and every update box is then emptied.
void LevelMaker::RedrawWarps() {
    ObjectTools& t = tools;
    ShowLines(t.curwarps, RedrawWarpLines(state.level));
    for (QLineEdit* box : {t.updTargLevel, t.updWarpx, t.updWarpy, t.updTargx, t.updTargy}) box->clear();
    UpdateLevel();
}

// --- Screen warps ---

void LevelMaker::mnuEditScreenWarps_Click() {
    // The menu item toggles the frame. Opening copies the four edges into the labels in the order
    // top, bottom, left, right, the order lblscreenwarp, cmdDone and kEdges all use.
    ObjectTools& t = tools;
    const EditorLevel& l = state.level;
    if (!t.screenwarpsframe->isVisible()) {
        const std::string* edges[4] = {&l.ScreenWarpTop, &l.ScreenWarpBottom, &l.ScreenWarpLeft, &l.ScreenWarpRight};
        for (int i = 0; i < 4; ++i) SetCaption(t.lblscreenwarp[i], *edges[i]);
        t.screenwarpsframe->show();
        t.screenwarpsframe->raise();
        setting = true;
        return;
    }
    // Closing through the menu blanks the labels without storing them; only "Done" writes them to
    // the level.
    for (QLabel* label : t.lblscreenwarp) SetCaption(label, "");
    t.screenwarpsframe->hide();
    setting = false;
}

// `Index` 0..3 picks the edge, in kEdges order. After BrowseMap, WarpTargetRefusal can still
// refuse the map. An accepted map goes only into the label until "Done".
void LevelMaker::cmdwbrowse_Click(int Index) {
    static constexpr const char* kEdges[4] = {"Top", "Bottom", "Left", "Right"};
    auto map = BrowseMap(*this, "Load 'Morvane' Map File", kOutsideMapsFolder, "If you don't mind...",
                         MapDialogFolder(), RecordField::ScreenWarpMap, kEdges[Index]);
    if (!map) return;
    if (const ObjectNotice refused = WarpTargetRefusal(*map); refused.refused()) {
        Say(refused);
        return;
    }
    SetCaption(tools.lblscreenwarp[Index], *map);
}

// The label is emptied, and "Done" then stores "" for that edge.
void LevelMaker::cmdclear1_Click(int Index) { tools.lblscreenwarp[Index]->clear(); }

// The labels are the working copy: each is turned back into Windows-1252 and stored, and LChanged
// is set if any edge differs.
void LevelMaker::cmdDone_Click() {
    ObjectTools& t = tools;
    EditorLevel& l = state.level;
    std::string* edges[4] = {&l.ScreenWarpTop, &l.ScreenWarpBottom, &l.ScreenWarpLeft, &l.ScreenWarpRight};
    for (int i = 0; i < 4; ++i) {
        const std::string value = Entry(t.lblscreenwarp[i]->text());
        if (value != *edges[i]) LChanged = true;
        *edges[i] = value;
    }
    t.screenwarpsframe->hide();
    setting = false;
}

// Cancel throws away the label edits; the level's edges stay as they were.
void LevelMaker::cmdcancelswarps_Click() {
    tools.screenwarpsframe->hide();
    for (QLabel* label : tools.lblscreenwarp) SetCaption(label, "");
    setting = false;
    UpdateLevel();
}

}  // namespace mv
