/*
 * Carries out the player's battle moves on the game state: each move fills a BlowNumbers from the
 * player's and the enemy's stats, lets AttackRoll settle it, changes HP, SP or weapon fields
 * directly and returns a MoveReport for the window to print, play or pop up. WeaponAttack and
 * CastSkill both spend g.Battle.TempAttack as the attack bonus. BreakWeapon and ChangeWeapon keep
 * the stat bonuses in step with the weapon slot by taking one list off before another goes on.
 */
#include "combat/player_actions.h"

#include <algorithm>

#include "formats/carried_goods.h"
#include "formats/numbers.h"
#include "platform/system/random.h"
#include "player/equip_swap.h"
#include "player/equipment_bonus.h"

namespace mv {
namespace {

GameValue Num(double n) { return GameValue::Number(n); }

// The level bonus of DamageRoll depends on g.Battle.PlayerTurn as the state holds it, not on which
// function builds the setting.
RollSetting PlayerRoll(const GameState& g, const std::function<void(const std::string&)>& appendLog) {
    return RollSetting{g.Battle.PlayerTurn, g.Player.PlayerLevel.asNumber(), appendLog};
}

// Int(r x 10) + amount x skill power, from a re-seeded fresh draw.
double SkillRestore(const SkillRecord& skill, const PlayerState& p) {
    platform::Randomize();
    return IntFloor(platform::Rnd() * 10) + skill.amountValue() * p.PlayerSpellpower.asNumber();
}

// Only the refusal is set, so nothing is printed, no damage is taken and the move does not end
// through CheckStats.
MoveReport Refuse(std::string text) {
    MoveReport r;
    r.refusal = std::move(text);
    return r;
}

}  // namespace

void BreakWeapon(PlayerState& p) {
    // The old bonuses must come off before the list is cleared below, or they would stay on the
    // stats with nothing left to take them back.
    ApplyEquipBonus(p, p.Weapon.Bonuses, true);
    p.Weapon.Name = GameValue::Text("Fists");
    p.Weapon.Power = Num(1);
    p.Weapon.Durability = Num(99);
    p.Weapon.MaxDurability = Num(99);
    p.Weapon.Bonuses.clear();
    p.Weapon.PicturePath = GameValue::Text("\\images\\weapons\\defaultweapon.bmp");
    p.WeaponIsSword = false;
    p.WeaponIsBow = false;
    p.WeaponIsFists = true;
}

MoveReport WeaponAttack(GameState& g, const EnemyGuard& enemy, const std::function<void(const std::string&)>& appendLog) {
    PlayerState& p = g.Player;
    BlowNumbers blow;
    blow.attackerSpeed = p.PlayerSpeed.asNumber();
    blow.defenderAgility = enemy.agility;
    blow.defence = enemy.defence;
    blow.armour = enemy.armour;
    blow.strength = p.PlayerStrength.asNumber();
    blow.power = p.Weapon.Power.asNumber();
    // AttackRoll gives 0 only on a miss, since a landed blow does at least 1; the miss test below
    // relies on that.
    const double damage = IntFloor(AttackRoll(blow, g.Battle.TempDefence, g.Battle.TempAttack, PlayerRoll(g, appendLog)));

    MoveReport r;
    r.enemyDamage = damage;
    r.checkStats = true;
    const std::string dealt = " and inflict " + FormatNumber(damage) + " damage!";
    if (damage == 0) {
        r.printLine = true;
        r.line = "You missed!";
    } else if (p.WeaponIsSword || p.WeaponIsBow) {
        const bool sword = p.WeaponIsSword;
        r.printLine = true;
        // Example: at durability 1 a landed blow wears it to 0; the next landed blow finds 0 and
        // breaks the weapon, with its damage already set above. The break line plays no sound and
        // leaves the damage out.
        if (p.Weapon.Durability.asNumber() >= 1) {
            p.Weapon.Durability = Num(p.Weapon.Durability.asNumber() - 1);
            r.sound = sword ? "sword.wav" : "bow.wav";
            r.line = (sword ? "You attack " : "You fire a bolt at ") + enemy.name + dealt;
        } else {
            r.line = "Your " + p.Weapon.Name.asText() + (sword ? " shatters!" : " shaft snaps!");
            BreakWeapon(p);
        }
    } else if (p.WeaponIsFists) {
        r.printLine = true;
        r.sound = "punch.wav";
        r.line = "You punch " + enemy.name + dealt;
    }
    // With no class flag at all the blow counts but nothing is printed; the
    // log is still cleared of the roll's own line.
    return r;
}

MoveReport CastSkill(GameState& g, std::string_view chosen, const EnemyGuard& enemy,
                     const std::function<void(const std::string&)>& appendLog) {
    PlayerState& p = g.Player;
    const std::string caster = p.PlayerName.asText();
    for (const SkillRecord& skill : ParseSkillList(p.PlayerSkills)) {
        if (SkillKey(skill) != chosen) continue;
        const double cost = skill.costValue();
        // The cost is checked before the kind, so a matching record with an unreadable kind can
        // still be refused for MP.
        if (cost > p.PlayerSP.asNumber()) return Refuse("You need more MP!");
        const std::optional<SkillKind> kind = skill.skillKind();
        // A record of no known kind is skipped and the search goes on to later records with the
        // same key.
        if (!kind) continue;

        MoveReport r;
        r.printLine = true;
        r.checkStats = true;
        const double skillPower = p.PlayerSpellpower.asNumber();
        if (*kind == SkillKind::Damage) {
            // The SP is paid before the roll, so a missed skill still costs it. Example: speed 10
            // and skill power 5 against agility 8 and spellpower 2 give a hit ratio of 15 / 25 =
            // 0.6.
            p.PlayerSP = Num(p.PlayerSP.asNumber() - cost);
            r.sound = "damage.wav";
            BlowNumbers blow;
            blow.attackerSpeed = p.PlayerSpeed.asNumber() + skillPower;
            blow.defenderAgility = enemy.agility + enemy.spellpower;
            blow.defence = enemy.defence;
            blow.armour = enemy.armour;
            blow.strength = skillPower;
            blow.power = skill.amountValue();
            // A fresh 0 adds no protection, and DamageRoll's reset falls on this local, so
            // g.Battle.TempDefence keeps its value.
            GameValue scratchDefence = Num(0);
            const double damage =
                IntFloor(AttackRoll(blow, scratchDefence, g.Battle.TempAttack, PlayerRoll(g, appendLog)));
            r.enemyDamage = damage;
            r.line = damage > 0 ? caster + " casts " + skill.name + " for " + FormatNumber(damage) + " damage!"
                                : caster + " casts " + skill.name + " but misses!";
        } else if (*kind == SkillKind::Heal) {
            if (p.PlayerHP.asNumber() >= p.PlayerMaxHP.asNumber()) return Refuse("You are already in perfect health!");
            r.sound = "heal.wav";
            const double heal = SkillRestore(skill, p);
            // HP is capped at the maximum but the line reports the whole roll: at 45 of 50 HP a
            // roll of 13 leaves 50 and prints 13.
            p.PlayerHP = Num(std::min(p.PlayerHP.asNumber() + heal, p.PlayerMaxHP.asNumber()));
            p.PlayerSP = Num(p.PlayerSP.asNumber() - cost);
            r.line = caster + " casts " + skill.name + "! " + FormatNumber(heal) + " HP restored!";
        } else {
            if (p.PlayerSP.asNumber() >= p.PlayerMaxSP.asNumber())
                return Refuse("Your magic is already fully charged!");
            r.sound = "heal.wav";
            // The cost must be there but is not paid.
            const double restore = SkillRestore(skill, p);
            p.PlayerSP = Num(std::min(p.PlayerSP.asNumber() + restore, p.PlayerMaxSP.asNumber()));
            r.line = caster + " casts " + skill.name + "! " + FormatNumber(restore) + " MP restored!";
        }
        return r;
    }
    // No matching record of a known kind leaves an empty report: nothing printed, nothing refused,
    // no CheckStats.
    return {};
}

bool FlightSucceeds() {
    platform::Randomize();
    return platform::Rnd() > 0.5;
}

WeaponChange ChangeWeapon(PlayerState& p, std::string_view chosen) {
    WeaponChange out;
    // Copied first because EquipCarried replaces the weapon slot, its Bonuses included.
    const std::string oldBonuses = p.Weapon.Bonuses;
    const EquipOutcome equip = EquipCarried(p, chosen, EquipPlace::Battle);
    if (equip.refusal) {
        out.refusal = equip.refusal;
        return out;
    }
    out.notices.assign(static_cast<std::size_t>(equip.cannotEquipNotices), "You cannot equip that!");
    if (equip.sheet) {
        // The battle's bonuses stay right: the old weapon's come off now and
        // the new one's go on, and the end takes back the new one's.
        ApplyEquipBonus(p, oldBonuses, true);
        ApplyEquipBonus(p, p.Weapon.Bonuses, false);
    }
    out.line = p.PlayerName.asText() + (p.WeaponIsFists ? " equips " : " equips a ") + p.Weapon.Name.asText();
    return out;
}

}  // namespace mv
