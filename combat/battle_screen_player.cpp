// The player's moves in the battle window: attack, skills, flight, items,
// potions, the weapon change, the battle's equipment bonuses and the wear of
// the armour when the enemy's blow lands.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "combat/armour_wear.h"
#include "player/item_events.h"
#include "combat/battle_ending.h"
#include "combat/battle_screen.h"
#include "events/waiting_run.h"
#include "combat/player_actions.h"
#include "formats/carried_goods.h"
#include "formats/numbers.h"
#include "platform/system/stored_path.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/selected_line.h"
#include "player/equipment_bonus.h"
#include "player/item_use.h"
#include "player/panel_colours.h"
#include "state/equipment_sheets.h"
#include "state/game_state.h"
#include "state/main_window.h"
#include "state/shared_services.h"
#include "state/textures.h"

namespace mv {
namespace {

const std::string kCaption = "Morvane";

// The caption beside lblInfo ("Damages:"), retitled by the skill chosen: the
// label of the Skills frame on the same row to its left.
QLabel* EstimateCaption(const QLabel* info) {
    for (QLabel* label : info->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label != info && label->y() == info->y() && label->x() < info->x()) return label;
    return nullptr;
}

// The enemy's numbers a player's blow is measured against.
EnemyGuard Guard(const BattleScreen& b) {
    return {b.ename.asText(), b.eagility.asNumber(), b.edefence.asNumber(), b.earmour.asNumber(),
            b.espellpower.asNumber()};
}

}  // namespace

// --- Attack, skills and flight ---

void BattleScreen::cmdattack_Click() {
    if (batbusy) return;
    textfocus->setFocus();
    GameState& g = Game();
    if (!PlayerMayAct()) return;
    DisableButtons();
    const EnemyGuard guard = Guard(*this);
    const MoveReport r = WeaponAttack(g, guard, [this](const std::string& line) { Print(line); });
    // Cleared after the roll: the roll's "Critical Hit!" does not stay.
    ClearEvents();
    if (!r.sound.empty()) PlaySoundEffect(r.sound);
    if (r.printLine) Print(r.line);
    ehp = GameValue::Number(ehp.asNumber() - r.enemyDamage);
    CheckStats();
}

void BattleScreen::cmdmagic_Click() {
    if (batbusy) return;
    magicframe->show();
    cbospell->setFocus();
}

void BattleScreen::cmdcancelmagic_Click() {
    if (batbusy) return;
    textfocus->setFocus();
    magicframe->hide();
    EnableButtons();
}

void BattleScreen::cbospell_Click() {
    const PlayerState& p = Game().Player;
    const std::string chosen = platform::ToWin1252(cbospell->currentText());
    QLabel* estimate = EstimateCaption(lblInfo);
    for (const SkillRecord& skill : ParseSkillList(p.PlayerSkills)) {
        if (SkillKey(skill) != chosen) continue;
        const char* title = nullptr;
        QColor colour;
        if (skill.kind == "HP") {
            title = "Est. Heal:";
            colour = QColor(0, 192, 0);
        } else if (skill.kind == "MP") {
            title = "Est. Restore:";
            colour = QColor(0, 192, 192);
        } else if (skill.kind == "Dam") {
            title = "Est. Damage:";
            colour = QColor(192, 0, 0);
        }
        if (title != nullptr) {
            if (estimate != nullptr) estimate->setText(QString::fromLatin1(title));
            SetTextColour(lblInfo, colour);
        }
        lblyourmp->setText(platform::FromWin1252(p.PlayerSP.asText() + "/" + p.PlayerMaxSP.asText()));
        lblmpneeded->setText(platform::FromWin1252(skill.cost));
        lblInfo->setText(
            platform::FromWin1252(FormatNumber(skill.amountValue() * p.PlayerSpellpower.asNumber())));
    }
}

void BattleScreen::cmdcastspell_Click() {
    if (batbusy || !PlayerMayAct()) return;
    DisableButtons();
    textfocus->setFocus();
    magicframe->hide();
    GameState& g = Game();
    const EnemyGuard guard = Guard(*this);
    const MoveReport r = CastSkill(g, platform::ToWin1252(cbospell->currentText()), guard,
                                   [this](const std::string& line) { Print(line); });
    if (r.refusal) {
        // The turn stays: the frame opens again for another skill or Cancel.
        ShowPopup(*r.refusal, kCaption);
        magicframe->show();
        textfocus->setFocus();
        return;
    }
    if (!r.printLine) return;
    if (!r.sound.empty()) PlaySoundEffect(r.sound);
    ClearEvents();
    Print(r.line);
    ehp = GameValue::Number(ehp.asNumber() - r.enemyDamage);
    CheckStats();
}

void BattleScreen::cmdflee_Click() {
    if (batbusy || !PlayerMayAct()) return;
    GameState& g = Game();
    if (g.Battle.NoFlee) {
        ShowPopup("You are unable to flee from this " + ename.asText() + "!", kCaption);
        return;
    }
    DisableButtons();
    textfocus->setFocus();
    ClearEvents();
    if (!FlightSucceeds()) {
        Print("You attempt to run but are caught!");
        g.Battle.PlayerTurn = !g.Battle.PlayerTurn;
        return;
    }
    PlaySoundEffect("flee.wav");
    Print(g.Player.PlayerName.asText() + " fled the battle!");
    g.Battle.EnemyLowHPDone = false;
    g.Battle.EnemyLowSPDone = false;
    ehealer = false;
    esword = false;
    efists = false;
    earrow = false;
    endfight = true;
    result = BattleResult::PlayerFled;
}

// --- Items and potions ---

void BattleScreen::cmditem_Click() {
    if (batbusy) return;
    itemframe->show();
    lstPItems->setFocus();
}

void BattleScreen::cmdcancelitem_Click() {
    if (batbusy) return;
    textfocus->setFocus();
    itemframe->hide();
}

void BattleScreen::lbluseitem_Click() {
    if (!PlayerMayAct()) return;
    GameState& g = Game();
    const std::string line = platform::SelectedLine(lstPItems);
    const std::vector<ItemRecord> carried = ParsePlayerItems(g.Player.PlayerItems);
    const ItemUsePlan plan = PlanItemUse(g, line);
    if (plan.outcome == ItemUseOutcome::RequirementUnmet) return;
    if (plan.outcome == ItemUseOutcome::Used) {
        const std::optional<std::string> events = ReadItemEvents(plan.eventPaths);
        if (!events) {
            ShowPopup("There was an error opening the event: " + platform::ShownPathText(platform::ProgramFolderText()) + plan.eventField,
                      "Item Error");
            return;
        }
        const std::string itemName = carried[*FindCarriedItem(carried, line)].name;
        // The use is counted before the item's events run, so that an item
        // an event gives (or takes) is not undone by the count.
        g.Player.PlayerItems = plan.itemsAfter;
        itemframe->hide();
        {
            // In a battle that a Combat action started, that action's run
            // waits for the battle's end; the item's events run beside it.
            const WaitingRunAside aside(g);
            Main::Get().CheckEvents(false, GameValue::Text("Item"), GameValue::Text("Item"), *events);
        }
        ClearEvents();
        Print(g.Player.PlayerName.asText() + " uses a " + itemName + "!");
        // Events that took the last hit points lose this battle: Space
        // ends it as the defeat it is.
        if (const std::optional<std::string> fell = PlayerFallsWhenDead(g)) {
            Print(*fell);
            DisableButtons();
            endfight = true;
            result = BattleResult::PlayerFell;
            UpdatePlayerStats();
            return;
        }
    } else {
        g.Player.PlayerItems = plan.itemsAfter;
    }
    // Nothing chosen passes the turn all the same.
    UpdatePlayerStats();
    CheckStats();
}

namespace {

// The player carries no potion count, so the H and P keys only say so.
void PotionKey(BattleScreen& b, const std::string& notice) {
    if (b.batbusy) return;
    b.textfocus->setFocus();
    b.DisableButtons();
    if (!b.PlayerMayAct()) return;
    b.ShowPopup(notice, kCaption);
    b.EnableButtons();
}

}  // namespace

void BattleScreen::UseHPPotion() { PotionKey(*this, "You don't have any HP potions!"); }

void BattleScreen::UseMPPotion() { PotionKey(*this, "You don't have any MP potions!"); }

// --- The weapon change ---

void BattleScreen::cmdequipweap_Click() {
    DrawEquips();
    EquipFrame->show();
    lstequipweap->setFocus();
}

void BattleScreen::cmdequip_Click() {
    if (lstequipweap->count() == 0 || !PlayerMayAct()) return;
    GameState& g = Game();
    const WeaponChange change = ChangeWeapon(g.Player, platform::SelectedLine(lstequipweap));
    for (const std::string& notice : change.notices) ShowPopup(notice, kCaption);
    if (change.refusal) {
        ShowPopup(*change.refusal, kCaption);
        return;
    }
    EquipFrame->hide();
    ClearEvents();
    Print(change.line);
    UpdatePlayerStats();
    g.Battle.PlayerTurn = !g.Battle.PlayerTurn;
}

// --- Equipment bonuses and armour wear ---

void BattleScreen::EquipBonus(const std::string& equipbon) {
    const bool takeBack = endfight;
    for (BonusStat stat : ApplyEquipBonus(Game().Player, equipbon, takeBack)) {
        if (stat == BonusStat::Strength) {
            const QColor colour = takeBack ? QColor(192, 0, 0) : QColor(255, 0, 0);
            SetTextColour(elements[2], colour);
            SetTextColour(elements[6], colour);
        } else if (stat == BonusStat::Defence) {
            const QColor colour = takeBack ? QColor(0, 0, 192) : QColor(0, 0, 255);
            SetTextColour(elements[3], colour);
            SetTextColour(elements[9], colour);
        }
    }
}

void BattleScreen::HurtArmour() {
    const ArmourWear wear = WearArmour(Game().Player);
    if (!wear.broke) return;
    Print(wear.line);
    Textures& t = GameTextures();
    QImage* box = nullptr;
    switch (*wear.worn) {
        case ArmourSlot::Body: box = &t.grossbody; break;
        case ArmourSlot::Helmet: box = &t.grosshead; break;
        case ArmourSlot::Boots: box = &t.grossboots; break;
        case ArmourSlot::Gloves: box = &t.grossgloves; break;
        case ArmourSlot::Shield: break;
    }
    if (box != nullptr) *box = LoadProgramPicture(wear.defaultPicture).value_or(QImage());
}

}  // namespace mv
