/*
 * Runs one enemy turn against the player. Low health is answered first, then low skill points,
 * each until its g.Battle flag is set; otherwise the enemy attacks with a skill when mode is 2,
 * and with its weapon for any other mode. Every path passes the turn through PassTurn, except a
 * skill attack with no skills, which returns RunAsPhysical and leaves PlayerTurn alone. Damage
 * reaches the player's HP only in EndAttack, which also reports whether the player fell. Printing,
 * clearing the log and armour wear go through EnemyTurnHooks.
 */
#include "combat/enemy_turn.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "combat/battle_ending.h"
#include "combat/battle_setup.h"
#include "combat/hit_rolls.h"
#include "formats/numbers.h"
#include "formats/skill_record.h"
#include "platform/system/random.h"
#include "platform/ui/dialogs.h"
#include "state/shared_services.h"

namespace mv {

namespace {

double N(const GameValue& v) { return v.asNumber(); }

double FreshDraw() {
    platform::Randomize();
    return platform::Rnd();
}

class EnemyTurn {
public:
    // Only references are kept, so foe, g and hooks must outlive the object; TakeEnemyTurn builds
    // it and runs it within one call.
    EnemyTurn(Foe& foe, GameState& g, const EnemyTurnHooks& hooks) : foe_(foe), g_(g), p_(g.Player), hooks_(hooks) {}

    EnemyTurnResult Run(int mode) {
        // The thresholds are 20% of the maxima: with maxHp 50, hp of 10 or less triggers the
        // low-health reaction. That check comes before the skill-point one, so low HP wins when
        // both hold.
        if (foe_.hp <= 0.2 * foe_.maxHp && !g_.Battle.EnemyLowHPDone) return LowHealth();
        if (foe_.sp <= 0.2 * foe_.maxSp && !g_.Battle.EnemyLowSPDone) return LowSkillPoints();
        // Any mode other than 2 goes straight to the weapon attack.
        if (mode == 2) return SkillAttack();
        return EndAttack(PhysicalBlow());
    }

private:
    EnemyTurnResult Reacted() { return PassTurn({EnemyTurnOutcome::Reacted, false}); }
    EnemyTurnResult PassTurn(EnemyTurnResult r) {
        g_.Battle.PlayerTurn = !g_.Battle.PlayerTurn;
        return r;
    }

    bool CanRestore() const { return foe_.restorer && foe_.restoreCost <= foe_.sp; }

    void Heal() {
        PlaySoundEffect("heal.wav");
        // The random part is 0 to 9. With a draw of 0.37, skillLevel 2 and healPower 15 the heal
        // is 3 + 30 = 33; HP is capped at maxHp, but the printed figure is the uncapped heal.
        const double heal = std::floor(FreshDraw() * 10) + foe_.skillLevel * foe_.healPower;
        foe_.hp = std::min(foe_.hp + heal, foe_.maxHp);
        foe_.sp -= foe_.healCost;
        hooks_.print(foe_.name + " uses the skill " + foe_.healName + "! " + FormatNumber(heal) + " health restored!");
    }
    void Restore() {
        PlaySoundEffect("heal.wav");
        const double restore = std::floor(FreshDraw() * 10) + foe_.skillLevel * foe_.restorePower;
        // The cap is applied before the cost is paid. With sp 5, maxSp 40, restore 30 and cost 8
        // this gives min(35, 40) - 8 = 27.
        foe_.sp = std::min(foe_.sp + restore, foe_.maxSp) - foe_.restoreCost;
        hooks_.print(foe_.name + " uses the skill " + foe_.restoreName + "! " + FormatNumber(restore) +
                     " SP restored!");
    }
    void DrinkSpPotion() {
        PlaySoundEffect("heal.wav");
        foe_.spPotions -= 1;
        foe_.sp = std::min(foe_.sp + foe_.spPotionPower, foe_.maxSp);
        hooks_.print(foe_.name + " uses SP potion for " + FormatNumber(foe_.spPotionPower) + " SP!");
    }
    // usedUp is the low-health or low-SP flag of the caller; setting it keeps this reaction from
    // running on later turns.
    void CannotDecide(bool& usedUp) {
        hooks_.clearLog();
        hooks_.print(foe_.name + " can't decide what to do!");
        usedUp = true;
    }

