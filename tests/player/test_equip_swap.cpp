// Equipping, un-equipping and dropping carried pieces: the six slots' rules.
#include <gtest/gtest.h>

#include <functional>

#include "formats/carried_goods.h"
#include "player/equip_swap.h"
#include "state/equipment_sheets.h"
#include "state/new_character.h"
#include "tests/support/worn_pictures.h"

namespace mv {
namespace {

// Every piece these tests put on has its sheet picture.
class PiecePictures : public testing::Environment {
public:
    // Runs once before the first test and makes the three picture paths used by the pieces below
    // loadable. Any other path stays unloadable, which is what
    // APieceWhosePictureIsMissingIsRefused depends on.
    void SetUp() override {
        pictures_ = std::make_unique<test::WornPictures>(
            std::initializer_list<const char*>{"\\images\\weapons\\short.bmp", "\\images\\shields\\buckler.bmp", "\\p.bmp"});
    }
    // Runs once after the last test, dropping the pictures.
    void TearDown() override { pictures_.reset(); }

private:
    // Held for the whole run rather than per test, so every test sees the same pictures.
    std::unique_ptr<test::WornPictures> pictures_;
};
// Registered at namespace scope so it exists before the tests run. gtest takes ownership of the
// environment, so the pointer is only kept, never deleted here.
testing::Environment* const kPiecePictures = testing::AddGlobalTestEnvironment(new PiecePictures);

// The fields are type, name, power and durability, then bonuses between the slashes, the picture
// path, and the maximum durability after '#'. For this sword that is power 8, durability 40 and
// maximum 50, as the first table case checks.
const std::string kLongSword = "Sword:Long Sword:8:40//#50^1";
// The only piece with a bonus ("|Might:0:2") and with a picture of its own.
const std::string kShortSword = "Sword:Short Sword:5:20/|Might:0:2/\\images\\weapons\\short.bmp#20^1";
const std::string kBow = "Bow:Elm Bow:6:30//#30^1";
const std::string kShield = "Shield:Buckler:2:15//\\images\\shields\\buckler.bmp#15^1";
const std::string kPlate = "Armour:Plate:6:70//#70^1";
const std::string kCap = "Helmet:Cap:1:10//#10^1";
const std::string kMitts = "Gloves:Mitts:1:10//#10^1";
const std::string kSandals = "Boots:Sandals:2:10//#10^1";
// Not a piece at all; the tests expect it to stay carried and to raise a cannot-equip notice.
const std::string kSkill = "Fireball:4:2:Dam:6^2";

// Gives the default equipment, then appends each carried entry after a '*', so a list of n entries
// holds n stars and an empty list is "".
PlayerState Player(const std::vector<std::string>& carried) {
    PlayerState p;
    PutOnDefaultEquipment(p);
    for (const std::string& e : carried) p.PlayerEquipment += "*" + e;
    return p;
}

// Equips one entry by its list text, then clears the carried list, so whatever the slot gave back
// is dropped and callers start from an empty list. The ASSERT returns only from this helper, not
// from the calling test.
void Wear(PlayerState& p, const std::string& entry) {
    p.PlayerEquipment = "*" + entry;
    const std::string line = InventoryEquipEntry::Parse(entry).ListText();
    ASSERT_FALSE(EquipCarried(p, line).refusal);
    p.PlayerEquipment.clear();
}

// Rebuilds a slot in the entry layout so a whole slot compares in one string and a failure shows
// every field.
std::string SlotText(const EquipSlot& s) {
    return s.Name.asText() + ":" + s.Power.asText() + ":" + s.Durability.asText() + "/" + s.Bonuses + "/" +
           s.PicturePath.asText() + "#" + s.MaxDurability.asText();
}

// The text the carried list shows for an entry, for example "Long Sword-Sword (40/50)";
// EquipCarried takes this text as the selection.
std::string Line(const std::string& entry) { return InventoryEquipEntry::Parse(entry).ListText(); }

// One row of the table. `worn` runs on a fresh player before `carried` is appended, and `notices`
// is the expected cannotEquipNotices.
struct EquipCase {
    const char* name;
    std::function<void(PlayerState&)> worn;
    std::vector<std::string> carried;
    std::string selected;
    std::string expectedList;   // PlayerEquipment afterwards
    std::string refusal;        // empty: none
    int notices = 0;
    // By default a row checks nothing beyond the shared expectations.
    std::function<void(const PlayerState&)> check = [](const PlayerState&) {};
};

TEST(EquipCarried, SwapTable) {
    const std::vector<EquipCase> cases = {
        {"a sword over the fists: the fists are gone", [](PlayerState&) {}, {kShield, kLongSword},
         "Long Sword-Sword (40/50)", "*" + kShield, "", 0,
         [](const PlayerState& p) {
             // Equipping fills all four slot values and sets the sword flag alone.
             EXPECT_EQ(p.Weapon.Name.asText(), "Long Sword");
             EXPECT_EQ(p.Weapon.Power.asNumber(), 8);
             EXPECT_EQ(p.Weapon.Durability.asNumber(), 40);
             EXPECT_EQ(p.Weapon.MaxDurability.asNumber(), 50);
             EXPECT_TRUE(p.WeaponIsSword);
             EXPECT_FALSE(p.WeaponIsFists || p.WeaponIsBow);
         }},
        {"a second sword: the first goes back in its place", [](PlayerState& p) { Wear(p, kShortSword); },
         {kShield, kLongSword, kCap}, "Long Sword-Sword (40/50)", "*" + kShield + "*" + kShortSword + "*" + kCap, "", 0},
        {"a bow while a pictured shield is worn", [](PlayerState& p) { Wear(p, kShield); }, {kBow},
         Line(kBow), "*" + kBow, "You must Un-Equip your Buckler before you can use a two-handed weapon!"},
        {"a bow while a shield without a picture is worn",
         [](PlayerState& p) { Wear(p, "Shield:Board:1:5//#5^1"); }, {kBow}, Line(kBow), "*" + kBow,
         "You must Un-Equip your Board before you can use a two-handed weapon!"},
        {"a shield while a bow is worn", [](PlayerState& p) { Wear(p, kBow); }, {kShield}, Line(kShield),
         "*" + kShield, "You must Un-Equip your Elm Bow in order to use this shield!"},
        {"armour over light clothes", [](PlayerState&) {}, {kPlate}, Line(kPlate), "", "", 0},
        {"armour over armour", [](PlayerState& p) { Wear(p, "Armour:Mail:4:50//#60^1"); }, {kPlate}, Line(kPlate),
         "*Armour:Mail:4:50//#60^1", "", 0},
        {"a helmet where none is worn", [](PlayerState&) {}, {kCap}, Line(kCap), "", "", 0},
        {"gloves over gloves", [](PlayerState& p) { Wear(p, "Gloves:Old:1:3//#9^1"); }, {kMitts}, Line(kMitts),
         "*Gloves:Old:1:3//#9^1", "", 0},
        {"boots over the default boots", [](PlayerState&) {}, {kSandals}, Line(kSandals), "", "", 0},
        {"boots over boots", [](PlayerState& p) { Wear(p, "Boots:Clogs:1:5//#5^1"); }, {kSandals}, Line(kSandals),
         "*Boots:Clogs:1:5//#5^1", "", 0},
        {"worn pieces of power 0 go back too",
         [](PlayerState& p) {
             // Both power-0 pieces are worn; the cloth gloves must come back into the mitts'
             // place, while the rags are not touched.
             Wear(p, "Gloves:Cloth:0:5//#5^1");
             Wear(p, "Armour:Rags:0:3//#5^1");
         },
         {kMitts, kPlate}, Line(kMitts), "*Gloves:Cloth:0:5//#5^1*" + kPlate, "", 0},
        {"a skill entry: told and kept, the piece still worn", [](PlayerState&) {}, {kSkill, kCap}, Line(kCap),
         "*" + kSkill, "", 1},
        {"a piece of no known type stays carried", [](PlayerState&) {}, {"Ring:Gold Ring:1:1//#1^1"},
         "Gold Ring-Ring (1/1)", "*Ring:Gold Ring:1:1//#1^1", "", 1},
        {"two identical pieces: the first is worn", [](PlayerState&) {}, {kLongSword, kLongSword},
         Line(kLongSword), "*" + kLongSword, "", 0},
        {"no line selected: nothing changes", [](PlayerState&) {}, {kSkill, kCap}, "", "*" + kSkill + "*" + kCap, "",
         1},
    };
    // Each row starts from a fresh player, and SCOPED_TRACE names the row in any failure.
    for (const EquipCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerState p = Player({});
        c.worn(p);
        for (const std::string& e : c.carried) p.PlayerEquipment += "*" + e;
        // A snapshot, so a refused row can be checked for unchanged weapon and shield slots.
        const PlayerState before = p;
        const EquipOutcome out = EquipCarried(p, c.selected);
        EXPECT_EQ(p.PlayerEquipment, c.expectedList);
        // No refusal maps to "", matching the rows that leave the text empty.
        EXPECT_EQ(out.refusal.value_or(""), c.refusal);
        EXPECT_EQ(out.cannotEquipNotices, c.notices);
        // A refusal must also return no sheet; the carried list was already compared against the
        // row above.
        if (!c.refusal.empty()) {
            EXPECT_EQ(SlotText(p.Weapon), SlotText(before.Weapon));
            EXPECT_EQ(SlotText(p.Shield), SlotText(before.Shield));
            EXPECT_FALSE(out.sheet);
        }
        c.check(p);
    }
}

// The sword's sheet uses its own picture. The cap has none, so its sheet falls back to the helmet
// default while the slot's own path stays empty.
TEST(EquipCarried, SheetComesFromThePieceOrTheSlotDefault) {
    PlayerState p = Player({kShortSword, kCap});
    EXPECT_EQ(EquipCarried(p, Line(kShortSword)).sheet->path, "\\images\\weapons\\short.bmp");
    const EquipOutcome cap = EquipCarried(p, Line(kCap));
    EXPECT_EQ(cap.sheet->slot, WornSlot::Helmet);
    EXPECT_EQ(cap.sheet->path, "\\images\\heads\\defaulthead.bmp");
    EXPECT_EQ(p.Helmet.PicturePath.asText(), "");  // the slot keeps no path of its own
}

// A piece whose picture cannot be loaded is not worn, wherever it came from:
// the game could never load a save of it. Nothing changes.
TEST(EquipCarried, APieceWhosePictureIsMissingIsRefused) {
    // Neither path is among the environment's pictures.
    const std::string rune = "Sword:Runeblade:9:30//\\images\\weapons\\runeblade.bmp#30^1";
    const std::string helm = "Helmet:Helm:2:9//\\images\\heads\\lost.bmp#9^1";
    // The refusal must hold in both places, with the player left exactly as before.
    for (const EquipPlace place : {EquipPlace::Map, EquipPlace::Battle}) {
        PlayerState p = Player({rune, helm});
        const PlayerState before = p;
        const EquipOutcome out = EquipCarried(p, Line(rune), place);
        // The notice names the path that failed to load.
        EXPECT_EQ(out.refusal, MissingPictureNotice("\\images\\weapons\\runeblade.bmp"));
        EXPECT_FALSE(out.sheet);
        EXPECT_EQ(SlotText(p.Weapon), SlotText(before.Weapon));
        EXPECT_EQ(p.PlayerEquipment, before.PlayerEquipment);
    }
    // The helmet slot keeps its empty-slot name "None".
    PlayerState p = Player({helm});
    EXPECT_EQ(EquipCarried(p, Line(helm)).refusal, MissingPictureNotice("\\images\\heads\\lost.bmp"));
    EXPECT_EQ(p.Helmet.Name.asText(), "None");
}

// The battle's weapon change goes through the same rule: weapons only, and
// the bow refusal worded for the fight.
TEST(EquipCarried, TheBattleChangesWeaponsByTheSameRule) {
    // A power-0 stick and a board shield are worn; the carried list is set only afterwards,
    // because Wear empties it.
    PlayerState p = Player({});
    Wear(p, "Sword:Stick:0:5//#5^1");
    Wear(p, "Shield:Board:1:5//#5^1");
    const std::string carried = "*" + kPlate + "*" + kSkill + "*" + kBow;
    p.PlayerEquipment = carried;

    // In battle the shield blocks the bow with the fight's own wording, and the list is unchanged.
    EquipOutcome bow = EquipCarried(p, Line(kBow), EquipPlace::Battle);
    EXPECT_EQ(bow.refusal, "You have a shield equiped and cannot equip a bow class weapon till after the fight!");
    EXPECT_EQ(p.PlayerEquipment, carried);

    // Armour is no weapon, so in battle it is counted as one notice, gives no sheet, and the
    // default armour stays.
    const EquipOutcome plate = EquipCarried(p, Line(kPlate), EquipPlace::Battle);
    EXPECT_FALSE(plate.sheet);
    EXPECT_EQ(plate.cannotEquipNotices, 1);
    EXPECT_EQ(p.Armour.Name.asText(), "Light Clothes");
    EXPECT_EQ(p.PlayerEquipment, carried);

    // Un-equipping appends the board to the list, so the list is reset before the next try.
    ASSERT_FALSE(UnEquipSlot(p, "(S)hield").refusal);
    p.PlayerEquipment = carried;
    // With the shield off, the bow is worn and the stick takes the bow's place at the end of the
    // list.
    bow = EquipCarried(p, Line(kBow), EquipPlace::Battle);
    ASSERT_TRUE(bow.sheet);
    EXPECT_TRUE(p.WeaponIsBow);
    EXPECT_EQ(p.PlayerEquipment, "*" + kPlate + "*" + kSkill + "*Sword:Stick:0:5//#5^1");
}

// `article` is the slot's label as UnEquipSlot receives it.
struct UnEquipCase {
    const char* article;
    std::function<void(PlayerState&)> worn;
    std::string refusal;      // empty: the piece comes off
    std::string addedEntry;   // appended to the carried list
};

TEST(UnEquipSlot, SlotTable) {
    const std::vector<UnEquipCase> cases = {
        {"(W)eapon", [](PlayerState& p) { Wear(p, "Sword:Long Sword:8:40//\\p.bmp#50^1"); }, "",
         "Sword:Long Sword:8:40//\\p.bmp#50^1"},
        {"(W)eapon", [](PlayerState&) {}, "You cannot Un-Equip Fists!", ""},
        {"(A)rmour", [](PlayerState& p) { Wear(p, kPlate); }, "", kPlate},
        {"(A)rmour", [](PlayerState& p) { Wear(p, "Armour:Rags:0:5//#5^1"); }, "", "Armour:Rags:0:5//#5^1"},
        {"(S)hield", [](PlayerState&) {}, "You cannot Un-Equip Nothing!", ""},
        {"(S)hield", [](PlayerState& p) { Wear(p, kShield); }, "", kShield},
        {"(H)elmet", [](PlayerState& p) { Wear(p, kCap); }, "", kCap},
        {"(G)loves", [](PlayerState&) {}, "You cannot Un-Equip Nothing!", ""},
        {"(G)loves", [](PlayerState& p) { Wear(p, "Gloves:Cloth:0:5//#5^1"); }, "", "Gloves:Cloth:0:5//#5^1"},
        {"(B)oots", [](PlayerState&) {}, "You cannot Un-Equip Boots!", ""},
        {"(B)oots", [](PlayerState& p) { Wear(p, kSandals); }, "", kSandals},
    };
    // After wearing, the carried list is only the cap, so a piece taken off must appear right
    // after it.
    for (const UnEquipCase& c : cases) {
        // The article repeats across rows, so the trace adds the refusal to tell rows apart.
        SCOPED_TRACE(c.article + (" " + c.refusal));
        PlayerState p = Player({});
        c.worn(p);
        p.PlayerEquipment = "*" + kCap;
        const PlayerState before = p;
        const UnEquipOutcome out = UnEquipSlot(p, c.article);
        EXPECT_EQ(out.refusal.value_or(""), c.refusal);
        // Taking a piece off appends it and returns a sheet; a refusal changes nothing and returns
        // none.
        if (c.refusal.empty()) {
            EXPECT_EQ(p.PlayerEquipment, "*" + kCap + "*" + c.addedEntry);
            ASSERT_TRUE(out.sheet);
        } else {
            EXPECT_EQ(p.PlayerEquipment, before.PlayerEquipment);
            EXPECT_FALSE(out.sheet);
        }
    }
}

// Removing the bow gives back Fists with power 1 and maximum 99. Only then can the board shield be
// worn, since a worn bow refuses shields.
TEST(UnEquipSlot, GivesTheSlotItsDefaults) {
    PlayerState p = Player({});
    Wear(p, kBow);
    ASSERT_FALSE(UnEquipSlot(p, "(W)eapon").refusal);
    Wear(p, "Shield:Board:1:5//#5^1");
    EXPECT_EQ(p.Weapon.Name.asText(), "Fists");
    EXPECT_EQ(p.Weapon.Power.asNumber(), 1);
    EXPECT_EQ(p.Weapon.MaxDurability.asNumber(), 99);
    EXPECT_TRUE(p.WeaponIsFists);
    EXPECT_FALSE(p.WeaponIsBow);
    const UnEquipOutcome shield = UnEquipSlot(p, "(S)hield");
    EXPECT_EQ(p.Shield.Name.asText(), "None");
    // Removing the shield still returns a sheet, but with an empty path.
    EXPECT_EQ(shield.sheet->path, "");  // the shield sheet is cleared
    // The list was emptied by Wear, so it holds just the returned board.
    EXPECT_EQ(p.PlayerEquipment, "*Shield:Board:1:5//#5^1");
}

// Taking the sword off and putting it back must leave slot, flags and list as they were.
TEST(UnEquipSlot, TakingOffAndPuttingBackRestoresEverything) {
    PlayerState p = Player({kCap});
    Wear(p, kShortSword);
    p.PlayerEquipment = "*" + kCap;
    const PlayerState worn = p;
    ASSERT_FALSE(UnEquipSlot(p, "(W)eapon").refusal);
    ASSERT_FALSE(EquipCarried(p, Line(kShortSword)).refusal);
    EXPECT_EQ(SlotText(p.Weapon), SlotText(worn.Weapon));
    EXPECT_EQ(p.WeaponIsSword, worn.WeaponIsSword);
    EXPECT_EQ(p.PlayerEquipment, worn.PlayerEquipment);
}

// Of the two identical swords, only the first is removed; the skill entry and the second sword
// stay in order.
TEST(DropCarried, AppendsTheFirstMatchToThePile) {
    PlayerState p = Player({kSkill, kLongSword, kCap, kLongSword});
    // The literal is split after each hex escape, because an escape such as "\xD6" would otherwise
    // swallow the digit "1" that follows it.
    std::string pile = "\x83Potion\xD6" "1\xD6\xD6\xD6" "1\xD6" "1\xA7" "2";
    const std::string before = pile;
    DropCarried(p, pile, Line(kLongSword));
    // The dropped entry is appended in the same framing as the pile's existing contents.
    EXPECT_EQ(pile, before + "\x83" + kLongSword + "\xA7" "1");
    EXPECT_EQ(p.PlayerEquipment, "*" + kSkill + "*" + kCap + "*" + kLongSword);  // the skill entry stays
    // An unknown selection leaves the carried list untouched.
    DropCarried(p, pile, "nothing of that name");
    EXPECT_EQ(p.PlayerEquipment, "*" + kSkill + "*" + kCap + "*" + kLongSword);
}

// An empty string gives "None". Each "|name:kind:amount" gives one line, with kinds 0 to 7
// choosing the stat and sign shown in the expected strings.
TEST(BonusQualityLines, OneLinePerBonus) {
    EXPECT_EQ(BonusQualityLines(""), std::vector<std::string>{"None"});
    EXPECT_EQ(BonusQualityLines("|Might:0:2|Guard:1:3|Weak:2:1|Soft:3:4|Quick:4:5|Fast:5:6|Slow:6:7|Lame:7:8"),
              (std::vector<std::string>{"Might: +2 Strength", "Guard: +3 Defence", "Weak: -1 Strength",
                                        "Soft: -4 Defence", "Quick: +5 Agility", "Fast: +6 Speed",
                                        "Slow: -7 Agility", "Lame: -8 Speed"}));
    // An empty piece between bars yields nothing, and an unknown kind such as 9 prints the raw
    // text after the name.
    EXPECT_EQ(BonusQualityLines("||Odd:9:1"), std::vector<std::string>{"Odd: Odd:9:1"});
}

}  // namespace
}  // namespace mv
