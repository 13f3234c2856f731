#include "combat/hit_rolls.h"

#include "formats/numbers.h"
#include "platform/system/random.h"

namespace mv {

double AttackRoll(const BlowNumbers& blow, GameValue& tempDefence, GameValue& attackBonus, const RollSetting& setting) {
    double sum = blow.attackerSpeed + blow.defenderAgility;
    // A sum of 0 gives no ratio at all; it is taken as the worst ratio, so the
    // battle goes on with a blow that rarely lands.
    double hitRatio = sum == 0 ? 0.0 : blow.attackerSpeed / sum;
    if (hitRatio <= 0) hitRatio = 0.01;
    platform::Randomize();
    if (platform::Rnd() > hitRatio) return 0;
    return DamageRoll(hitRatio, blow, tempDefence, attackBonus, setting);
}

double DamageRoll(double hitRatio, const BlowNumbers& blow, GameValue& tempDefence, GameValue& attackBonus,
                  const RollSetting& setting) {
    // Every number within the number rule's range, so the bounds below stay
    // numbers however large the stats.
    const double s = KeptInRange(blow.strength);
    const double w = KeptInRange(blow.power);
    double b = attackBonus.asNumber();

    platform::Randomize();
    if (platform::Rnd() <= hitRatio) {
        b += 0.5 * s;
        attackBonus = GameValue::Number(b);
        if (setting.appendLog) setting.appendLog("Critical Hit!");
    }

    // The bounds as the game has always had them: the low one is 0.9 S, the
    // high one 2 (W + B) + 1.1 S.
    double low = IntFloor((w + b + s) - (b + w + 0.1 * s));
    double high = IntFloor((w + b + s) + (b + w + 0.1 * s));
    if (setting.playerTurn) {
        double levelBonus = IntFloor((w + b + s) * (setting.playerLevel * 0.01));
        low += levelBonus;
        high += levelBonus;
    }

    platform::Randomize();
    double damage = IntFloor(platform::Rnd() * (high - low)) + low;
    double protection = 0;
    for (const double p : {blow.defence, blow.armour, tempDefence.asNumber(), blow.shield, blow.helmet, blow.boots,
                           blow.gloves})
        protection += KeptInRange(p);
    damage -= protection;
    // A blow that lands does at least 1, and no more than the largest number.
    damage = KeptInRange(damage);
    if (!(damage >= 1)) damage = 1;

    attackBonus = GameValue::Number(0);
    tempDefence = GameValue::Number(0);
    return damage;
}

}  // namespace mv
