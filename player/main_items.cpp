// The carried items beside the map view ("(U)se Item", "(D)rop Item"), the
// learned-skills list, the close command of "Player Inventory" and that
// of the journal.
#include <QFrame>
#include <QLabel>
#include <QListWidget>

#include "formats/carried_goods.h"
#include "formats/numbers.h"
#include "platform/system/stored_path.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/plain_text.h"
#include "platform/ui/selected_line.h"
#include "player/item_events.h"
#include "player/item_use.h"
#include "player/panel_colours.h"
#include "state/game_state.h"
#include "state/main_window.h"

namespace mv {

void Main::lblItems_Click(int Index) {
    GameState& g = Game();
    if (!g.Flags.GameRunning) return;
    if (Index == 0 && !ItemUseAllowed(g.Flags)) return;
    const std::string line = platform::SelectedLine(lstPItems);
    if (Index == 0) {
        background->setFocus();
        const ItemUsePlan plan = PlanItemUse(g, line);
        if (plan.outcome == ItemUseOutcome::RequirementUnmet) return;
        if (plan.outcome == ItemUseOutcome::Used) {
            const std::optional<std::string> events = ReadItemEvents(plan.eventPaths);
            if (!events) {
                ShowPopup("There was an error opening the event: " + platform::ShownPathText(platform::ProgramFolderText()) + plan.eventField,
                          "Item Error");
                return;
            }
            // The use is counted before the events run: the scan lets the
            // window handle its pending events, and a press of Use handled
            // there, or a purchase in a shop an event opens, must meet the
            // items as they are after this use, not be undone by it.
            g.Player.PlayerItems = plan.itemsAfter;
            CheckEvents(false, GameValue::Text("Item"), GameValue::Text("Item"), *events);
        } else {
            g.Player.PlayerItems = plan.itemsAfter;
        }
        UpdateStats();
    } else if (Index == 1) {
        const int x = CellIndex(g.Player.PlayerX.asNumber()).value_or(kNoCell);
        const int y = CellIndex(g.Player.PlayerY.asNumber()).value_or(kNoCell);
        if (DropCarriedItem(g, line, x, y) == ItemDropOutcome::Refused)
            ShowPopup("You can't drop that item!", "Inventory");
        UpdateStats();
        RedrawGIs();
    }
}

void Main::lstPItems_Click() {
    if (background != nullptr) background->setFocus();
}

void Main::lstpspells_Click() {
    const std::string line = platform::SelectedLine(lstpspells);
    platform::SetPlainToolTip(lstpspells, platform::FromWin1252(line));
    const double skillPower = Game().Player.PlayerSpellpower.asNumber();
    for (const SkillRecord& skill : ParseSkillList(Game().Player.PlayerSkills)) {
        if (skill.name + "-" + skill.kind != line) continue;
        if (skill.kind == "HP") {
            Label5[1]->setText(QStringLiteral("Est. Heal:"));
            SetPanelTextColour(lblInfo, QColor(0, 192, 0));
        } else if (skill.kind == "MP") {
            Label5[1]->setText(QStringLiteral("Est. Restore:"));
            SetPanelTextColour(lblInfo, QColor(0, 192, 192));
        } else if (skill.kind == "Dam") {
            Label5[1]->setText(QStringLiteral("Est. Damage:"));
            SetPanelTextColour(lblInfo, QColor(192, 0, 0));
        }
        lblmpneeded->setText(platform::FromWin1252(skill.cost));
        lblInfo->setText(platform::FromWin1252(FormatNumber(skill.amountValue() * skillPower)));
        lblminsp->setText(platform::FromWin1252(skill.level));
    }
}

void Main::cmdpinventclose_Click() {
    GameState& g = Game();
    if (g.Flags.mainbusy()) return;
    if (!g.Player.PlayerUsesImage) UpdateCharacterPic();  // the equipment may have changed
    UpdateLevel(0, 0);
    inventoryframe->hide();
    g.Flags.Block.Close(Blocker::Inventory);
    background->setFocus();
}

void Main::lblj_Click(int Index) {
    GameState& g = Game();
    if (Index != 0 || g.Flags.mainbusy() || journalframe == nullptr) return;
    journalframe->hide();
    g.Flags.Block.Close(Blocker::Journal);
    background->setFocus();
}

}  // namespace mv