    // A restore skill it cannot pay falls through to the SP potion and then
    // to "can't decide", so the enemy's turn always ends.
    EnemyTurnResult LowHealth() {
        // A healer prefers its heal, then a restore, then an SP potion; none of these needs HP
        // potions.
        if (foe_.healer) {
            if (foe_.healCost <= foe_.sp) Heal();
            else if (CanRestore()) Restore();
            else if (foe_.spPotions >= 1) DrinkSpPotion();
            else CannotDecide(g_.Battle.EnemyLowHPDone);
            return Reacted();
        }
        // A non-healer drinks an HP potion if it has one; without one it offers to surrender.
        if (foe_.hpPotions >= 1) {
            PlaySoundEffect("heal.wav");
            foe_.hpPotions -= 1;
            foe_.hp = std::min(foe_.hp + foe_.hpPotionPower, foe_.maxHp);
            hooks_.print(foe_.name + " uses HP Potion for " + FormatNumber(foe_.hpPotionPower) + " HP!");
            return Reacted();
        }
        return OfferSurrender();
    }

    // A restore skill the enemy can pay is preferred to an SP potion.
    EnemyTurnResult LowSkillPoints() {
        if (CanRestore()) Restore();
        else if (foe_.spPotions >= 1) DrinkSpPotion();
        else CannotDecide(g_.Battle.EnemyLowSPDone);
        return Reacted();
    }

    // This resets the battle's low-reaction flags and the foe's weapon and healer flags; it does
    // not itself end the battle.
    void EndBattle() {
        g_.Battle.EnemyLowHPDone = false;
        g_.Battle.EnemyLowSPDone = false;
        foe_.healer = foe_.sword = foe_.fists = foe_.bow = false;
    }

    EnemyTurnResult OfferSurrender() {
        // The offer is three times the enemy's gold passed through KeptInRange; for example, gold
        // 40 offers 120.
        const double offer = KeptInRange(3 * foe_.gold);
        const std::string question = "The " + foe_.name + " wishes to surrender! He offers " + FormatNumber(offer) +
                                     " Gold in exchange for his life. Do you accept?";
        const auto answer = platform::CurrentDialogs().ShowMessageBox(question, "Morvane", platform::MessageButtons::YesNo,
                                                                      platform::MessageIcon::None);
        if (answer == platform::DialogAnswer::Yes) {
            hooks_.print("Victory! You gained " + FormatNumber(offer) + " Gold!");
            p_.PlayerGold = GameValue::Number(N(p_.PlayerGold) + offer);
            EndBattle();
            return PassTurn({EnemyTurnOutcome::Surrendered, false});
        }
        // A caught enemy sets EnemyLowHPDone, so it does not offer to surrender again in this
        // battle.
        if (FreshDraw() <= kFleeingEnemyCatchChance) {
            hooks_.clearLog();
            hooks_.print(foe_.name + " attempted to run but was caught!");
            g_.Battle.EnemyLowHPDone = true;
            return Reacted();
        }
        PlaySoundEffect("flee.wav");
        hooks_.clearLog();
        hooks_.print(foe_.name + " fled the battle!");
        EndBattle();
        return PassTurn({EnemyTurnOutcome::Fled, false});
    }

    // The defender's side always comes from the player's defence and five armour pieces. The bonus
    // value the roll is given is a local and is discarded, and the result is floored.
    double Roll(BlowNumbers blow) {
        blow.defence = N(p_.PlayerDefence);
        blow.armour = N(p_.Armour.Power);
        blow.shield = N(p_.Shield.Power);
        blow.helmet = N(p_.Helmet.Power);
        blow.boots = N(p_.Boots.Power);
        blow.gloves = N(p_.Gloves.Power);
        GameValue scratchBonus = GameValue::Number(0);
        const RollSetting setting{false, N(p_.PlayerLevel), hooks_.print};
        return std::floor(AttackRoll(blow, g_.Battle.TempDefence, scratchBonus, setting));
    }

