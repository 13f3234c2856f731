// The skill creator page of the creators window.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "creators/misc_creators.h"
#include "creators/skill_rules.h"
#include "editor/objects/tool_window_text.h"
#include "formats/skill_record.h"
#include "platform/ui/selected_line.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/entry_list.h"
#include "platform/ui/plain_text.h"

namespace mv {

// Builds the skill page's widgets inside one group box and connects every button to its handler.
// Every handler reads these widgets, so this must run before any click can arrive. Each widget is
// created with the frame as its Qt parent, so the frame owns it.
void MiscCreators::BuildSkillPage() {
    CreateSpellFrame = new QGroupBox(QStringLiteral("Skill Creator"), this);
    // Integer division gives a 129 x 193 frame.
    CreateSpellFrame->setGeometry(0, 0, 1935 / 15, 2895 / 15);
    QWidget* f = CreateSpellFrame;
    (platform::PlainLabel(QStringLiteral("Current Skills:"), f))->setGeometry(8, 16, 110, 14);
    spelllistbox = new platform::EntryList(f);
    spelllistbox->setGeometry(8, 30, 113, 84);
    platform::ShowChosenEntryAsToolTip(spelllistbox);
    // All page buttons share one 58 x 20 size and are placed in the frame by their top-left
    // corner.
    auto button = [f](const char* text, int x, int y) {
        auto* b = new QPushButton(QString::fromLatin1(text), f);
        b->setGeometry(x, y, 58, 20);
        return b;
    };
    // The six list buttons form two columns, at x 7 and 67, in rows 22 pixels apart.
    cmdcreatespell = button("Create", 7, 118);
    cmdeditspell = button("Edit", 67, 118);
    cmdremovespell = button("Remove", 7, 140);
    cmdclosespell = button("Close", 67, 140);
    cmdSkillLoad = button("Load", 7, 162);
    cmdSkillSave = button("Save as...", 67, 162);
    // There are six rows, 26 pixels apart. Box 0 holds the name, boxes 1 and 2 the cost and level,
    // and boxes 3 to 5 one amount for each skill kind. kSkillBoxLabels needs at least six entries.
    for (int i = 0; i < 6; ++i) {
        auto* label = platform::PlainLabel(QString::fromLatin1(kSkillBoxLabels[i]), f);
        label->setGeometry(136, 14 + 26 * i, i == 0 ? 76 : 156, 26);
        label->setWordWrap(true);
        spellstats[i] = new QLineEdit(f);
        // The name gets the whole row; the numbers sit in one column.
        spellstats[i]->setGeometry(i == 0 ? 214 : 294, 16 + 26 * i, i == 0 ? 166 : 36, 20);
    }
    // Radio button i sits on row 3 + i, beside box 3 + i. For example, "HP" is at y 122, next to
    // box 4 at y 120. Radio buttons in one parent are auto-exclusive in Qt.
    const char* kinds[3] = {"Dam", "HP", "MP"};
    for (int i = 0; i < 3; ++i) {
        spellop[i] = new QRadioButton(QString::fromLatin1(kinds[i]), f);
        spellop[i]->setGeometry(332, 18 + 26 * (3 + i), 50, 16);
    }
    // Starting with "Dam" checked means the Done handler always finds a checked kind, even if the
    // user never picks one.
    spellop[0]->setChecked(true);
    // Each kind is read on the line of its box.
    QWidget* const round[] = {spellstats[3], spellop[0], spellstats[4], spellop[1], spellstats[5], spellop[2]};
    // Links each widget in the list to the next one, so Tab alternates between an amount box and
    // its kind.
    for (std::size_t i = 1; i < std::size(round); ++i) QWidget::setTabOrder(round[i - 1], round[i]);
    cmddonespellcreate = button("Done", 136, 170);
    cmdcancelspellcreate = button("Cancel", 196, 170);

    // Every button must have an entry in this table, or its clicks do nothing.
    const std::pair<QPushButton*, void (MiscCreators::*)()> handlers[] = {
        {cmdcreatespell, &MiscCreators::cmdcreatespell_Click},
        {cmdeditspell, &MiscCreators::cmdeditspell_Click},
        {cmdremovespell, &MiscCreators::cmdremovespell_Click},
        {cmdclosespell, &MiscCreators::cmdclosespell_Click},
        {cmdSkillLoad, &MiscCreators::cmdSkillLoad_Click},
        {cmdSkillSave, &MiscCreators::cmdSkillSave_Click},
        {cmddonespellcreate, &MiscCreators::cmddonespellcreate_Click},
        {cmdcancelspellcreate, &MiscCreators::cmdcancelspellcreate_Click},
    };
    for (const auto& [b, handler] : handlers) connect(b, &QPushButton::clicked, this, handler);
    GatherEditArea(f, 132);
}

// Refills the list box from the current skill list. It runs after each accepted change, so the
// list shows what was stored.
void MiscCreators::RedrawSkills() {
    ShowList(spelllistbox, skillRows_, ContentListKind::Skills, Content().SkillList);
}

void MiscCreators::cmdcreatespell_Click() {
    // Each handler ignores clicks while animating_ is set.
    if (animating_) return;
    OpenScreens("Spell");
}

// Loads the selected skill into the boxes. With no selection or no matching record, it returns and
// leaves the boxes and the page untouched.
void MiscCreators::cmdeditspell_Click() {
    if (animating_) return;
    const std::string selected = SelectedEntry(spelllistbox);
    if (selected.empty()) return;
    const std::optional<std::string> found = FindListRecord(ContentListKind::Skills, Content().SkillList, selected);
    if (!found) return;
    const SkillRecord record = SkillRecord::Parse(*found);
    // The remembered key tells FinishSkill which record the edit replaces.
    EditedSkillKey = selected;
    SetBoxText(spellstats[0], record.name);
    SetBoxText(spellstats[1], record.cost);
    SetBoxText(spellstats[2], record.level);
    // The kind's numeric value indexes both the amount box and the radio button. So SkillKind must
    // count 0 to 2 in the order Dam, HP, MP. For example, kind 1 fills box 4 and checks "HP". With
    // no kind, no amount is shown.
    if (const std::optional<SkillKind> kind = record.skillKind()) {
        const int k = static_cast<int>(*kind);
        SetBoxText(spellstats[3 + k], record.amount);
        spellop[k]->setChecked(true);
    }
    EditingSkill = true;
    OpenScreens("Spell");
}

// Reads all six boxes and rejects the whole skill at the first refusal, before the list changes.
// It then lets FinishSkill build the new list, and stores it only if no refusal came back.
void MiscCreators::cmddonespellcreate_Click() {
    if (animating_) return;
    SkillBoxes boxes;
    platform::TypedTexts typed;
    for (std::size_t i = 0; i < boxes.stats.size(); ++i)
        boxes.stats[i] = Typed(typed, spellstats[i], kSkillBoxLabels[i]);
    if (typed.refused()) return Notice(typed.notice());
    for (int i = 0; i < 3; ++i)
        if (spellop[i]->isChecked()) boxes.option = i;
    const SkillDone done = FinishSkill(boxes, EditingSkill, EditedSkillKey, Content().SkillList);
    // The boxes are rewritten from boxes.stats before the refusal check, so they show the same
    // values whether or not the skill is accepted.
    for (int i = 0; i < 6; ++i) SetBoxText(spellstats[i], boxes.stats[i]);
    if (!done.refusal.empty()) {
        Notice(done.refusal);
        return;
    }
    // If the list cannot be stored, the page stays open with the typed values.
    if (!CommitList(ContentListKind::Skills, done.list)) return;
    RedrawSkills();
    OpenScreens("Unspell");
}

void MiscCreators::cmdcancelspellcreate_Click() {
    if (animating_) return;
    OpenScreens("Unspell");
}

void MiscCreators::cmdremovespell_Click() {
    if (animating_) return;
    const std::string list = RemoveRecords(ContentListKind::Skills, Content().SkillList, SelectedEntry(spelllistbox));
    // Redraws only when the reduced list was stored.
    if (CommitList(ContentListKind::Skills, list)) RedrawSkills();
}

void MiscCreators::cmdclosespell_Click() {
    if (animating_) return;
    ClosePage(CreateSpellFrame);
    // Clearing the flag means a later Done adds a skill instead of replacing the last edited one.
    EditingSkill = false;
}

void MiscCreators::cmdSkillLoad_Click() {
    if (animating_) return;
    // Saving does not change the list, so only a successful load triggers a redraw.
    if (LoadList(ContentListKind::Skills, "Load Skill List", "\\config\\skill lists")) RedrawSkills();
}

void MiscCreators::cmdSkillSave_Click() {
    if (animating_) return;
    SaveList(ContentListKind::Skills, "Save Skill List", "\\config\\skill lists");
}

}  // namespace mv
