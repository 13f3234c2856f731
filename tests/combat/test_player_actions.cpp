// The player's battle moves as rules: the weapon blow by class, skills and
// their SP, flight, and the weapon change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/player_actions.h"
#include "platform/system/random.h"
#include "state/new_character.h"
#include "tests/support/worn_pictures.h"

namespace mv {
namespace {

GameValue N(double n) { return GameValue::Number(n); }
GameValue T(const char* t) { return GameValue::Text(t); }

// Speed 10 against agility 10 (ratio 0.5), strength 10, a weapon of power 5.
class PlayerMoves : public testing::Test {
protected:
    void SetUp() override {
        g.Player = PlayerState();
        PutOnDefaultEquipment(g.Player);
        PlayerState& p = g.Player;
        p.PlayerName = T("Ada");
        p.PlayerSpeed = N(10);
        p.PlayerStrength = N(10);
        p.PlayerSpellpower = N(2);
        p.PlayerLevel = N(1);
        p.PlayerHP = N(95);
        p.PlayerMaxHP = N(100);
        p.PlayerSP = N(3);
        p.PlayerMaxSP = N(20);
        p.PlayerDefence = N(10);
        g.Battle.PlayerTurn = true;
    }
    void WieldSword(double durability) {
        g.Player.Weapon = {T("Blade"), N(5), N(durability), N(40), T("\\images\\weapons\\blade.bmp"), "|Might:0:2"};
        g.Player.WeaponIsFists = false;
        g.Player.WeaponIsSword = true;
        g.Player.PlayerStrength = N(12);  // 10 and the blade's 2, as the battle put them on
    }
    MoveReport Attack(std::vector<double> draws) {
        platform::ScriptRandom(std::move(draws));
        log.clear();
        return WeaponAttack(g, enemy, [this](const std::string& l) { log.push_back(l); });
    }
    MoveReport Cast(const char* chosen, std::vector<double> draws) {
        platform::ScriptRandom(std::move(draws));
        return CastSkill(g, chosen, enemy, [this](const std::string& l) { log.push_back(l); });
    }

