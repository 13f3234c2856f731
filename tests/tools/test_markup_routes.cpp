// Markup in the files a player may be handed reaches the screen as text:
// each way a text of a map, a vantor or a saved game has to a label of the
// game, with "<img src=...>" naming a tall picture (which would be drawn in
// the label) and a named pipe (which would hold the game for good), and an
// enemy whose name is a heading.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <QFrame>
#include <QLabel>
#include <QListWidget>

#include "combat/battle_screen.h"
#include "formats/save_file.h"
#include "formats/single_item_file.h"
#include "platform/system/clock.h"
#include "platform/system/stored_path.h"
#include "state/game_state.h"
#include "state/popup_box.h"
#include "state/save_game.h"
#include "state/welcome_window.h"
#include "tests/combat/battle_window_fixture.h"
#include "tests/state/game_fixture.h"
#include "tests/tools/hostile_markup.h"

namespace mv::test {
namespace {

const std::string kSep = "\x83";  // between the fields of a vantor record

// A vantor that starts on "\maps\start.mvm", with the races and the first
// base stat given; its stats are not for the player to change.
std::string Vantor(const std::string& races, const std::string& strength) {
    return "Isle" + kSep + "The tale" + kSep + ":\\config\\e.mvc:\\config\\i.mvc:\\config\\s.mvc:\\config\\n.mvc:" +
           "\\maps\\start.mvm" + kSep + races + kSep + "0" + kSep + "10" + kSep + ":" + strength +
           ":5:20:10:1:3:3\xA3:1:1:1:1:1:1:1" + kSep + "2" + kSep + "1" + kSep + "Rowan";
}

class MarkupRoute : public GameFixture, public testing::WithParamInterface<MarkupSource> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        markup_.emplace(scratch_ / "handed");
        for (const char* sheet : {"\\images\\bodies\\defaultbody.bmp", "\\images\\heads\\defaulthead.bmp",
                                  "\\images\\boots\\defaultboots.bmp", "\\images\\gloves\\defaultgloves.bmp",
                                  "\\images\\weapons\\defaultweapon.bmp"})
            WritePicture(sheet);
        WriteMap("\\maps\\start.mvm", SampleMap(12, 10));
        std::filesystem::create_directories(folder_ / "saves");
        main_->EndProgram = [] {};
        main_->show();
    }
    void TearDown() override {
        EXPECT_FALSE(markup_->Hung()) << "the game was held reading the named pipe";
        markup_.reset();
        Welcome::Unload();
        GameFixture::TearDown();
    }
    std::string Markup() const { return markup_->Image(GetParam()); }

    // Chooses the only vantor of the New Game list and presses "(P)lay
    // Game"; `inWindow` runs in the character window's wait, which it must end.
    void PlayGame(std::function<void()> inWindow) {
        main_->mnuMainNew_Click();
        ASSERT_EQ(main_->lstVantors->count(), 1);
        main_->lstVantors->setCurrentRow(0);
        platform::PostToMainThread(std::move(inWindow));
        main_->lblNG_Click(0);
    }

    std::optional<HostileMarkup> markup_;
};

TEST_P(MarkupRoute, TheQuestionOfAGetInputWhenTheMapIsEntered) {
    MapFile map = SampleMap(8, 6);
    map.events = "\xDC" "Ask" "\xA3" "-1;-1" "\xA3" "\xA3" "*" + Markup() + ";:Yes (Index):No (Index)^8";
    WriteMap("\\maps\\ask.mvm", map);
    Enter("\\maps\\ask.mvm");
    ASSERT_TRUE(main_->PromptFrame->isVisible());
    EXPECT_TRUE(ShowsAsText(main_->txtAnswer, Markup()));
}

TEST_P(MarkupRoute, ARaceOfAVantorWhenTheCharacterIsCreated) {
    WriteFile("\\vantors\\isle.mvv", FormatSingleItemFile(Vantor(":" + Markup(), "5")));
    PlayGame([] {
        Welcome::Get().cmdcreate_Click();
        if (Welcome::Existing() && Welcome::Existing()->isVisible()) {
            ADD_FAILURE() << "the character was refused";
            Welcome::Get().cmdCancel_Click();
        }
    });
    ASSERT_TRUE(Game().Flags.GameRunning);
    EXPECT_EQ(Game().Player.PlayerRace.asText(), Markup());
    EXPECT_TRUE(ShowsAsText(main_->lblPStats[1], Markup()));
}

TEST_P(MarkupRoute, ABaseStatOfAVantorWhenTheCharacterWindowOpens) {
    WriteFile("\\vantors\\isle.mvv", FormatSingleItemFile(Vantor(":Elf", Markup())));
    PlayGame([this] {
        Welcome& w = Welcome::Get();
        EXPECT_TRUE(ShowsAsText(w.lblBStats[0], Markup()));
        w.cmdCancel_Click();
    });
    EXPECT_FALSE(Game().Flags.GameRunning);
}

TEST_P(MarkupRoute, ThePlayersNameOfASavedGameWhenItIsLoaded) {
    GameState& g = Game();
    dialogs_->AnswerOpen(platform::FullPathText(folder_ / "maps" / "start.mvm"));
    main_->mnuMainPlayCustom_Click();
    ASSERT_TRUE(g.Flags.GameRunning);
    g.Player.PlayerName = GameValue::Text(Markup());
    GameState saved = g;
    saved.Level.SavedNPCCells = FollowersOfMap(saved.Level);
    WriteFile("\\saves\\handed.mvs", FormatSaveFile(BuildSaveFile(saved)));
    g.Player.PlayerName = GameValue::Text("Tester");
    main_->UpdateStats();

    dialogs_->AnswerOpen(platform::FullPathText(folder_ / "saves" / "handed.mvs"));
    main_->mnuMainLoad_Click();
    ASSERT_EQ(g.Player.PlayerName.asText(), Markup());
    EXPECT_TRUE(ShowsAsText(main_->lblPStats[0], Markup()));
}

INSTANTIATE_TEST_SUITE_P(PictureAndPipe, MarkupRoute, testing::Values(MarkupSource::Picture, MarkupSource::Pipe),
                         [](const testing::TestParamInfo<MarkupSource>& info) {
                             return info.param == MarkupSource::Picture ? "Picture" : "Pipe";
                         });

class EnemyNameRoute : public BattleWindowFixture {};

TEST_F(EnemyNameRoute, AnEnemyNamedAsAHeadingIsNamedInTheBattleAsTyped) {
    WriteEnemies(Enemy(HostileMarkup::kHeading, "Warrior"));
    Game().Battle.EventBattle = true;
    Game().Battle.BattleEnemyList = std::string(HostileMarkup::kHeading) + "-Warrior";
    BattleScreen& w = Start();
    w.show();
    EXPECT_TRUE(ShowsAsText(w.lblmname, HostileMarkup::kHeading));
}

}  // namespace
}  // namespace mv::test
