// The battle's set-up: the load handler chooses the enemy and fills its fields.
#include <QLabel>

#include "combat/battle_screen.h"
#include "combat/battle_setup.h"
#include "platform/graphics/bitmap_file.h"
#include "platform/system/random.h"
#include "platform/system/stored_path.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/picture_box.h"
#include "state/game_state.h"

namespace mv {
namespace {

// Calls platform::Randomize before each platform::Rnd; the same function is handed both to
// ChooseEnemy and to FirstTurnIsPlayer, so each draw it makes follows its own Randomize call.
double Draw() {
    platform::Randomize();
    return platform::Rnd();
}

}  // namespace

// Assigning a default EnemyState over the EnemyState part of the window clears every enemy field,
// including the weapon flags and erestorer, so nothing from an earlier enemy survives into this
// set-up.
void BattleScreen::ResetEnemy() { static_cast<EnemyState&>(*this) = EnemyState(); }

void BattleScreen::Form_Load() {
    GameState& g = Game();
    PlayerState& p = g.Player;
    mvmid1.SetDeviceType("Sequencer");
    // A tune that ends is told to mvmid1_Done, which starts the next one.
    mvmid1.SetNotify(true);
    ClearEvents();
    esword = earrow = efists = false;
    g.Battle.NoFlee = false;
    cmdattack->setEnabled(true);
    cmdmagic->setEnabled(true);
    cmditem->setEnabled(true);
    // EquipBonus adds the bonuses while endfight is unset and takes them back when it is set; the
    // six slots' bonuses are applied here before UpdatePlayerStats, so the panel it draws shows
    // the raised figures.
    for (const EquipSlot* slot : {&p.Weapon, &p.Armour, &p.Helmet, &p.Shield, &p.Gloves, &p.Boots})
        EquipBonus(slot->Bonuses);
    UpdatePlayerStats();
    ResetEnemy();

    // The list file is ListFiles entry 3, and ChooseEnemy calls this reader only when a record is
    // actually to be looked up.
    const BattleSetupResult setup =
        ChooseEnemy(g, Draw, [&g] { return ReadEnemyList(g.Vantor.ListFiles[3]); });
    switch (setup.outcome) {
        case BattleSetupResult::Outcome::NoEncounters:
            // Nothing to fight and nothing said; Space leaves.
            endfight = true;
            result = BattleResult::NoEnemy;
            return;
        case BattleSetupResult::Outcome::NoEnemy:
            Print("The enemy fled at the sight of you!");
            endfight = true;
            result = BattleResult::NoEnemy;
            // The notice is only filled when the enemy list could not be read, so an empty notice
            // means the keys simply matched no record.
            if (!setup.notice.empty()) ShowPopup(setup.notice, kEnemyListNoticeCaption);
            return;
        case BattleSetupResult::Outcome::Enemy: break;
    }

    // The battle tune starts only on the Enemy outcome; both earlier returns leave without music.
    PlayMusic();
    static_cast<EnemyState&>(*this) = setup.enemy;
    // A record with a blank name still counts as an enemy, so its picture and flee rule are set
    // below, but the battle is already over.
    if (ename.asText().empty()) {
        Print("Your opponent fled at the sight of you!");
        endfight = true;
        result = BattleResult::NoEnemy;
    }
    // The picture is cleared first, so an unresolved path or a failed bitmap load shows nothing
    // rather than the previous enemy.
    badguypic->setPicture(platform::Picture());
    if (!setup.picture.empty()) {
        const auto full = platform::ResolveStoredPath(setup.picture);
        if (full)
            if (std::optional<platform::Picture> bitmap = platform::LoadBitmap(*full)) badguypic->setPicture(*bitmap);
    }
    g.Battle.NoFlee = setup.noFlee;
    lblmname->setText(platform::FromWin1252(ename.asText()));

    // For example, a player sword against an enemy bow gives false (enemy first). std::nullopt,
    // when the enemy has no weapon class, leaves PlayerTurn as it was.
    const std::optional<bool> first =
        FirstTurnIsPlayer({p.WeaponIsFists, p.WeaponIsSword, p.WeaponIsBow}, {efists, esword, earrow}, Draw);
    if (first) g.Battle.PlayerTurn = *first;
}

}  // namespace mv
