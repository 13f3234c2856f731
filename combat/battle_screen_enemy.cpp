// The battle window's side of the enemy's turn: every tick refreshes the
// enemy's figures and the player's panel; on the enemy's turn it pauses,
// lets the enemy act and hands the turn back.
#include <QLabel>

#include "combat/battle_panel.h"
#include "combat/battle_screen.h"
#include "combat/enemy_turn.h"
#include "platform/system/clock.h"
#include "platform/system/text_encoding.h"
#include "state/game_state.h"

namespace mv {

namespace {

double N(const GameValue& v) { return v.asNumber(); }

Foe FoeOf(const BattleScreen& b) {
    Foe f;
    f.name = b.ename.asText();
    f.hp = N(b.ehp);
    f.maxHp = N(b.ethp);
    f.sp = N(b.emp);
    f.maxSp = N(b.etmp);
    f.attack = N(b.eattack);
    f.weapon = N(b.eweap);
    f.speed = N(b.espeed);
    f.agility = N(b.eagility);
    f.skillLevel = N(b.espellpower);
    f.gold = N(b.egold);
    f.healer = b.ehealer;
    f.healName = b.ehealname.asText();
    f.healPower = N(b.ehealpower);
    f.healCost = N(b.ehealmp);
    f.restorer = b.erestorer != 0;
    f.restoreName = b.erestorename;
    f.restorePower = N(b.erestorepower);
    f.restoreCost = b.erestoremp;
    f.skills = b.espells.asText();
    f.hpPotions = N(b.ehppotions);
    f.hpPotionPower = N(b.ehppotionpower);
    f.spPotions = N(b.emppotions);
    f.spPotionPower = N(b.emppotionpower);
    f.sword = b.esword;
    f.bow = b.earrow;
    f.fists = b.efists;
    return f;
}

// Only what an enemy's turn changes goes back.
void StoreFoe(BattleScreen& b, const Foe& f) {
    b.ehp = GameValue::Number(f.hp);
    b.emp = GameValue::Number(f.sp);
    b.ehppotions = GameValue::Number(f.hpPotions);
    b.emppotions = GameValue::Number(f.spPotions);
    b.ehealer = f.healer;
    b.esword = f.sword;
    b.earrow = f.bow;
    b.efists = f.fists;
}

}  // namespace

void BattleScreen::EnemyEngine(int op) {
    GameState& g = Game();
    Label3->setText(platform::FromWin1252(ehp.asText() + "/" + ethp.asText()));
    Label4->setText(platform::FromWin1252(emp.asText() + "/" + etmp.asText()));
    const std::array<std::string, 10> panel = BattlePanelTexts(g.Player);
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (elements[i] != nullptr) elements[i]->setText(platform::FromWin1252(panel[i]));
    // A decided battle is over for the enemy too, whoever's turn it is.
    if (g.Battle.PlayerTurn || enemyActing || result != BattleResult::Undecided) return;

    enemyActing = true;
    platform::Sleep(500);  // a plain pause: nothing else of the program runs
    Foe foe = FoeOf(*this);
    const EnemyTurnHooks hooks{[this](const std::string& line) { Print(line); }, [this] { ClearEvents(); },
                               [this] { HurtArmour(); }};
    const EnemyTurnResult turn = TakeEnemyTurn(foe, g, op, hooks);
    StoreFoe(*this, foe);
    enemyActing = false;

    switch (turn.outcome) {
        case EnemyTurnOutcome::RunAsPhysical: EnemyEngine(1); return;
        case EnemyTurnOutcome::Reacted: EnableButtons(); return;
        case EnemyTurnOutcome::Surrendered:
            endfight = true;
            result = BattleResult::Surrendered;
            return;
        case EnemyTurnOutcome::Fled:
            endfight = true;
            result = BattleResult::EnemyFled;
            return;
        case EnemyTurnOutcome::Attacked: break;
    }
    EnableButtons();
    if (turn.playerFell) {
        DisableButtons();
        endfight = true;
        result = BattleResult::PlayerFell;
    }
    UpdatePlayerStats();
}

}  // namespace mv
