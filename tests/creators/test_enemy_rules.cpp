// The enemy creator's rules without a window: the class and weapon rules,
// the record Done builds (byte for byte as the enemy record reads), the
// name refusals, skills and rewards with their limits, a failed Edit, and
// Remove with Undo Remove.
#include <gtest/gtest.h>

#include "creators/enemy_rules.h"
#include "formats/content_list_file.h"

namespace mv::test {
namespace {

// Four skill records, each behind "/"; a skill's key is its first and fourth fields joined by "-",
// so Fireball-Dam, Mend-HP, Cure-HP and Focus-MP. Mend and Cure share HP and Focus is the only MP
// record, which the one-heal and one-restore limits below depend on.
const char* kSkills = "/Fireball:4:2:Dam:6/Mend:5:1:HP:4/Cure:3:1:HP:9/Focus:2:1:MP:5";

// A state with every box filled for a plain sword-carrying goblin and the given name.
EnemyEditState Goblin(const std::string& name = "Goblin") {
    EnemyEditState s;
    // Box 0 is the name and box 1 the hit points. Boxes 3 to 5 are the weapon power boxes, and
    // only the chosen weapon's box is written: box 4 for the sword, box 3 for fists.
    s.boxes = {name, "30", "1", "", "5", "", "6", "4", "3", "3", "20", "15", "1", "2", "1", "1", "10", "1"};
    // The default class is Warrior, which may carry a sword, so this choice is kept.
    s.SetWeapon(EnemyWeapon::Sword);
    return s;
}

TEST(EnemyRules, ClassAndWeaponRules) {
    struct Case {
        EnemyClass cls;
        EnemyWeapon wanted;
        EnemyWeapon got;
        bool skillsKept;
        bool swordPowerKept;
    };
    const Case cases[] = {
        {EnemyClass::Warrior, EnemyWeapon::Bow, EnemyWeapon::Bow, false, true},
        {EnemyClass::Mage, EnemyWeapon::Sword, EnemyWeapon::Fists, true, false},
        {EnemyClass::Both, EnemyWeapon::Sword, EnemyWeapon::Sword, true, true},
    };
    for (const Case& c : cases) {
        EnemyEditState s;
        // Starting as Both lets the state hold a skill and a sword power before the class changes,
        // so each case shows what the new class drops.
        s.SetClass(EnemyClass::Both);
        ASSERT_EQ(s.AddSkills(kSkills, "Fireball-Dam"), "");
        s.SetWeapon(EnemyWeapon::Sword);
        s.boxes[4] = "9";
        // Warrior drops the skills, and Mage drops the sword power and falls back to fists.
        s.SetClass(c.cls);
        // A Warrior's Bow is honoured, but a Mage's wish for a Sword still leaves Fists.
        s.SetWeapon(c.wanted);
        EXPECT_EQ(s.weapon(), c.got) << EnemyClassWord(c.cls);
        EXPECT_EQ(s.skills().size(), c.skillsKept ? 1u : 0u) << EnemyClassWord(c.cls);
        EXPECT_EQ(s.boxes[4], c.swordPowerKept ? "9" : "") << EnemyClassWord(c.cls);
        EXPECT_EQ(s.WeaponChoiceAllowed(), c.cls != EnemyClass::Mage);
        // Only the box that PowerBox names is open among boxes 3 to 5.
        for (int box = 3; box <= 5; ++box) EXPECT_EQ(s.PowerBoxOpen(box), box == s.PowerBox());
    }
}

TEST(EnemyRules, DoneBuildsTheRecordAsTheEnemyRecordReadsIt) {
    // The first enemy after the window loads, class list untouched, is a
    // Warrior, not an enemy of an empty class.
    EnemyEditState goblin = Goblin();
    // The backslashes are written as backticks in the record, and EnemyRecord turns them back into
    // backslashes.
    goblin.SetPicturePath("\\images\\enemypics\\goblin.bmp");
    ASSERT_EQ(goblin.AddReward(RewardChoice{"Iron Sword-Sword", ArticleKind::Equipment}, 50), "");
    // With an empty list, the result is the new record behind a "\".
    EnemyDone done = FinishEnemy(goblin, "");
    ASSERT_EQ(done.refusal, "");
    // After the class come hit points 30, box 2, the weapon number 2 (sword) and the sword power
    // 5, then boxes 6 to 17, the path with backticks, and can-flee 1. Next come an empty skill
    // text between two commas and the reward as name:chance:kind, where kind 1 is equipment.
    EXPECT_EQ(done.list,
              "\\Goblin:Warrior:30:1:2:5:6:4:3:3:20:15:1:2:1:1:10:1:`images`enemypics`goblin.bmp:1,,"
              "|Iron Sword-Sword:50:1");
    EXPECT_EQ(goblin.boxes[3], "1");  // the boxes of the weapons not chosen get "1" too
    // substr(1) drops the leading list separator, leaving the bare record.
    const EnemyRecord read = EnemyRecord::Parse(done.list.substr(1));
    EXPECT_EQ(read.picturePath(), "\\images\\enemypics\\goblin.bmp");
    EXPECT_EQ(read.Build(), done.list.substr(1));

    EnemyEditState witch;
    // Box 3 is "2" here because fists' power lives in box 3.
    witch.boxes = {"Witch", "25", "40", "2", "", "", "3", "2", "4", "4", "35", "20", "3", "1", "1", "2", "10", "15"};
    witch.SetClass(EnemyClass::Mage);
    witch.canFlee = false;
    ASSERT_EQ(witch.AddSkills(kSkills, "Fireball-Dam"), "");
    ASSERT_EQ(witch.AddSkills(kSkills, "Mend-HP"), "");
    // The existing list "\x" stays in front and the new record is added after it.
    done = FinishEnemy(witch, "\\x");
    // Mage forces fists, which gives weapon number 1 with box 3's value 2. The empty picture path
    // leaves "::", the flee flag is 0, and the skills are copied as whole records.
    EXPECT_EQ(done.list, "\\x\\Witch:Mage:25:40:1:2:3:2:4:4:35:20:3:1:1:2:10:15::0,/Fireball:4:2:Dam:6/Mend:5:1:HP:4,");

    // Empty boxes are "1"; an empty name is refused.
    EnemyEditState bare;
    bare.boxes[0] = "Rat";
    // Every empty number box is written as 1, and the class is the default Warrior.
    EXPECT_EQ(FinishEnemy(bare, "").list, "\\Rat:Warrior:1:1:1:1:1:1:1:1:1:1:1:1:1:1:1:1::1,,");
    EnemyEditState unnamed;
    EXPECT_EQ(FinishEnemy(unnamed, "\\x").refusal, "You forgot to name your enemy!");
}

TEST(EnemyRules, TextsThatWouldBreakTheRecordAreRefused) {
    // Each of these characters separates parts of a list text or a record.
    for (const char* name : {"Or:c", "Or,c", "Or\\c", "Or|c", "Or\"c", "Or/c"}) {
        EnemyEditState s = Goblin(name);
        const EnemyDone done = FinishEnemy(s, "\\x");
        EXPECT_NE(done.refusal, "") << name;
        // A refused Done hands back the list it was given, unchanged.
        EXPECT_EQ(done.list, "\\x") << name;
    }
    EnemyEditState s = Goblin();
    // A comma in box 13 is refused, and the notice names that box.
    s.boxes[13] = "2,5";
    EXPECT_NE(FinishEnemy(s, "").refusal.find("Total Armour Value"), std::string::npos);
    // "-" and "." are accepted in a name.
    EnemyEditState dashed = Goblin("Wood-Elf.2");
    EXPECT_EQ(FinishEnemy(dashed, "").refusal, "");
}

TEST(EnemyRules, NamesAreTakenOnceCreatedOrRenamed) {
    EnemyEditState orc = Goblin("Orc");
    const std::string list = FinishEnemy(orc, "").list;
    EnemyEditState imp = Goblin("Imp");
    imp.SetClass(EnemyClass::Both);
    // two holds Orc-Warrior and then Imp-Both.
    const std::string two = FinishEnemy(imp, list).list;

    EnemyEditState again = Goblin("Orc");
    again.SetClass(EnemyClass::Mage);  // another class does not make it another name
    // Names are compared without the class, so Orc-Mage is refused even though its key differs
    // from Orc-Warrior.
    EXPECT_EQ(FinishEnemy(again, two).refusal, "You already have an enemy named that!");

    // An edit renamed to another enemy's name is refused; kept or changed
    // to a free name it replaces the edited record in its place.
    EnemyEditState edit;
    // The record is found by its Name-Class key.
    const std::optional<std::string> impRecord = FindListRecord(ContentListKind::Enemies, two, "Imp-Both");
    ASSERT_TRUE(impRecord);
    // Loading puts the state in edit mode and remembers the key being edited.
    ASSERT_EQ(edit.Load(*impRecord, "Imp-Both"), "");
    edit.boxes[0] = "Orc";
    // The edited record may not take the name of a different enemy.
    EXPECT_EQ(FinishEnemy(edit, two).refusal, "You already have an enemy named that!");
    edit.boxes[0] = "Imp";
    edit.boxes[1] = "99";
    // Keeping the name "Imp" replaces the Imp record where it stands, so Orc stays first.
    EnemyDone done = FinishEnemy(edit, two);
    ASSERT_EQ(done.refusal, "");
    EXPECT_EQ(ListEntries(ContentListKind::Enemies, done.list), (std::vector<std::string>{"Orc-Warrior", "Imp-Both"}));
    EXPECT_EQ(EnemyRecord::Parse(*FindListRecord(ContentListKind::Enemies, done.list, "Imp-Both")).hitPoints, "99");
    edit.boxes[0] = "Gnome";
    // A rename to a free name also replaces the edited record in its place, and does not add a new
    // one.
    done = FinishEnemy(edit, two);
    EXPECT_EQ(ListEntries(ContentListKind::Enemies, done.list),
              (std::vector<std::string>{"Orc-Warrior", "Gnome-Both"}));

    // An edited enemy no longer in the list is added, not lost.
    EXPECT_EQ(ListEntries(ContentListKind::Enemies, FinishEnemy(edit, list).list),
              (std::vector<std::string>{"Orc-Warrior", "Gnome-Both"}));
}

TEST(EnemyRules, EditTakesEveryFieldBackAndAFailedEditLeavesNothing) {
    EnemyEditState made = Goblin();
    made.SetClass(EnemyClass::Both);
    // Both may carry a bow, and box 5 then holds the power that is written.
    made.SetWeapon(EnemyWeapon::Bow);
    made.boxes[5] = "8";
    made.canFlee = false;
    made.SetPicturePath("\\images\\enemypics\\a\\b.bmp");
    ASSERT_EQ(made.AddSkills(kSkills, "Fireball-Dam"), "");
    ASSERT_EQ(made.AddReward(RewardChoice{"Potion", ArticleKind::Item}, 10), "");
    // Build gives the record text without a list separator in front.
    const std::string record = made.Record().Build();

    EnemyEditState edit;
    ASSERT_EQ(edit.Load(record, "Goblin-Both"), "");
    EXPECT_TRUE(edit.editMode);
    // Loading and building again gives the same bytes, so every field survives the round trip.
    EXPECT_EQ(edit.Record().Build(), record);
    EXPECT_EQ(edit.SkillEntries(), std::vector<std::string>{"Fireball-Dam"});
    // A reward entry shows the name followed by the chance and "%".
    EXPECT_EQ(edit.RewardEntries(), std::vector<std::string>{"Potion 10%"});
    EXPECT_EQ(edit.PicturePath(), "\\images\\enemypics\\a\\b.bmp");

    // The first record has an unknown class, and the second has 7 in the weapon field.
    for (const char* broken : {"Ghost:Spirit:1:1:1:1:1:1:1:1:1:1:1:1:1:1:1:1::1,,",
                               "Ghost:Warrior:1:1:7:1:1:1:1:1:1:1:1:1:1:1:1:1::1,,"}) {
        // The copy starts from a loaded edit, so these checks show that a failed Load resets
        // everything.
        EnemyEditState failed = edit;
        EXPECT_NE(failed.Load(broken, "Ghost"), "") << broken;
        EXPECT_FALSE(failed.editMode);
        // Boxes, class, skills, rewards and picture all match a new, empty state.
        EXPECT_EQ(failed.boxes, EnemyEditState().boxes) << broken;
        EXPECT_EQ(failed.enemyClass(), EnemyClass::Warrior);
        EXPECT_TRUE(failed.skills().empty());
        EXPECT_TRUE(failed.rewards().empty());
        EXPECT_EQ(failed.StoredPicture(), "");
    }
}

TEST(EnemyRules, SkillsKeepOneHealAndOneRestore) {
    EnemyEditState s;
    EXPECT_EQ(s.AddSkills(kSkills, "Fireball-Dam"), "");  // a Warrior takes none
    EXPECT_TRUE(s.skills().empty());
    s.SetClass(EnemyClass::Mage);
    // The same skill may be added twice. Mend fills the one HP slot and Focus the one MP slot.
    for (const char* key : {"Fireball-Dam", "Fireball-Dam", "Mend-HP", "Focus-MP"}) EXPECT_EQ(s.AddSkills(kSkills, key), "");
    EXPECT_EQ(s.AddSkills(kSkills, "Cure-HP"), "You are only allowed 1 Healing spell per enemy!");
    EXPECT_EQ(s.AddSkills(kSkills, "Focus-MP"), "You are only allowed 1 Restore MP spell per enemy!");
    EXPECT_EQ(s.SkillEntries(), (std::vector<std::string>{"Fireball-Dam", "Fireball-Dam", "Mend-HP", "Focus-MP"}));
    // Removing a key takes away every entry with that key, here both Fireballs.
    s.RemoveSkills("Fireball-Dam");
    EXPECT_EQ(s.SkillEntries(), (std::vector<std::string>{"Mend-HP", "Focus-MP"}));
    // Mend still holds the HP slot.
    EXPECT_EQ(s.AddSkills(kSkills, "Cure-HP"), "You are only allowed 1 Healing spell per enemy!");
    s.SetClass(EnemyClass::Warrior);
    EXPECT_TRUE(s.skills().empty());
}

TEST(EnemyRules, RewardsKeepTheKindOfTheListTheyCameFrom) {
    ChooserLists chooser;
    // "Iron-Sword" is in both the equipment and the item list.
    chooser.SetEntries(ContentListKind::Equipment, {"Iron-Sword"});
    chooser.SetEntries(ContentListKind::Skills, {"Mend-HP"});
    chooser.SetEntries(ContentListKind::Items, {"Iron-Sword", "Heal-HP", "Potion"});
    // Articles are sorted by name, and both Iron-Swords are kept, each with the kind of its own
    // list.
    const std::vector<RewardChoice> offered = chooser.RewardArticles();
    EXPECT_EQ(offered, (std::vector<RewardChoice>{{"Heal-HP", ArticleKind::Item},
                                                   {"Iron-Sword", ArticleKind::Equipment},
                                                   {"Iron-Sword", ArticleKind::Item},
                                                   {"Mend-HP", ArticleKind::Skill},
                                                   {"Potion", ArticleKind::Item}}));
    EnemyEditState s;
    for (const RewardChoice& c : offered) ASSERT_EQ(s.AddReward(c, 50), "");
    // The kind codes are 1 for equipment, 2 for skill and 3 for item.
    EXPECT_EQ(BuildArticleList(s.rewards()),
              "|Heal-HP:50:3|Iron-Sword:50:1|Iron-Sword:50:3|Mend-HP:50:2|Potion:50:3");

    // Nothing chosen is refused; the chance stays from 1 to 100.
    EnemyEditState r;
    // Passing no choice is refused, and so is a choice with an empty name.
    EXPECT_NE(r.AddReward(std::nullopt, 50), "");
    EXPECT_NE(r.AddReward(RewardChoice{"", ArticleKind::Item}, 50), "");
    EXPECT_TRUE(r.rewards().empty());
    // A chance of 0 is stored as 1, as the entries below show.
    ASSERT_EQ(r.AddReward(RewardChoice{"Potion", ArticleKind::Item}, 0), "");
    ASSERT_EQ(r.AddReward(RewardChoice{"Potion", ArticleKind::Item}, 100), "");
    ASSERT_EQ(r.AddReward(RewardChoice{"Potion", ArticleKind::Item}, 100), "");
    EXPECT_EQ(r.RewardEntries(), (std::vector<std::string>{"Potion 1%", "Potion 100%", "Potion 100%"}));
    // Every reward with this entry text is removed.
    r.RemoveRewards("Potion 100%");
    EXPECT_EQ(r.RewardEntries(), std::vector<std::string>{"Potion 1%"});
}

TEST(EnemyRules, RemoveAndUndo) {
    // The list has an empty element before B and two records sharing the key A-Warrior.
    const std::string list = "\\A:Warrior:1,,\\\\B:Mage:1,,\\A:Warrior:2,,\\C:Both:1,,";
    EnemyListUndo undo;
    // An empty key removes nothing and leaves nothing to undo.
    EXPECT_FALSE(undo.Remove(list, ""));
    EXPECT_FALSE(undo.CanUndo());
    const std::optional<std::string> once = undo.Remove(list, "A-Warrior");
    ASSERT_TRUE(once);
    // Both A-Warrior records go, and the empty element is dropped with them.
    EXPECT_EQ(*once, "\\B:Mage:1,,\\C:Both:1,,");
    const std::optional<std::string> twice = undo.Remove(*once, "C-Both");
    // Undo keeps only the last Remove.
    EXPECT_EQ(undo.Undo(*twice), *once);  // one level: back to before the second Remove
    undo.Clear();
    // After Clear there is nothing to undo.
    EXPECT_FALSE(undo.Undo(*once));

    // The text is restored as it was, empty pieces included.
    undo.Remove(list, "B-Mage");
    EXPECT_EQ(undo.Undo("\\A:Warrior:1,,\\A:Warrior:2,,\\C:Both:1,,"), list);

    // An enemy made after the Remove stays when it is undone.
    undo.Remove(list, "B-Mage");
    // When the list has changed since the Remove, the removed record is appended at the end.
    EXPECT_EQ(undo.Undo("\\A:Warrior:1,,\\A:Warrior:2,,\\C:Both:1,,\\D:Mage:1,,"),
              "\\A:Warrior:1,,\\A:Warrior:2,,\\C:Both:1,,\\D:Mage:1,,\\B:Mage:1,,");

    // An enemy made since with the name of the removed one keeps it out: no
    // two enemies share a name.
    undo.Remove(list, "B-Mage");
    // The same name under another class still blocks the undo.
    EXPECT_EQ(undo.Refusal("\\A:Warrior:1,,\\C:Both:1,,\\B:Warrior:3,,"), kEnemyUndoRefused);
    EXPECT_EQ(undo.Refusal("\\A:Warrior:1,,\\C:Both:1,,\\D:Mage:1,,"), "");

    undo.Remove(list, "B-Mage");
    undo.Clear();  // a Load
    EXPECT_FALSE(undo.Undo("\\Z:Warrior:1,,"));
}

}  // namespace
}  // namespace mv::test
