// Ground-item piles ("Ground Items" with its "New Pile" panel) and the
// Insert menu's picks.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "editor/map/level_maker.h"
#include "editor/objects/creators_hooks.h"
#include "editor/objects/ground_piles.h"
#include "editor/objects/object_tools.h"
#include "editor/objects/tool_window_text.h"
#include "formats/content_list_file.h"
#include "formats/separated_fields.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/entry_list.h"
#include "platform/ui/plain_text.h"

namespace mv {

namespace {

// Turns a location "x;y" into the caption form, for example "12;7" becomes "12, 7".
std::string LocationLine(const std::string& location) {
    const std::string_view l = location;
    return std::string(PieceAt(l, ';', 0)) + ", " + std::string(PieceAt(l, ';', 1));
}

}  // namespace

// The choices are every equipment entry followed by every item entry. They come from the creators
// window when it offers them, otherwise from the two list files.
void LevelMaker::ShowPileChoices() {
    std::vector<std::string> choices;
    if (const auto& read = Creators().pileChoices) {
        choices = read();
    } else {
        // Without the creators window the lists are read from their files here.
        choices = ListEntries(ContentListKind::Equipment, CurrentListText(ContentListKind::Equipment));
        for (std::string& item : ListEntries(ContentListKind::Items, CurrentListText(ContentListKind::Items)))
            choices.push_back(std::move(item));
    }
    // The lists are read again after every file the editor saves: a chooser
    // of many thousand entries that would be filled with what it shows is
    // only put back as a fill leaves it.
    platform::EntryList* chooser = tools.lstNP[1];
    // When the entries are identical, the chooser is only marked refilled and keeps its selection
    // and scroll, instead of being filled again.
    if (choices == chooser->Entries()) {
        ShowAsRefilled(chooser);
        return;
    }
    ShowLines(chooser, std::move(choices));
}

// Shows the pile being edited, not the level's piles.
void LevelMaker::RedrawGIs() { ShowLines(tools.lstNP[0], PileContentLines(tools.pile.PileContents)); }

// Lists every pile stored in the level's GroundPiles.
void LevelMaker::RedrawTotalGIs() { ShowLines(tools.lstGIs, PileListLines(state.level.GroundPiles)); }

// NPFrame covers GIFrame, so it is raised last to stay on top. The coordinates caption is taken
// from PileLocation, which the caller sets first.
void LevelMaker::OpenPileEditor() {
    ObjectTools& t = tools;
    SetCaption(t.lblCoords, LocationLine(state.pick.PileLocation));
    ShowPileChoices();
    RedrawGIs();
    t.GIFrame->show();
    t.GIFrame->raise();
    t.NPFrame->show();
    t.NPFrame->raise();
}

void LevelMaker::LeavePileEdit() {
    tools.NPFrame->hide();
    tools.pile.EditingPile = false;
}

// Closing the list also drops any pile being edited, and opening redraws both lists from the
// current level.
void LevelMaker::mnuEditGIs_Click() {
    if (tools.GIFrame->isVisible()) {
        setting = false;
        tools.GIFrame->hide();
        LeavePileEdit();
        return;
    }
    if (RefusedForOpenTool()) return;
    RedrawTotalGIs();
    RedrawGIs();
    setting = true;
    tools.GIFrame->show();
    tools.GIFrame->raise();
}

// Index follows the cmdGIs buttons: Create, Remove, Close, OK, Cancel, Choose Location, Edit.
void LevelMaker::cmdGIs_Click(int Index) {
    ObjectTools& t = tools;
    switch (Index) {
        case 0:  // Create
            t.lstNP[0]->clear();
            t.txtVar->clear();
            t.pile.PileContents.clear();
            SetCaption(t.lblCoords, "0, 0");
            // A new pile starts at "0;0" until Choose Location picks a cell.
            state.pick.PileLocation = "0;0";
            OpenPileEditor();
            break;
        case 1:  // Remove
        {
            // Removal works on a copy, so LChanged is set only when RemovePile actually changed
            // the text.
            std::string piles = state.level.GroundPiles;
            RemovePile(piles, SelectedLine(t.lstGIs));
            if (!(state.level.GroundPiles == piles)) LChanged = true;
            state.level.GroundPiles = std::move(piles);
            RedrawTotalGIs();
            UpdateLevel();
            break;
        }
        case 2:  // Close
            setting = false;
            t.GIFrame->hide();
            LeavePileEdit();
            UpdateLevel();
            break;
        case 3: {  // OK
            platform::TypedTexts typed;
            const std::string variable = Typed(typed, t.txtVar, "Variable");
            // An unacceptable variable is reported and the panel stays open.
            if (typed.refused()) return Say(ObjectNotice::Of(typed.notice()));
            const ObjectNotice refused =
                CommitPile(state.level.GroundPiles.Edit(), t.pile, variable, state.pick.PileLocation);
            if (refused.refused()) {
                Say(refused);
                return;
            }
            LChanged = true;
            t.NPFrame->hide();
            RedrawTotalGIs();
            UpdateLevel();
            break;
        }
        case 4:  // Cancel
            t.NPFrame->hide();
            t.pile.EditingPile = false;
            break;
        // GIFrame is hidden so the map can be clicked, while setting stays true and the pick is
        // armed for a pile.
        case 5:  // Choose Location
            state.pick.InsertMode = true;
            state.pick.InsertKind = kInsertPile;
            t.GIFrame->hide();
            break;
        case 6: {  // Edit
            std::string variable, location;
            // When EditPile finds nothing to edit, the panel is not opened.
            if (!EditPile(state.level.GroundPiles, SelectedLine(t.lstGIs), t.pile, variable, location)) return;
            SetBox(t.txtVar, variable);
            state.pick.PileLocation = location;
            OpenPileEditor();
            break;
        }
        default:
            break;
    }
}

// Index 0 ("<--") adds the chosen choice to the pile, checked against both list texts; index 1
// ("-->") takes the selected line out.
void LevelMaker::cmdMoveNP_Click(int Index) {
    ObjectTools& t = tools;
    if (Index == 0) {
        ObjectNotice refused;
        AddPileChoice(t.pile.PileContents, SelectedLine(t.lstNP[1]), CurrentListText(ContentListKind::Equipment),
                      CurrentListText(ContentListKind::Items), &refused);
        if (refused.refused()) {
            Say(refused);
            return;
        }
    } else {
        TakeFromPile(t.pile.PileContents, SelectedLine(t.lstNP[0]));
    }
    RedrawGIs();
}

// The tooltip shows the selected line in full, which the narrow list may cut off.
void LevelMaker::lstNP_Click(int Index) {
    platform::SetPlainToolTip(tools.lstNP[Index], Shown(SelectedLine(tools.lstNP[Index])));
}

// --- Insert menu ---

namespace {

// Returns false and arms nothing while a tool is open (setting) or another pick is already
// waiting.
bool ArmPick(MapEditState& state, int kind) {
    if (state.setting || state.pick.InsertMode) return false;
    state.pick.InsertMode = true;
    state.pick.InsertKind = kind;
    return true;
}

}  // namespace

void LevelMaker::mnuInsertImage_Click() {
    if (!RefusedForOpenTool()) ArmPick(state, kInsertImage);
}
void LevelMaker::mnuInsertNPC_Click() {
    if (!RefusedForOpenTool()) ArmPick(state, kInsertNPC);
}
void LevelMaker::mnuInsertGI_Click() {
    // "Ground Item" places a new pile, whatever pile the panel edited last.
    if (!RefusedForOpenTool() && ArmPick(state, kInsertPile)) LeavePileEdit();
}

// Opening the event creator is deferred: setting is raised and a map tile is picked first.
void LevelMaker::mnuInsertEvent_Click() {
    if (RefusedForOpenTool()) return;
    ResetEventCreator();
    state.pick.PickingEventTile = true;
    setting = true;
}

// This opens the event creator directly, with no tile pick.
void LevelMaker::mnuevents_Click() {
    state.pick.PickingEventTile = false;
    setting = true;
    ShowEventCreator(true);
}

}  // namespace mv
