// The stats panel of the game window: UpdateStats, the one refresh of the
// side panel, "Player Stats" and the inventory lists; the worn pieces'
// bonuses put on and taken off while "Player Stats" is open.
#include <QFrame>
#include <QLabel>
#include <QListWidget>

#include "platform/system/text_encoding.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/plain_text.h"
#include "platform/ui/selected_line.h"
#include "player/equipment_bonus.h"
#include "player/panel_colours.h"
#include "player/stats_panel.h"
#include "state/game_state.h"
#include "state/main_window.h"

namespace mv {

namespace {

// The colours of the labels the bonuses recolour.
const QColor kStrengthNormal(192, 0, 0);
const QColor kStrengthBright(255, 0, 0);
const QColor kDefenceNormal(0, 0, 192);
const QColor kDefenceBright(0, 0, 255);
// Bar widths are in twips: a full bar of 2880 twips draws 192 pixels.
constexpr int kTwipsPerPixel = 15;

QString Shown(const std::string& text) { return platform::FromWin1252(text); }

// A null list is ignored. Clearing before refilling drops the list's selection.
void Fill(QListWidget* list, const std::vector<std::string>& lines) {
    if (list == nullptr) return;
    list->clear();
    for (const std::string& line : lines) list->addItem(Shown(line));
}

void SetBar(QFrame* bar, int twips) {
    // Integer division truncates: 100 twips draws 6 pixels.
    if (bar != nullptr) bar->setFixedWidth(twips / kTwipsPerPixel);
}

}  // namespace

void Main::UpdateStats() {
    if (!isVisible()) return;  // the level editor is open
    PlayerState& p = Game().Player;

    const StatsPanelTexts panel = StatsPanelOf(p);
    // Label i shows values[i]; a null label is skipped.
    for (std::size_t i = 0; i < plabels.size(); ++i) {
        if (plabels[i] == nullptr) continue;
        plabels[i]->setText(Shown(panel.values[i]));
        // A slot that now reads "None" gets the empty tool tip, replacing that of the piece worn
        // before.
        if (!panel.toolTips[i].empty() || plabels[i]->text() == QStringLiteral("None"))
            platform::SetPlainToolTip(plabels[i], Shown(panel.toolTips[i]));
    }
    // QuoteOwnGood reads this back as the mastery behind its prices, so a refresh must come first
    // for prices to follow the level.
    p.CombatMastery = GameValue::Number(panel.combatMastery);
    if (lblyourgold != nullptr) lblyourgold->setText(Shown("$" + p.PlayerGold.asText()));

    UpdateCharacterPic();

    if (introframe->isHidden()) {
        const std::string panelTexts[] = {p.PlayerName.asText(), p.PlayerRace.asText(), p.PlayerGold.asText()};
        // Name, race and gold each get their text as their own tool tip too.
        for (int i = 0; i < 3; ++i) {
            lblPStats[i]->setText(Shown(panelTexts[i]));
            platform::SetPlainToolTip(lblPStats[i], Shown(panelTexts[i]));
        }
        const SideBars bars = SideBarWidths(p);
        SetBar(HPInd, bars.hp);
        SetBar(SPInd, bars.sp);
        SetBar(ExpInd, bars.exp);
        // Rebuilt only when the items changed, so the selection survives.
        if (ShownItems != p.PlayerItems) {
            Fill(lstPItems, CarriedItemLines(p.PlayerItems));
            ShownItems = p.PlayerItems;
        }
    }

    if (bonusqualitiesbox != nullptr) bonusqualitiesbox->clear();
    // The refilled list has no line chosen: no detail of a piece stays.
    for (const std::size_t detail : {1u, 3u, 4u})
        if (lblinventory[detail] != nullptr) lblinventory[detail]->clear();
    // Rebuilt on every call, unlike the items list above.
    Fill(inventorylistbox, CarriedEquipmentLines(p.PlayerEquipment));
    Fill(lstpspells, LearnedSkillLines(p.PlayerSkills));
}

void Main::EquipBonus(const std::string& equipbon, bool endfight) {
    PlayerState& p = Game().Player;
    // ApplyEquipBonus returns the stats this bonus touched. endfight picks the normal colour,
    // otherwise the bright one. Labels 2 and 14 are strength and hit range, 3 and 15 defence and
    // protection, 25 speed and 26 agility.
    for (const BonusStat stat : ApplyEquipBonus(p, equipbon, endfight)) {
        switch (stat) {
            case BonusStat::Strength:
                SetPanelTextColour(plabels[2], endfight ? kStrengthNormal : kStrengthBright);
                SetPanelTextColour(plabels[14], endfight ? kStrengthNormal : kStrengthBright);
                break;
            case BonusStat::Defence:
                SetPanelTextColour(plabels[3], endfight ? kDefenceNormal : kDefenceBright);
                SetPanelTextColour(plabels[15], endfight ? kDefenceNormal : kDefenceBright);
                break;
            case BonusStat::Agility: SetPanelTextColour(plabels[26], endfight ? kDefenceNormal : kDefenceBright); break;
            case BonusStat::Speed: SetPanelTextColour(plabels[25], endfight ? kStrengthNormal : kStrengthBright); break;
        }
    }
}

void Main::ResetColors() {
    // Only the four stat labels are reset here; labels 14 and 15 change colour only through
    // EquipBonus.
    SetPanelTextColour(plabels[2], kStrengthNormal);
    SetPanelTextColour(plabels[25], kStrengthNormal);
    SetPanelTextColour(plabels[3], kDefenceNormal);
    SetPanelTextColour(plabels[26], kDefenceNormal);
}

void Main::cmdpstatsclose_Click() {
    ResetColors();
    // Each slot's bonuses are taken off with endfight true, in SlotsInBonusOrder's order, before
    // the frame hides and its block is released.
    for (const EquipSlot* slot : SlotsInBonusOrder(Game().Player)) EquipBonus(slot->Bonuses, true);
    PlayerInfoFrame->hide();
    Game().Flags.Block.Close(Blocker::StatsFrame);
    background->setFocus();
}

void Main::bonusqualitiesbox_Click() {
    const QListWidgetItem* line = platform::SelectedItem(bonusqualitiesbox);
    // With no line chosen, the box's tool tip stays as it was.
    if (line != nullptr) platform::SetPlainToolTip(bonusqualitiesbox, line->text());
}

}  // namespace mv