    GameState g;
    EnemyGuard enemy{"Rat", 10, 0, 0, 0};
    std::vector<std::string> log;
};

TEST_F(PlayerMoves, EachWeaponClassHasItsSoundAndLine) {
    struct Case {
        bool fists, sword, bow;
        const char* sound;
        const char* line;
    };
    const Case cases[] = {
        {true, false, false, "punch.wav", "You punch Rat and inflict 9 damage!"},
        {false, true, false, "sword.wav", "You attack Rat and inflict 9 damage!"},
        {false, false, true, "bow.wav", "You fire a bolt at Rat and inflict 9 damage!"},
        {false, false, false, "", ""},
    };
    for (const Case& c : cases) {
        g.Player.Weapon.Durability = N(5);
        g.Player.WeaponIsFists = c.fists;
        g.Player.WeaponIsSword = c.sword;
        g.Player.WeaponIsBow = c.bow;
        MoveReport r = Attack({0.5, 0.9, 0.0});
        EXPECT_EQ(r.sound, c.sound);
        EXPECT_EQ(r.line, c.line);
        EXPECT_EQ(r.enemyDamage, 9);
        EXPECT_TRUE(r.checkStats);
        // Bare hands never wear; a sword or bow loses one point.
        EXPECT_EQ(g.Player.Weapon.Durability.asNumber(), c.sword || c.bow ? 4 : 5) << c.sound;
    }
}

TEST_F(PlayerMoves, SwordWearsOnLandedBlowsAndBreaksOnTheNext) {
    WieldSword(1);
    MoveReport miss = Attack({0.9});
    EXPECT_EQ(miss.line, "You missed!");
    EXPECT_EQ(miss.enemyDamage, 0);
    EXPECT_EQ(g.Player.Weapon.Durability.asNumber(), 1);

    EXPECT_EQ(Attack({0.1, 0.9, 0.0}).sound, "sword.wav");
    EXPECT_EQ(g.Player.Weapon.Durability.asNumber(), 0);

    // The roll's critical line is the caller's to clear; the break still hits.
    MoveReport breaking = Attack({0.1, 0.1, 0.0});
    EXPECT_EQ(log, std::vector<std::string>{"Critical Hit!"});
    EXPECT_EQ(breaking.line, "Your Blade shatters!");
    EXPECT_EQ(breaking.sound, "");
    EXPECT_GT(breaking.enemyDamage, 0);
    const PlayerState& p = g.Player;
    EXPECT_EQ(p.Weapon.Name.asText(), "Fists");
    EXPECT_EQ(p.Weapon.Power.asNumber(), 1);
    EXPECT_EQ(p.Weapon.Durability.asNumber(), 99);
    EXPECT_EQ(p.Weapon.MaxDurability.asNumber(), 99);
    EXPECT_TRUE(p.WeaponIsFists);
    EXPECT_FALSE(p.WeaponIsSword);
    // The blade's strength bonus came off with it.
    EXPECT_EQ(p.Weapon.Bonuses, "");
    EXPECT_EQ(p.PlayerStrength.asNumber(), 10);
}

TEST_F(PlayerMoves, BowSnaps) {
    WieldSword(0);
    g.Player.WeaponIsSword = false;
    g.Player.WeaponIsBow = true;
    EXPECT_EQ(Attack({0.1, 0.9, 0.0}).line, "Your Blade shaft snaps!");
    EXPECT_TRUE(g.Player.WeaponIsFists);
    EXPECT_FALSE(g.Player.WeaponIsBow);
}

TEST_F(PlayerMoves, SkillsPayTheirCostAndRefuseWhenShort) {
    g.Player.PlayerSkills = "/Spark:2:1:Dam:3/Mend:3:1:HP:6/Focus:5:1:MP:4/Odd:1:1:XX:1";
    g.Player.PlayerSP = N(3);

    // Damage: speed 12 against agility 10, strength 2 and amount 3.
    MoveReport spark = Cast("Spark-Dam", {0.1, 0.9, 0.0});
    EXPECT_EQ(spark.sound, "damage.wav");
    EXPECT_EQ(spark.line, "Ada casts Spark for 1 damage!");
    EXPECT_EQ(g.Player.PlayerSP.asNumber(), 1);
    g.Player.PlayerSP = N(3);
    MoveReport missed = Cast("Spark-Dam", {0.99});
    EXPECT_EQ(missed.line, "Ada casts Spark but misses!");
    EXPECT_EQ(missed.sound, "damage.wav");  // heard hit or miss
    EXPECT_EQ(g.Player.PlayerSP.asNumber(), 1);

    // Short of SP: refused, nothing paid, no draw.
    g.Player.PlayerSP = N(2);
    EXPECT_EQ(Cast("Mend-HP", {}).refusal, "You need more MP!");
    EXPECT_EQ(g.Player.PlayerHP.asNumber(), 95);

    // A heal of Int(0.75 x 10) + 6 x 2 = 19 at 95 of 100: cut to 100, the
    // line reports the full heal.
    g.Player.PlayerSP = N(3);
    MoveReport mend = Cast("Mend-HP", {0.75});
    EXPECT_EQ(mend.line, "Ada casts Mend! 19 HP restored!");
    EXPECT_EQ(mend.sound, "heal.wav");
    EXPECT_EQ(g.Player.PlayerHP.asNumber(), 100);
    EXPECT_EQ(g.Player.PlayerSP.asNumber(), 0);
    EXPECT_EQ(Cast("Mend-HP", {}).refusal, "You need more MP!");
    g.Player.PlayerSP = N(3);
    EXPECT_EQ(Cast("Mend-HP", {}).refusal, "You are already in perfect health!");

    // Restore: cost 5 refused at 3 SP; at 5 SP it restores without paying.
    EXPECT_EQ(Cast("Focus-MP", {}).refusal, "You need more MP!");
    g.Player.PlayerSP = N(5);
    MoveReport focus = Cast("Focus-MP", {0.0});
    EXPECT_EQ(focus.line, "Ada casts Focus! 8 MP restored!");
    EXPECT_EQ(g.Player.PlayerSP.asNumber(), 13);
    g.Player.PlayerSP = N(20);
    EXPECT_EQ(Cast("Focus-MP", {}).refusal, "Your magic is already fully charged!");

    // Nothing chosen, or a kind the game does not know: nothing happens.
    for (const char* chosen : {"", "Odd-XX"}) {
        MoveReport none = Cast(chosen, {});
        EXPECT_FALSE(none.printLine || none.checkStats || none.refusal) << chosen;
    }
}

TEST(Flight, HalfTheDrawsGetAway) {
    platform::ScriptRandom({0.5, 0.51});
    EXPECT_FALSE(FlightSucceeds());
    EXPECT_TRUE(FlightSucceeds());
}

class WeaponChanges : public testing::Test {
protected:
    // A weapon is put on only when its sheet loads.
    test::WornPictures pictures_{"\\images\\weapons\\blade.bmp"};
    void SetUp() override {
        PutOnDefaultEquipment(p);
        p.PlayerName = T("Ada");
        p.WeaponIsFists = true;
        p.PlayerStrength = N(10);
    }
    PlayerState p;
};

TEST_F(WeaponChanges, SwordFromFistsStoresNothingAndWornLinesMatch) {
    // A worn sword (12 of 20) and a skill record the frame cannot equip.
    p.PlayerEquipment = "*Sword:Blade:5:12/|Might:0:2/\\images\\weapons\\blade.bmp#20^1*Fireball:4:2:Dam:6^2";
    WeaponChange c = ChangeWeapon(p, "Blade-Sword (12/20)");
    EXPECT_FALSE(c.refusal);
    EXPECT_EQ(c.notices, std::vector<std::string>{"You cannot equip that!"});
    EXPECT_EQ(c.line, "Ada equips a Blade");
    EXPECT_EQ(p.PlayerEquipment, "*Fireball:4:2:Dam:6^2");
    EXPECT_EQ(p.Weapon.Durability.asNumber(), 12);
    EXPECT_EQ(p.Weapon.MaxDurability.asNumber(), 20);
    EXPECT_TRUE(p.WeaponIsSword);
    EXPECT_FALSE(p.WeaponIsFists);
    EXPECT_EQ(p.PlayerStrength.asNumber(), 12);
}

TEST_F(WeaponChanges, HeldBowGoesBackInPlaceWithItsNumbers) {
    p.Weapon = {T("Elm Bow"), N(6), N(7), N(30), T("\\images\\weapons\\elm.bmp"), "|Might:0:1"};
    p.WeaponIsFists = false;
    p.WeaponIsBow = true;
    p.PlayerStrength = N(11);
    p.PlayerEquipment = "*Armour:Plate:6:70//#70^1*Sword:Blade:5:20//#20^1*Bow:Yew:4:9//#9^1";
    WeaponChange c = ChangeWeapon(p, "Blade-Sword (20/20)");
    EXPECT_EQ(p.PlayerEquipment,
              "*Armour:Plate:6:70//#70^1*Bow:Elm Bow:6:7/|Might:0:1/\\images\\weapons\\elm.bmp#30^1*Bow:Yew:4:9//#9^1");
    EXPECT_EQ(p.Weapon.Name.asText(), "Blade");
    EXPECT_EQ(p.PlayerStrength.asNumber(), 10);  // the bow's bonus came off
    EXPECT_FALSE(p.WeaponIsBow);

    // Back to bare hands: " equips " without "a".
    p.PlayerEquipment += "*Fists:Iron Knuckles:2:99//#99^1";
    EXPECT_EQ(ChangeWeapon(p, "Iron Knuckles-Fists (99/99)").line, "Ada equips Iron Knuckles");
}

TEST_F(WeaponChanges, BowRefusedWithShieldAndNoMatchChangesNothing) {
    p.Shield = {T("Buckler"), N(2), N(15), N(15), T("\\images\\shields\\buckler.bmp"), ""};
    const std::string carried = "*Bow:Yew:4:9//#9^1*Armour:Plate:6:70//#70^1";
    p.PlayerEquipment = carried;
    WeaponChange bow = ChangeWeapon(p, "Yew-Bow (9/9)");
    EXPECT_EQ(bow.refusal, "You have a shield equiped and cannot equip a bow class weapon till after the fight!");
    EXPECT_EQ(p.PlayerEquipment, carried);
    EXPECT_TRUE(p.WeaponIsFists);
    // The worn shield itself refuses the bow, with a picture or without.
    p.Shield.PicturePath = T("");
    EXPECT_TRUE(ChangeWeapon(p, "Yew-Bow (9/9)").refusal);
    EXPECT_EQ(p.PlayerEquipment, carried);

    // Armour chosen, or nothing: nothing equipped, the line names Fists.
    for (const char* chosen : {"Plate-Armour (70/70)", ""}) {
        WeaponChange none = ChangeWeapon(p, chosen);
        EXPECT_EQ(none.line, "Ada equips Fists") << chosen;
        EXPECT_EQ(p.PlayerEquipment, carried);
    }
}

}  // namespace
}  // namespace mv
