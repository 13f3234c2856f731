// A battle against an enemy made with the enemy creator's rules: the battle
// finds it by its key, shows its picture from the stored path, casts its
// skills and pays its reward from the list of the reward's kind.
#include <gtest/gtest.h>

#include "combat/battle_setup.h"
#include "creators/enemy_rules.h"
#include "formats/content_list_file.h"
#include "platform/system/random.h"
#include "platform/ui/picture_box.h"
#include "state/game_state.h"
#include "tests/combat/battle_window_fixture.h"

namespace mv::test {
namespace {

class CreatedEnemyBattle : public BattleWindowFixture {
protected:
    // The witch as the creator writes her: a Mage with a damage skill and a
    // heal, a sure reward of each kind and a picture in a subfolder.
    std::string MakeWitch() {
        EnemyEditState witch;
        witch.boxes = {"Witch", "12", "20", "3", "", "", "2", "1", "9", "1", "30", "8", "2", "0", "0", "0", "1", "1"};
        witch.SetClass(EnemyClass::Mage);
        const std::string skills = "/Fireball:4:1:Dam:6/Mend:3:1:HP:5";
        EXPECT_EQ(witch.AddSkills(skills, "Fireball-Dam"), "");
        EXPECT_EQ(witch.AddSkills(skills, "Mend-HP"), "");
        // An item whose name looks like a piece of equipment keeps its kind.
        EXPECT_EQ(witch.AddReward(RewardChoice{"Iron-Sword", ArticleKind::Item}, 100), "");
        witch.SetPicturePath("\\images\\enemypics\\hags\\witch.bmp");
        const EnemyDone done = FinishEnemy(witch, "");
        EXPECT_EQ(done.refusal, "");
        return done.list;
    }
};

TEST_F(CreatedEnemyBattle, TheGameFightsTheCreatedEnemyWithItsPictureSkillsAndReward) {
    GameState& g = Game();
    g.Vantor.ListFiles[0] = "\\data\\equip.mvc";
    g.Vantor.ListFiles[1] = "\\data\\items.mvc";
    WriteFile(g.Vantor.ListFiles[0], FormatContentListFile(",Sword:Iron:5:40//"));
    WriteFile(g.Vantor.ListFiles[1], FormatContentListFile("\xD7Iron-Sword\xD6" "2\xD6\xD6\\e.mve\xD6" "1\xD6" "1"));
    WritePicture("\\images\\enemypics\\hags\\witch.bmp", 64, 80);
    const std::string list = MakeWitch();
    WriteEnemies(list);

    // The battle set-up reads the picture path back with its "\".
    const std::optional<std::string> record = FindEnemyRecord(list, {"Witch-Mage"});
    ASSERT_TRUE(record);
    EXPECT_EQ(EnemyRecord::Parse(*record).picturePath(), "\\images\\enemypics\\hags\\witch.bmp");

    g.Battle.EventBattle = true;
    g.Battle.BattleEnemyList = "/Witch-Mage";
    g.Battle.PlayerTurn = true;
    BattleScreen& b = Start();
    b.ClearEvents();
    EXPECT_EQ(b.badguypic->picture().width(), 64);
    EXPECT_EQ(b.badguypic->picture().height(), 80);
    EXPECT_EQ(b.etype.asText(), "Mage");
    EXPECT_TRUE(b.ehealer);
    EXPECT_EQ(b.ehealname.asText(), "Mend");

    // Its turn: the one damage skill, cast on the player.
    g.Battle.PlayerTurn = false;
    g.Player.PlayerAgility = GameValue::Number(0);
    platform::ScriptRandom({0.0, 0.0, 0.0, 0.0, 0.0, 0.0});
    b.Timer1_Timer();
    const std::vector<std::string> turn = b.EventLines();
    EXPECT_NE(std::find_if(turn.begin(), turn.end(),
                           [](const std::string& l) { return l.rfind("Witch casts Fireball", 0) == 0; }),
              turn.end())
        << ::testing::PrintToString(turn);
    EXPECT_TRUE(g.Battle.PlayerTurn);

    // Won: the reward comes from the item list, its kind, not the equipment list.
    b.ClearEvents();
    b.ehp = GameValue::Number(-1);
    g.Battle.EnemyLowHPDone = true;
    platform::ScriptRandom({0.0});
    b.CheckStats();
    const std::vector<std::string> lines = b.EventLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Witch drops an item called Iron-Sword!"), lines.end())
        << ::testing::PrintToString(lines);
    EXPECT_EQ(g.Player.PlayerItems, "/Iron-Sword\xD6" "2\xD6\xD6\\e.mve\xD6" "1\xD6" "1");
    EXPECT_EQ(g.Player.PlayerEquipment, "");
}

}  // namespace
}  // namespace mv::test
