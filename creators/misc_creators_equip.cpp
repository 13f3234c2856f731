// The equipment creator page of the creators window, with its bonus editor
// and its picture panel.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "creators/equip_rules.h"
#include "creators/error_report.h"
#include "creators/misc_creators.h"
#include "editor/map/level_maker.h"
#include "editor/objects/tool_window_text.h"
#include "formats/equipment_record.h"
#include "formats/field_fit.h"
#include "platform/ui/selected_line.h"
#include "platform/graphics/bitmap_file.h"
#include "platform/graphics/raster_ops.h"
#include "platform/system/stored_path.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/entry_list.h"
#include "platform/ui/picture_box.h"

namespace mv {


// Builds the whole page at once: the list side on the left, the edit area from x 176, and two
// frames laid over the edit area at (172, 14), the bonus editor and the picture panel, which stay
// hidden until their buttons open them. Every button is connected at the end through one table, so
// a new button needs both its widget and a row there.
void MiscCreators::BuildEquipPage() {
    EquipFrame = new QGroupBox(QStringLiteral("Equipment Creator"), this);
    // 2565 / 15 is 171 and 4455 / 15 is 297, so the frame starts 171 wide. The list side (x 8 to
    // 165) fits inside it, while the edit area placed from x 176 lies past its right edge.
    EquipFrame->setGeometry(0, 0, 2565 / 15, 4455 / 15);
    QWidget* f = EquipFrame;
    AddCaption("Existing Equipment", f, 8, 16, 150);
    lstcurequip = new platform::EntryList(f);
    lstcurequip->setGeometry(8, 32, 153, 140);
    platform::ShowChosenEntryAsToolTip(lstcurequip);
    cmdcreatequip = AddButton("Create", f, 8, 176, 74);
    cmdeditequip = AddButton("Edit", f, 87, 176, 74);
    cmdremoveequip = AddButton("Remove", f, 8, 200, 74);
    cmdundoequipremove = AddButton("Undo Remove", f, 85, 200, 80);
    // Stays off until cmdremoveequip_Click has a removed record to give back; a successful undo
    // and a Load turn it off again.
    cmdundoequipremove->setEnabled(false);
    cmdcloseeq = AddButton("Close", f, 8, 224, 153);
    cmdEquipLoad = AddButton("Load", f, 8, 248, 74);
    cmdEquipSave = AddButton("Save as...", f, 87, 248, 74);

    AddCaption("Name:", f, 176, 16, 110);
    txtequipname = new QLineEdit(f);
    txtequipname->setGeometry(176, 30, 110, 20);
    AddCaption("Strength:", f, 176, 54, 110);
    txtequipvalue = new QLineEdit(f);
    txtequipvalue->setGeometry(176, 68, 110, 20);
    AddCaption("Durability:", f, 176, 92, 110);
    txtequipdurability = new QLineEdit(f);
    txtequipdurability->setGeometry(176, 106, 110, 20);
    AddCaption("Type", f, 292, 16, 110);
    lstequiptype = new platform::LineList(f);
    lstequiptype->setGeometry(292, 30, 110, 110);
    // Rows follow kEquipTypes. cmdeditequip_Click selects the row equal to a record's type cast to
    // int, or -1 when the type cannot be read.
    for (EquipType t : kEquipTypes) lstequiptype->addItem(platform::FromWin1252(EquipTypeWord(t)));
    AddCaption("Bonus Qualities:", f, 176, 132, 110);
    lstbonuses = new platform::LineList(f);
    lstbonuses->setGeometry(176, 146, 110, 90);
    platform::ShowChosenEntryAsToolTip(lstbonuses);
    cmdaddbonus = AddButton("Add Bonus", f, 292, 146, 110);
    cmdeditbonus = AddButton("Edit Bonus", f, 292, 170, 110);
    cmdrembonus = AddButton("Rem Bonus", f, 292, 194, 110);
    cmdsetequippic = AddButton("Set Picture", f, 292, 218, 110);
    cmddoneequip = AddButton("Done", f, 176, 248, 110);
    cmdcancelequip = AddButton("Cancel", f, 292, 248, 110);

    bonusframe = new QGroupBox(QStringLiteral("Bonus Editor"), f);
    bonusframe->setGeometry(172, 14, 234, 258);
    // Filled, so that the boxes and lists underneath do not show through while the editor covers
    // them.
    bonusframe->setAutoFillBackground(true);
    AddCaption("Name:", bonusframe, 8, 18, 60);
    txtbonusname = new QLineEdit(bonusframe);
    txtbonusname->setGeometry(100, 16, 126, 20);
    AddCaption("Amount Changed:", bonusframe, 8, 44, 90);
    txtchanged = new QLineEdit(bonusframe);
    txtchanged->setGeometry(100, 42, 126, 20);
    AddCaption("Bonus will:", bonusframe, 8, 68, 90);
    // One radio button for each BonusKind value from 0 to 7, 18 pixels apart from y 84, so the
    // eighth sits at y 210, above Done at y 230. Clicking button i stores i in ChosenBonusKind.
    for (int i = 0; i < 8; ++i) {
        bonusop[i] = new QRadioButton(platform::FromWin1252(BonusKindCaption(static_cast<BonusKind>(i))), bonusframe);
        bonusop[i]->setGeometry(12, 84 + 18 * i, 200, 16);
        connect(bonusop[i], &QRadioButton::clicked, this, [this, i] { bonusop_Click(i); });
    }
    // Matches ChosenBonusKind 0, the value that ResetBonusScreen and cmdaddbonus_Click also set,
    // so the checked button and the stored kind agree when the editor opens.
    bonusop[0]->setChecked(true);
    cmddonebonus = AddButton("Done", bonusframe, 12, 230, 100);
    cmdcancelbonus = AddButton("Cancel", bonusframe, 122, 230, 100);
    bonusframe->hide();

    // Shares the bonus editor's origin, and whichever frame was raised last is on top. Its 218 by
    // 140 canvas is what ShowEquipPreview clears and draws into.
    equippicframe = new QGroupBox(QStringLiteral("Equipment Picture"), f);
    equippicframe->setGeometry(172, 14, 234, 200);
    equippicframe->setAutoFillBackground(true);
    picequip = new platform::PictureBox(equippicframe);
    picequip->setGeometry(8, 18, 218, 140);
    picequip->setPicture(platform::NewPicture(218, 140));
    cmdbrowse2 = AddButton("Browse", equippicframe, 8, 166, 68);
    cmdequippicclear = AddButton("Clear", equippicframe, 83, 166, 68);
    cmdclose = AddButton("Close", equippicframe, 158, 166, 68);
    equippicframe->hide();

    // Each pair connects a button's clicked signal to a member handler on this window; a button
    // left out of the table does nothing when clicked.
    const std::pair<QPushButton*, void (MiscCreators::*)()> handlers[] = {
        {cmdcreatequip, &MiscCreators::cmdcreatequip_Click},
        {cmdeditequip, &MiscCreators::cmdeditequip_Click},
        {cmdremoveequip, &MiscCreators::cmdremoveequip_Click},
        {cmdundoequipremove, &MiscCreators::cmdundoequipremove_Click},
        {cmdcloseeq, &MiscCreators::cmdcloseeq_Click},
        {cmdEquipLoad, &MiscCreators::cmdEquipLoad_Click},
        {cmdEquipSave, &MiscCreators::cmdEquipSave_Click},
        {cmdaddbonus, &MiscCreators::cmdaddbonus_Click},
        {cmdeditbonus, &MiscCreators::cmdeditbonus_Click},
        {cmdrembonus, &MiscCreators::cmdrembonus_Click},
        {cmdsetequippic, &MiscCreators::cmdsetequippic_Click},
        {cmddoneequip, &MiscCreators::cmddoneequip_Click},
        {cmdcancelequip, &MiscCreators::cmdcancelequip_Click},
        {cmddonebonus, &MiscCreators::cmddonebonus_Click},
        {cmdcancelbonus, &MiscCreators::cmdcancelbonus_Click},
        {cmdbrowse2, &MiscCreators::cmdbrowse2_Click},
        {cmdequippicclear, &MiscCreators::cmdequippicclear_Click},
        {cmdclose, &MiscCreators::cmdclose_Click},
    };
    for (const auto& [button, handler] : handlers) connect(button, &QPushButton::clicked, this, handler);
    platform::OnLineChosen(lstequiptype, [this] { lstequiptype_Click(); });
    GatherEditArea(f, 170);
}

void MiscCreators::RedrawEquips() {
    ShowList(lstcurequip, equipRows_, ContentListKind::Equipment, Content().EquipList);
}

namespace {

// Only these five are switched. While a piece is being made or edited they are off, so no second
// Create or Edit can start over it and the page cannot be closed. Undo Remove, Load and Save keep
// whatever state they had.
void SetListSide(MiscCreators& w, bool enabled) {
    const std::array<QWidget*, 5> listSide = {w.cmdcreatequip, w.cmdeditequip, w.cmdremoveequip, w.cmdcloseeq,
                                              w.lstcurequip};
    for (QWidget* c : listSide)
        c->setEnabled(enabled);
}

}  // namespace

void MiscCreators::cmdcreatequip_Click() {
    // Like most handlers here, does nothing while animating_ is set, so a click made during the
    // page's movement is dropped.
    if (animating_) return;
    SetListSide(*this, false);
    txtequipname->setFocus();
    // Paired with OpenScreens("Unequip"), which Done and Cancel call when they turn the list side
    // back on.
    OpenScreens("Equip");
}

void MiscCreators::cmdeditequip_Click() {
    if (animating_) return;
    const std::string selected = SelectedEntry(lstcurequip);
    // With no selection, or no record found for it, the page stays as it was and the list side
    // stays on.
    if (selected.empty()) return;
    const std::optional<std::string> found = FindListRecord(ContentListKind::Equipment, Content().EquipList, selected);
    if (!found) return;
    SetListSide(*this, false);
    EditingEquip = true;
    const EquipRecord record = EquipRecord::Parse(*found);
    const std::optional<EquipType> type = record.equipType();
    // The type is selected before EquipPicturePath is set. A change of row runs
    // cmdequippicclear_Click, which would otherwise wipe the picture just read from the record.
    SelectEquipType(type ? static_cast<int>(*type) : -1);
    // Kept with EditingEquip for FinishEquip at Done. It is the list's text, held apart from the
    // name box, so editing the name does not change it.
    EditedEquipKey = selected;
    SetBoxText(txtequipname, record.name);
    SetBoxText(txtequipvalue, record.power);
    SetBoxText(txtequipdurability, record.durability);
    EquipPicturePath = record.picture;
    ShowEquipPreview(false);
    // Bonuses stay as one text in EquipBonuses. The list shows only their names, rebuilt by
    // ShowBonusNames.
    EquipBonuses = record.bonusText();
    ShowBonusNames();
    OpenScreens("Equip");
}

void MiscCreators::ClearEquipEditArea() {
    txtequipname->clear();
    txtequipvalue->clear();
    txtequipdurability->clear();
    // If row 0 differs from the last row, the type rule clears the picture too, which the lines
    // below do anyway.
    SelectEquipType(0);
    lstbonuses->clear();
    EquipBonuses.clear();
    EquipPicturePath.clear();
    ShowEquipPreview(false);
    EditingEquip = false;
    // The bonus editor and the picture panel belong to the piece that ends here.
    ResetBonusScreen();
    bonusframe->hide();
    EditingBonus = false;
    txtbonusname->setReadOnly(false);
    // cmdclose_Click is the picture panel's Close handler. It is called here whether or not that
    // panel was opened.
    cmdclose_Click();
}

void MiscCreators::cmddoneequip_Click() {
    if (animating_) return;
    const QListWidgetItem* type = platform::SelectedItem(lstequiptype);
    platform::TypedTexts typed;
    // The type is the selected row's text, or empty when no row is selected. Typed records any
    // refusal of the three boxes in typed instead of stopping here.
    EquipBoxes boxes{type ? Entry(type->text()) : std::string(), Typed(typed, txtequipname, "Name"),
                     Typed(typed, txtequipvalue, "Strength"), Typed(typed, txtequipdurability, "Durability"),
                     EquipBonuses, EquipPicturePath};
    // Any refused box stops Done before FinishEquip sees the values, and the edit area stays open.
    if (typed.refused()) return Notice(typed.notice());
    // FinishEquip returns either a refusal or the whole new list, given the EditingEquip and
    // EditedEquipKey that cmdeditequip_Click set.
    const EquipDone done = FinishEquip(boxes, EditingEquip, EditedEquipKey, Content().EquipList);
    if (!done.refusal.empty()) {
        Notice(done.refusal);
        return;
    }
    // If the list cannot be committed, the edit area stays open with everything typed.
    if (!CommitList(ContentListKind::Equipment, done.list)) return;
    RedrawEquips();
    SetListSide(*this, true);
    OpenScreens("Unequip");
    // Cleared last, after the list is redrawn and the list side is back on; this also sets
    // EditingEquip to false.
    ClearEquipEditArea();
}

void MiscCreators::cmdcancelequip_Click() {
    if (animating_) return;
    ClearEquipEditArea();
    SetListSide(*this, true);
    OpenScreens("Unequip");
}

void MiscCreators::cmdremoveequip_Click() {
    if (animating_) return;
    std::string removed;
    const std::string list =
        RemoveRecords(ContentListKind::Equipment, Content().EquipList, SelectedEntry(lstcurequip), &removed);
    if (!CommitList(ContentListKind::Equipment, list)) return;
    // Only a removal that took something out replaces RemovedEquip, so a click that removed
    // nothing keeps the earlier undo available. One removal is kept at a time, and a second one
    // overwrites the first.
    if (!removed.empty()) {
        RemovedEquip = removed;
        cmdundoequipremove->setEnabled(true);
    }
    RedrawEquips();
}

void MiscCreators::cmdundoequipremove_Click() {
    if (animating_ || RemovedEquip.empty()) return;
    // EquipUndoRefusal checks the removed record against the list as it is now, which may have
    // changed since the removal.
    if (const std::string refusal = EquipUndoRefusal(Content().EquipList, RemovedEquip); !refusal.empty()) {
        Notice(refusal);
        return;
    }
    // The record goes back at the end of the list, not at its old place. If the commit fails,
    // RemovedEquip is kept for another try.
    if (!CommitList(ContentListKind::Equipment,
                    AppendRecord(ContentListKind::Equipment, Content().EquipList, RemovedEquip)))
        return;
    RemovedEquip.clear();
    cmdundoequipremove->setEnabled(false);
    RedrawEquips();
}

void MiscCreators::cmdcloseeq_Click() {
    if (animating_) return;
    ClosePage(EquipFrame);
    // Closing forgets an edit in progress but does not clear the boxes.
    EditingEquip = false;
}

void MiscCreators::cmdEquipLoad_Click() {
    if (animating_) return;
    if (!LoadList(ContentListKind::Equipment, "Load Equipment List", "\\config\\equip lists")) return;
    // A removal from the list left behind cannot be undone into this one.
    RemovedEquip.clear();
    cmdundoequipremove->setEnabled(false);
    RedrawEquips();
}

void MiscCreators::cmdEquipSave_Click() {
    if (animating_) return;
    SaveList(ContentListKind::Equipment, "Save Equipment List", "\\config\\equip lists");
}

void MiscCreators::cmdsetequippic_Click() {
    if (animating_) return;
    SubPanelOpen = true;
    equippicframe->show();
    // Raising puts the panel over the bonus editor, which shares its place.
    equippicframe->raise();
}

void MiscCreators::cmdequippicclear_Click() {
    // Has no animating_ guard, because lstequiptype_Click and the type rule call it directly. With
    // an empty path, the preview also empties picshowequip.
    EquipPicturePath.clear();
    ShowEquipPreview(false);
}

void MiscCreators::lstequiptype_Click() {
    // A piece always has its type: the list keeps the chosen one selected.
    // A picture is chosen for one type: choosing another type drops it.
    const int chosen = platform::SelectedRow(lstequiptype);
    // Example: choosing row 2 and then row 2 again keeps the picture; choosing row 2 and then row
    // 3 clears it.
    if (chosen == chosenEquipType_) return;
    chosenEquipType_ = chosen;
    cmdequippicclear_Click();
}

void MiscCreators::SelectEquipType(int row) {
    // Calls lstequiptype_Click itself, so the picture rule holds for rows chosen from code. If the
    // list also reports the change, the second call finds the row unchanged and returns.
    lstequiptype->setCurrentRow(row);
    lstequiptype_Click();
}

void MiscCreators::ShowEquipPreview(bool browsed) {
    platform::Picture& preview = picequip->picture();
    // The canvas is cleared to black first, so a missing picture shows black. With browsed false,
    // picshowequip is reloaded from EquipPicturePath, or emptied when there is no path. With
    // browsed true, it is drawn as cmdbrowse2_Click left it.
    platform::Clear(preview, platform::Rgb(0, 0, 0));
    if (!browsed && !EquipPicturePath.empty()) {
        picshowequip = platform::Picture();
        // A path that no longer resolves, or a file that will not load, leaves picshowequip empty
        // and the canvas black, with EquipPicturePath unchanged.
        if (auto file = platform::ResolveStoredPath(EquipPicturePath))
            if (auto loaded = platform::LoadBitmap(*file)) picshowequip = *loaded;
    } else if (!browsed) {
        picshowequip = platform::Picture();
    }
    if (!picshowequip.isNull()) {
        // The piece facing the viewer: the first frame of the sheet, drawn
        // through its mask.
        const int x = preview.width() / 2 - 12, y = preview.height() / 2 - 24;
        // On the 218 by 140 canvas, x is 109 - 12 = 97 and y is 70 - 24 = 46, which centres the 24
        // by 48 frame. The mask at sheet x 24 is ANDed in first, and then the frame at sheet x 0
        // is XORed over it.
        platform::BitBlt(preview, x, y, 24, 48, picshowequip, 24, 0, platform::RasterOp::SrcAnd);
        platform::BitBlt(preview, x, y, 24, 48, picshowequip, 0, 0, platform::RasterOp::SrcInvert);
    }
    picequip->refresh();
}

void MiscCreators::cmdbrowse2_Click() {
    if (animating_) return;
    LevelMaker& editor = LevelMaker::Get();
    // Uses the level editor's shared file dialog. FileName is cleared first, so an empty name
    // afterwards means nothing was chosen.
    editor.save.FileName.clear();
    editor.save.OverwritePrompt = true;
    editor.save.InitDir = platform::ProgramFolderText() + "\\images";
    editor.save.Filter = "Bitmap Images (*.bmp)|*.bmp";
    editor.save.ShowOpen();
    const std::string chosen = editor.save.FileName;
    // The preview and picshowequip are emptied before any check, but EquipPicturePath is replaced
    // only at the end. A cancelled or refused browse therefore shows black while the stored path
    // stays as it was.
    picshowequip = platform::Picture();
    platform::Clear(picequip->picture(), platform::Rgb(0, 0, 0));
    picequip->refresh();
    if (chosen.empty()) return;
    const std::filesystem::path full = platform::FullPathFromText(chosen);
    const std::optional<std::string> stored = platform::ToStoredPath(full);
    if (!stored) {
        Notice("Please don't work with images outside of the 'Morvane' folder");
        return;
    }
    // The stored form must fit the record's picture field before the file is even read.
    if (const auto unfit = UnfitBoxNotice(RecordField::EquipmentPicture, "Picture", *stored)) {
        Notice(*unfit);
        return;
    }
    std::string error;
    std::optional<platform::Picture> loaded = platform::LoadBitmap(full, &error);
    if (!loaded) {
        Notice(std::string(kErrorReportRequest));
        Notice(ErrorReportDetail(error, "The picture could not be loaded."));
        return;
    }
    // EquipPictureRefusal judges only the width and height of the loaded bitmap.
    const std::string refusal = EquipPictureRefusal(loaded->width(), loaded->height());
    if (!refusal.empty()) {
        Notice(refusal);
        return;
    }
    // The picture becomes the piece's only after every check passes. It is shown without being
    // reloaded, and then its stored path is recorded.
    picshowequip = *loaded;
    ShowEquipPreview(true);
    EquipPicturePath = *stored;
}

// --- The bonus editor ---

void MiscCreators::ShowBonusNames() {
    // Rebuilt from EquipBonuses each time, showing names only; Edit Bonus and Rem Bonus find
    // entries by that shown name.
    lstbonuses->clear();
    for (const BonusEntry& b : ParseBonusList(EquipBonuses)) lstbonuses->addItem(platform::FromWin1252(b.name));
}

void MiscCreators::ResetBonusScreen() {
    // Button 0 and ChosenBonusKind 0 are set together, so the stored kind matches the checked
    // button.
    bonusop[0]->setChecked(true);
    ChosenBonusKind = 0;
    txtbonusname->clear();
    txtchanged->clear();
}

void MiscCreators::cmdaddbonus_Click() {
    // Returns while the editor is showing. Every path that hides the editor also clears
    // EditingBonus, so when Add opens it, EditingBonus is false.
    if (animating_ || bonusframe->isVisible()) return;
    bonusframe->show();
    bonusframe->raise();
    ChosenBonusKind = 0;
}

void MiscCreators::bonusop_Click(int Index) { ChosenBonusKind = Index; }

void MiscCreators::cmdeditbonus_Click() {
    if (animating_) return;
    const std::string selected = SelectedEntry(lstbonuses);
    for (const BonusEntry& b : ParseBonusList(EquipBonuses)) {
        // An empty selection never matches. Each entry with the selected name is loaded in turn,
        // so if two shared a name, the last would fill the editor.
        if (b.name != selected || selected.empty()) continue;
        EditedBonusName = b.name;
        SetBoxText(txtbonusname, b.name);
        const std::optional<BonusKind> kind = b.bonusKind();
        // A kind that cannot be read falls back to button 0. bonusop_Click keeps ChosenBonusKind
        // in step, because setChecked does not emit clicked.
        const int k = kind ? static_cast<int>(*kind) : 0;
        bonusop[k]->setChecked(true);
        bonusop_Click(k);
        SetBoxText(txtchanged, b.amount);
        EditingBonus = true;
        // The name is locked during the edit, so it stays equal to EditedBonusName, the name the
        // entry was loaded under.
        txtbonusname->setReadOnly(true);
        bonusframe->show();
        bonusframe->raise();
    }
}

void MiscCreators::cmdrembonus_Click() {
    if (animating_) return;
    // Refused while an edit is open, so the entry the editor was loaded from stays in EquipBonuses
    // until Done or Cancel.
    if (EditingBonus) {
        Notice("Finish or cancel the bonus you are editing before you remove one.");
        return;
    }
    EquipBonuses = RemoveBonus(EquipBonuses, SelectedEntry(lstbonuses));
    ShowBonusNames();
}

void MiscCreators::cmddonebonus_Click() {
    if (animating_) return;
    platform::TypedTexts typed;
    const std::string name = Typed(typed, txtbonusname, "Name"), amount = Typed(typed, txtchanged, "Amount Changed");
    if (typed.refused()) return Notice(typed.notice());
    // FinishBonus gets the kind index and the edit state, and returns either a refusal or the
    // whole new bonus text.
    const BonusDone done = FinishBonus(name, ChosenBonusKind, amount, EditingBonus, EditedBonusName, EquipBonuses);
    if (!done.refusal.empty()) {
        Notice(done.refusal);
        // On a refusal the editor stays open with its values, and focus goes to the name.
        txtbonusname->setFocus();
        return;
    }
    EquipBonuses = done.bonuses;
    ShowBonusNames();
    // Unlocking the name, hiding the editor and clearing EditingBonus happen together here and in
    // Cancel, so a hidden editor is never left in edit mode.
    txtbonusname->setReadOnly(false);
    bonusframe->hide();
    EditingBonus = false;
    ResetBonusScreen();
}

void MiscCreators::cmdcancelbonus_Click() {
    if (animating_) return;
    // Asks first. No is the default, and any answer but Yes keeps the editor open with its values
    // untouched.
    if (platform::CurrentDialogs().ShowMessageBox("Are you sure you want to cancel your bonus editing?", "Morvane",
                                                  platform::MessageButtons::YesNoDefaultNo,
                                                  platform::MessageIcon::None) != platform::DialogAnswer::Yes)
        return;
    ResetBonusScreen();
    bonusframe->hide();
    EditingBonus = false;
    txtbonusname->setReadOnly(false);
}

}  // namespace mv
