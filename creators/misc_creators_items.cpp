// The item creator page of the creators window.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "creators/item_rules.h"
#include "creators/list_files.h"
#include "creators/misc_creators.h"
#include "editor/map/level_maker.h"
#include "editor/objects/tool_window_text.h"
#include "formats/field_fit.h"
#include "formats/item_record.h"
#include "platform/ui/selected_line.h"
#include "platform/system/stored_path.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/entry_list.h"
#include "platform/ui/plain_text.h"

namespace mv {


// 2535 / 15 is 169 and 3855 / 15 is 257, so the list side (x 8 to 161) fits and the edit area from
// x 176 lies past the frame's right edge. All thirteen buttons are made on the frame and share one
// handler that takes their index; buttons 7 and 8 are then moved into the requirement frame.
void MiscCreators::BuildItemPage() {
    CreateItemFrame = new QGroupBox(QStringLiteral("Item Creator"), this);
    CreateItemFrame->setGeometry(0, 0, 2535 / 15, 3855 / 15);
    QWidget* f = CreateItemFrame;
    AddCaption("Current Items:", f, 8, 16, 150);
    lstCItems = new platform::EntryList(f);
    lstCItems->setGeometry(8, 32, 153, 146);
    platform::ShowChosenEntryAsToolTip(lstCItems);
    // The index order is the handler's case order: 0 Create, 1 Edit, 2 Remove, 3 Close, 4 Browse,
    // 5 Add and 6 Rem for requirements, 7 OK and 8 Cancel in the requirement frame, 9 Done, 10
    // Cancel, 11 Save as, 12 Load.
    const char* captions[13] = {"Create", "Edit", "Remove", "Close", "Browse", "Add", "Rem",
                                "OK", "Cancel", "Done", "Cancel", "Save as...", "Load"};
    for (int i = 0; i < 13; ++i) {
        cmdCItems[i] = new QPushButton(QString::fromLatin1(captions[i]), f);
        connect(cmdCItems[i], &QPushButton::clicked, this, [this, i] { cmdCItems_Click(i); });
    }
    cmdCItems[0]->setGeometry(8, 182, 74, 22);
    cmdCItems[1]->setGeometry(87, 182, 74, 22);
    cmdCItems[2]->setGeometry(8, 206, 74, 22);
    cmdCItems[3]->setGeometry(87, 206, 74, 22);
    cmdCItems[11]->setGeometry(8, 230, 74, 22);
    cmdCItems[12]->setGeometry(87, 230, 74, 22);

    AddCaption("Item Name:", f, 176, 16, 200);
    AddCaption("Uses per Item:", f, 176, 54, 200);
    AddCaption("Item's Event Path:", f, 176, 92, 200);
    for (int i = 0; i < 3; ++i) {
        txtICInput[i] = new QLineEdit(f);
        // Boxes 0 to 2 sit 38 pixels apart at y 30, 68 and 106. The event box is 140 wide, which
        // leaves x 320 free for Browse.
        txtICInput[i]->setGeometry(176, 30 + 38 * i, i == 2 ? 140 : 200, 20);
    }
    cmdCItems[4]->setGeometry(320, 106, 56, 22);
    AddCaption("Requirements:", f, 176, 130, 200);
    lstReq = new platform::LineList(f);
    lstReq->setGeometry(176, 144, 140, 52);
    platform::ShowChosenEntryAsToolTip(lstReq);
    cmdCItems[5]->setGeometry(320, 144, 56, 22);
    cmdCItems[6]->setGeometry(320, 170, 56, 22);
    chkItems[0] = new QCheckBox(QStringLiteral("Can Item be Dropped?"), f);
    chkItems[0]->setGeometry(176, 198, 200, 16);
    chkItems[1] = new QCheckBox(QStringLiteral("Combat Compatible?"), f);
    chkItems[1]->setGeometry(176, 214, 200, 16);
    // Both start checked, the same state that clearEditArea in cmdCItems_Click restores.
    for (QCheckBox* c : chkItems) c->setChecked(true);
    cmdCItems[9]->setGeometry(176, 232, 96, 22);
    cmdCItems[10]->setGeometry(280, 232, 96, 22);

    // Laid over the name, uses and event boxes and filled so they do not show through. Boxes 3 and
    // 4 hold the requirement's variable and its value.
    ARFrame = new QGroupBox(QStringLiteral("Add Requirement"), f);
    ARFrame->setGeometry(176, 40, 200, 110);
    ARFrame->setAutoFillBackground(true);
    AddCaption("Variable:", ARFrame, 8, 18, 60);
    AddCaption("Equals:", ARFrame, 8, 46, 60);
    txtICInput[3] = new QLineEdit(ARFrame);
    txtICInput[3]->setGeometry(70, 16, 120, 20);
    txtICInput[4] = new QLineEdit(ARFrame);
    txtICInput[4]->setGeometry(70, 44, 120, 20);
    cmdCItems[7]->setParent(ARFrame);
    cmdCItems[7]->setGeometry(20, 76, 76, 22);
    cmdCItems[8]->setParent(ARFrame);
    cmdCItems[8]->setGeometry(104, 76, 76, 22);
    ARFrame->hide();
    GatherEditArea(f, 172);
    // Tab goes round the edit area as it reads: the boxes, each with its
    // buttons, then Done and Cancel; in the small frame, its boxes first.
    QWidget* const round[] = {txtICInput[0], txtICInput[1], txtICInput[2], cmdCItems[4], lstReq,     cmdCItems[5],
                              cmdCItems[6],  chkItems[0],   chkItems[1],   cmdCItems[9], cmdCItems[10]};
    for (std::size_t i = 1; i < std::size(round); ++i) QWidget::setTabOrder(round[i - 1], round[i]);
    // The requirement frame has its own short tab chain: variable, value, OK, then Cancel.
    QWidget::setTabOrder(txtICInput[3], txtICInput[4]);
    QWidget::setTabOrder(txtICInput[4], cmdCItems[7]);
    QWidget::setTabOrder(cmdCItems[7], cmdCItems[8]);
}

void MiscCreators::RedrawItems() {
    ShowList(lstCItems, itemRows_, ContentListKind::Items, Content().ItemList);
}

// ShownRequirements turns the held ItemReqs into the lines shown, and Rem later finds an entry by
// that shown line.
void MiscCreators::RedrawReqs() { FillList(lstReq, ShownRequirements(ItemReqs)); }

void MiscCreators::cmdCItems_Click(int Index) {
    if (animating_) return;
    LevelMaker* editor = LevelMaker::Existing();
    // The shared dialog is pointed at the events folder on every click, before a case is chosen,
    // so Browse always opens there. Without a level editor, only Browse is affected.
    if (editor) {
        editor->save.InitDir = platform::ProgramFolderText() + "\\events";
        editor->save.Filter = "Morvane Event Files (*.mve)|*.mve";
    }
    const auto kind = ContentListKind::Items;
    auto clearEditArea = [this] {
        // Turns buttons 0 to 3 back on, empties the held requirements and the three item boxes,
        // and restores the checks. Boxes 3 and 4 are left to cases 7 and 8.
        for (int i = 1; i <= 3; ++i) cmdCItems[i - 1]->setEnabled(true);
        cmdCItems[3]->setEnabled(true);
        lstReq->clear();
        ItemReqs.clear();
        for (int i = 0; i < 3; ++i) txtICInput[i]->clear();
        platform::SetPlainToolTip(txtICInput[2], QString());
        for (QCheckBox* c : chkItems) c->setChecked(true);
        EditingItem = false;
    };
    switch (Index) {
        case 0: OpenScreens("Item"); break;
        case 1: {
            const std::string selected = SelectedEntry(lstCItems);
            if (selected.empty()) return;
            const std::optional<std::string> found = FindListRecord(kind, Content().ItemList, selected);
            if (!found) return;
            const ItemRecord record = ItemRecord::Parse(*found);
            // The list line is kept with EditingItem for FinishItem at Done.
            EditedItemName = selected;
            EditingItem = true;
            SetBoxText(txtICInput[0], record.name);
            SetBoxText(txtICInput[1], record.uses);
            ItemReqs = BuildRequirementList(record.requirements);
            SetBoxText(txtICInput[2], record.events);
            platform::SetPlainToolTip(txtICInput[2], txtICInput[2]->text());
            // Only the text "1" checks a box; any other text, empty included, leaves it unchecked.
            chkItems[0]->setChecked(record.canDrop == "1");
            chkItems[1]->setChecked(record.combatCompatible == "1");
            RedrawReqs();
            OpenScreens("Item");
            RedrawItems();  // the edited item is no longer the list's selected line
            break;
        }
        case 2: {
            // No undo is kept for an item removal, and a failed commit leaves the list as it was
            // shown.
            const std::string list = RemoveRecords(kind, Content().ItemList, SelectedEntry(lstCItems));
            if (CommitList(kind, list)) RedrawItems();
            break;
        }
        case 3: ClosePage(CreateItemFrame); break;
        case 4: {
            if (!editor) return;
            editor->save.DialogTitle = "Browse for Events";
            editor->save.FileName.clear();
            editor->save.ShowOpen();
            // FileName was cleared before the dialog, so an empty name means it was cancelled.
            if (editor->save.FileName.empty()) return;
            const std::optional<std::string> stored =
                platform::ToStoredPath(platform::FullPathFromText(editor->save.FileName));
            if (!stored) {
                Notice("Please don't work with Events outside of the Morvane folder");
                return;
            }
            if (const auto unfit = UnfitBoxNotice(RecordField::ItemEventFile, "Item's Event Path", *stored)) {
                Notice(*unfit);
                return;
            }
            platform::TypedTexts typed;
            // The box's present text must also pass Typed; if it is refused, the box is left
            // unchanged.
            const std::string now = Typed(typed, txtICInput[2], "Item's Event Path");
            if (typed.refused()) return Notice(typed.notice());
            // Events accumulate: a box holding "a.mve" plus a chosen "b.mve" becomes "a.mve,
            // b.mve", and an empty box takes the chosen path alone.
            SetBoxText(txtICInput[2], now.empty() ? *stored : now + ", " + *stored);
            platform::SetPlainToolTip(txtICInput[2], txtICInput[2]->text());
            break;
        }
        case 5: ARFrame->show(); ARFrame->raise(); break;
        case 6:
            ItemReqs = RemoveRequirement(ItemReqs, SelectedEntry(lstReq));
            RedrawReqs();
            break;
        case 7: {
            platform::TypedTexts typed;
            const std::string variable = Typed(typed, txtICInput[3], "Variable");
            const std::string value = Typed(typed, txtICInput[4], "Equals");
            if (typed.refused()) return Notice(typed.notice());
            // AddRequirement may refuse, and then the frame stays open with what was typed.
            const RequirementAdd add = AddRequirement(ItemReqs, variable, value);
            if (!add.refusal.empty()) {
                Notice(add.refusal);
                return;
            }
            ItemReqs = add.requirements;
            RedrawReqs();
            // The boxes are emptied only after a successful add; OK and Cancel both leave them
            // empty for the next requirement.
            txtICInput[3]->clear();
            txtICInput[4]->clear();
            ARFrame->hide();
            break;
        }
        case 8:
            txtICInput[3]->clear();
            txtICInput[4]->clear();
            ARFrame->hide();
            break;
        case 9: {
            platform::TypedTexts typed;
            ItemBoxes boxes{Typed(typed, txtICInput[0], "Item Name"), Typed(typed, txtICInput[1], "Uses per Item"),
                            Typed(typed, txtICInput[2], "Item's Event Path"), chkItems[0]->isChecked(),
                            chkItems[1]->isChecked()};
            if (typed.refused()) return Notice(typed.notice());
            // FinishItem gets the held requirements and the edit state set by case 1, and returns
            // a refusal or the whole new list.
            const ItemDone done = FinishItem(boxes, ItemReqs, EditingItem, EditedItemName, Content().ItemList);
            // The uses box is rewritten from boxes.uses before the refusal check, so it shows that
            // value whether or not the item is accepted.
            SetBoxText(txtICInput[1], boxes.uses);
            if (!done.refusal.empty()) {
                Notice(done.refusal);
                // Only some refusals move focus to the event box, as done.focusEvents says.
                if (done.focusEvents) txtICInput[2]->setFocus();
                return;
            }
            // A failed commit leaves the edit area open with its values.
            if (!CommitList(kind, done.list)) return;
            OpenScreens("UnItem");
            RedrawItems();
            clearEditArea();
            ARFrame->hide();
            break;
        }
        case 10:
            clearEditArea();
            ARFrame->hide();
            OpenScreens("UnItem");
            break;
        case 11: SaveList(kind, "Save Item List", "\\config\\item lists"); break;
        case 12:
            // Only a successful load redraws, so a cancelled load leaves the list as shown.
            if (LoadList(kind, "Load Item List", "\\config\\item lists")) RedrawItems();
            break;
        default: break;
    }
}

}  // namespace mv