    double PhysicalRoll() {
        BlowNumbers blow;
        blow.attackerSpeed = foe_.speed;
        blow.defenderAgility = N(p_.PlayerAgility);
        blow.strength = foe_.attack;
        blow.power = foe_.weapon;
        return Roll(blow);
    }

    double PhysicalBlow() {
        const double damage = PhysicalRoll();
        // A miss does not wear the armour; the 0 still goes through EndAttack and passes the turn.
        if (damage == 0) {
            hooks_.print(foe_.name + " missed you!");
            return 0;
        }
        const std::string amount = FormatNumber(damage);
        // With no weapon flag set, a hit plays no sound and prints no line, yet the damage and the
        // armour wear still apply.
        if (foe_.sword) {
            PlaySoundEffect("sword.wav");
            hooks_.print(foe_.name + " slashed you for " + amount + " damage!");
        } else if (foe_.bow) {
            PlaySoundEffect("bow.wav");
            hooks_.print(foe_.name + " shoots you for " + amount + " damage!");
        } else if (foe_.fists) {
            PlaySoundEffect("punch.wav");
            hooks_.print(foe_.name + " punched you for " + amount + " damage!");
        }
        hooks_.hurtArmour();
        return damage;
    }

    EnemyTurnResult SkillAttack() {
        const std::vector<SkillRecord> skills = ParseSkillList(foe_.skills);
        if (skills.empty()) return {EnemyTurnOutcome::RunAsPhysical, false};
        const int n = static_cast<int>(skills.size());
        // ChosenPosition is 1-based, hence the - 1. With a draw of 0.6 and 3 skills it gives
        // position 2, which is skills[1].
        const SkillRecord& skill = skills[ChosenPosition(FreshDraw(), n) - 1];
        double damage = 0;
        // When the skill cannot be paid, the enemy makes a weapon roll instead, always with the
        // punch sound and the "smacks" line.
        if (skill.costValue() <= foe_.sp) {
            PlaySoundEffect("damage.wav");
            foe_.sp -= skill.costValue();
            BlowNumbers blow;
            // The skill's roll adds skillLevel to the attacker's speed and the player's spellpower
            // to the agility that is defended with.
            blow.attackerSpeed = foe_.speed + foe_.skillLevel;
            blow.defenderAgility = N(p_.PlayerAgility) + N(p_.PlayerSpellpower);
            blow.strength = foe_.skillLevel;
            blow.power = skill.amountValue();
            damage = Roll(blow);
            hooks_.print(damage > 0 ? foe_.name + " casts " + skill.name + " for " + FormatNumber(damage) + " damage!"
                                    : foe_.name + " casts " + skill.name + " but misses!");
        } else {
            damage = PhysicalRoll();
            PlaySoundEffect("punch.wav");
            hooks_.print(foe_.name + " smacks you in a panic, inflicting " + FormatNumber(damage) + " damage!");
        }
        hooks_.hurtArmour();
        return EndAttack(damage);
    }

    EnemyTurnResult EndAttack(double damage) {
        // Damage is floored again, and HP can fall below zero here; PlayerFallsWhenDead decides
        // whether this counts as a defeat.
        p_.PlayerHP = GameValue::Number(N(p_.PlayerHP) - std::floor(damage));
        const std::optional<std::string> fell = PlayerFallsWhenDead(g_);
        if (fell) hooks_.print(*fell);
        return PassTurn({EnemyTurnOutcome::Attacked, fell.has_value()});
    }

    Foe& foe_;
    GameState& g_;
    PlayerState& p_;
    const EnemyTurnHooks& hooks_;
};

}  // namespace

// A fresh EnemyTurn is built for each call, so no state carries over between turns except what
// lives in foe and g.
EnemyTurnResult TakeEnemyTurn(Foe& foe, GameState& g, int mode, const EnemyTurnHooks& hooks) {
    return EnemyTurn(foe, g, hooks).Run(mode);
}

}  // namespace mv
