// Mouse work on the map view, and the game tiles and manipulators.
#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QScrollBar>

#include "editor/map/level_maker.h"
#include "editor/map/map_clicks.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/dialogs.h"
#include "state/shared_services.h"

namespace mv {

// A press that PressMapGate accepts is handled at once as a move over the same point, so the
// pressed cell gets the same ClickMapCell treatment as a dragged-over one. A press the gate does
// not take either shows the event creator, when TakeEventCreatorWaiting finds it waiting, or
// brings the open tool forward.
void LevelMaker::showlevel_MouseDown(int xTwips, int yTwips) {
    if (PressMapGate(state)) {
        showlevel_MouseMove(xTwips, yTwips);
        return;
    }
    if (TakeEventCreatorWaiting(state)) ShowEventCreator(false);
    // A click the open tool keeps from the map brings that tool forward.
    else BringOpenToolForward();
}

// Clearing this flag is what stops showlevel_MouseMove from acting on cells after the button is
// released.
void LevelMaker::showlevel_MouseUp() { state.brush.MouseDownOnMap = false; }

// Moving over the number strip hides the map's hover frame, so it never lingers outside the map.
void LevelMaker::numbertiles_MouseMove(int) { showselected->hide(); }

void LevelMaker::defaultstart_MouseDown() {}
void LevelMaker::defaultstart_MouseMove() {}
void LevelMaker::defaultstart_MouseUp() {}

// Hover and click handling share one path: the hover frame and the coordinates label follow the
// pointer whether or not the button is held. cx and cy place the frame within the view, while tx
// and ty are what the label shows and what ClickMapCell is given. Each MapClick outcome then picks
// its own sound, message or follow-up frame.
void LevelMaker::showlevel_MouseMove(int xTwips, int yTwips) {
    if (!MapGateOpen(state)) return;
    const MapCellAt at = MapCellFromTwips(xTwips, yTwips, HScroll->value(), VScroll->value());
    // Only one hover frame shows at a time, so the palette's frame is hidden while the map's frame
    // moves.
    showselected1->hide();
    // The frame sits one pixel up and left of the cell so that its border surrounds the tile. For
    // example, cx = 3 puts it at x = 3 * kTilePixels - 1.
    showselected->move(kTilePixels * at.cx - 1, kTilePixels * at.cy - 1);
    showselected->show();
    lblCurTile->setText(QStringLiteral("%1, %2").arg(at.tx).arg(at.ty));
    // Painting needs both the held button and a cell inside the view; hovering alone only moves
    // the frame.
    if (!state.brush.MouseDownOnMap || !at.insideView()) return;

    switch (ClickMapCell(state, at.tx, at.ty)) {
        case MapClick::Nothing:
            break;
        case MapClick::TilePainted:
            PlaySoundEffect("place.wav");
            // Only painted tiles make Undo available; the other outcomes leave it as it is.
            mnuUndo->setEnabled(true);
            UpdateLevel();
            break;
        case MapClick::NoBrush:
            platform::CurrentDialogs().ShowMessageBox("You must first select a tile to place!", "Morvane",
                                                      platform::MessageButtons::Ok, platform::MessageIcon::None);
            break;
        case MapClick::StartPlaced:
            PlaySoundEffect("place.wav");
            SetBorder(ctile[0], false);
            UpdateLevel();
            break;
        case MapClick::SpecialTileTaken:
            PlaySoundEffect("place.wav");
            platform::CurrentDialogs().ShowMessageBox("You can only use one special tile per tile!", "Morvane",
                                                      platform::MessageButtons::Ok,
                                                      platform::MessageIcon::Information);
            break;
        case MapClick::WarpStarted:
            PlaySoundEffect("place.wav");
            OpenWarpFrame();
            break;
        case MapClick::MessageStarted:
            PlaySoundEffect("place.wav");
            SetBorder(ctile[2], false);
            OpenMessageFrame();
            break;
        case MapClick::EventTilePicked:
            ShowEventCreator(true);
            break;
        case MapClick::NPCPlaced:
            OpenNPCPage();
            break;
        case MapClick::PilePlaced:
            RedrawGIs();
            OpenPileEditor();
            break;
        case MapClick::ImagePicked:
            break;
        case MapClick::PassabilityPainted:
            PlaySoundEffect("place.wav");
            break;
    }
}

void LevelMaker::ctile_Click(int Index) {
    for (QLabel* label : ctile) SetBorder(label, false);
    for (QLabel* label : lblTileOps) SetBorder(label, false);
    SetBorder(ctile[Index], true);
    showselected1->hide();
    hlsel->hide();
    // The pending pile pick is read before ChooseGameTile, so the check sees the state from before
    // the choice. If a pick was pending, pile editing is left afterwards.
    const bool pilePickGivenUp = state.pick.PilePickPending();
    ChooseGameTile(state, Index);
    if (pilePickGivenUp) LeavePileEdit();
    PlaySoundEffect("click.wav");
}

// The same selection steps as ctile_Click, but for a manipulator, and with no pile-pick check.
void LevelMaker::lblTileOps_Click(int Index) {
    for (QLabel* label : ctile) SetBorder(label, false);
    for (QLabel* label : lblTileOps) SetBorder(label, false);
    SetBorder(lblTileOps[Index], true);
    showselected1->hide();
    hlsel->hide();
    ChooseManipulator(state, Index);
    PlaySoundEffect("click.wav");
}

}  // namespace mv
