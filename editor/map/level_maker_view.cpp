// The map view: composed off screen, shown with one copy; the scroll bars
// and their coordinate labels.
#include <utility>

#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>

#include "editor/map/level_maker.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/picture_box.h"

namespace mv {

namespace {

// Three-digit numbers use the smaller font, narrowed, so that they fit the
// label a tile wide and stay apart from their neighbours.
void Number(QLabel* label, int n) {
    // The font is copied from the label so its other settings are kept. Numbers below 100 set the
    // size back to 12 and remove the stretch, so a label reused after a three-digit number looks
    // normal again.
    QFont font = label->font();
    font.setPointSize(n >= 100 ? 10 : 12);
    font.setStretch(n >= 100 ? 80 : QFont::Unstretched);
    label->setFont(font);
    label->setText(QString::number(n));
}

}  // namespace

// A picture that is not loaded is passed as null, so the composer skips it. NPC pictures are
// passed only while the graphics box is ticked.
MapViewSources LevelMaker::ViewSources() {
    return {picTiles1.isNull() ? nullptr : &picTiles1, picshowspec.isNull() ? nullptr : &picshowspec,
            chkShowGFX->isChecked() ? &npcPictures : nullptr};
}

// Recomposes the whole off-screen view at the current scroll position.
void LevelMaker::UpdateLevel() {
    std::vector<std::string> errors;
    ComposeMapView(totallevel, state.level, ViewSources(), HScroll->value(), VScroll->value(), errors);
    ShowView(errors);
}

// When RedrawMapViewCell cannot redraw the single cell, the whole view is recomposed instead.
void LevelMaker::UpdateLevelCell(int x, int y) {
    std::vector<std::string> errors;
    if (!RedrawMapViewCell(totallevel, state.level, ViewSources(), HScroll->value(), VScroll->value(), x, y, errors))
        return UpdateLevel();
    ShowView(errors);
}

// Each error gets its own box before the single refresh copies the composed view to the screen.
void LevelMaker::ShowView(const std::vector<std::string>& errors) {
    for (const std::string& error : errors)
        platform::CurrentDialogs().ShowMessageBox(error, "Morvane", platform::MessageButtons::Ok,
                                                  platform::MessageIcon::None);
    showlevel->refresh();
}

// Does nothing without a marker picture. Otherwise it draws straight onto the composed view and
// refreshes it.
void LevelMaker::DrawPic(int wx, int wy, int warpormsg) {
    if (picshowspec.isNull()) return;
    DrawMarker(totallevel, picshowspec, wx, wy, warpormsg, HScroll->value(), VScroll->value());
    showlevel->refresh();
}

// Draws onto totallevel without refreshing showlevel.
void LevelMaker::ShowNPCs() {
    if (!chkShowGFX->isChecked()) return;
    std::vector<std::string> errors;
    npcPictures.Draw(totallevel, state.level.LevelNPCs, HScroll->value(), VScroll->value(), errors);
}

// For example, h0 = 10 numbers labels 1 to kEditorViewColumns as 10, 11 and so on. The view is
// then recomposed at the new scroll position.
void LevelMaker::HorScroll() {
    const int h0 = HScroll->value();
    for (int i = 1; i <= kEditorViewColumns; ++i) Number(numbertiles[i], h0 + i - 1);
    UpdateLevel();
}

// Label 0 shows v0 and labels 20 to 35 show v0 + 1 to v0 + 16. For example, v0 = 4 gives 4, then 5
// through 20.
void LevelMaker::VerScroll() {
    const int v0 = VScroll->value();
    Number(numbertiles[0], v0);
    for (int i = 20; i <= 35; ++i) Number(numbertiles[i], v0 + i - 19);
    UpdateLevel();
}

}  // namespace mv
