// A line is chosen by the player, on a real desktop where the window manager
// activates the windows and hands the focus to their lists: the Help window
// shown empty, its topic chosen by a click and by an arrow; the battle's
// Skills frame at its first opening; the shop's quote for the line clicked
// again.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "state/game_state.h"
#include "state/help_topics.h"
#include "state/help_window.h"
#include "tests/desktop/desktop_fixture.h"

namespace mv::test {
namespace {

using ChosenLinesTest = DesktopFixture;

// Clicks the middle of a line of the list through the X server.
bool ClickLineOnDesktop(QAbstractItemView* list, int row) {
    const QModelIndex line = list->model()->index(row, 0);
    list->scrollTo(line);
    const QPoint at = list->viewport()->mapToGlobal(list->visualRect(line).center());
    return Xdo("mousemove " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " click 1");
}

TEST_F(ChosenLinesTest, HelpIsEmptyUntilATopicIsChosenByAClickOrAnArrow) {
    Help& help = Help::Get();
    help.show();
    ASSERT_TRUE(Activate(&help));
    ASSERT_TRUE(WaitFor([&] { return QApplication::focusWidget() == help.lstTopics; }));
    EXPECT_EQ(help.ShownText(), "");

    ASSERT_TRUE(ClickLineOnDesktop(help.lstTopics, 3));
    EXPECT_TRUE(WaitFor([&] { return help.ShownText() == HelpTopics()[3].text; }));
    ASSERT_TRUE(PressKeys("Down"));
    EXPECT_TRUE(WaitFor([&] { return help.ShownText() == HelpTopics()[4].text; }));
    help.mnuClose_Click();
    ASSERT_TRUE(Activate(main_.get()));
}

TEST_F(ChosenLinesTest, TheSkillsFrameFirstOpensWithNoSkillAndNoFigures) {
    GameState& g = Game();
    g.Player.PlayerSkills = "/Mend:3:1:HP:3/Fire Bolt:2:1:Dam:4";
    g.Player.PlayerSpellpower = GameValue::Number(2);
    g.Player.PlayerSP = GameValue::Number(9);
    g.Player.PlayerMaxSP = GameValue::Number(12);
    BattleScreen& b = StartBattle(false);
    ASSERT_TRUE(SettlesActive(&b));

    ASSERT_TRUE(PressKeys("s"));
    ASSERT_TRUE(WaitFor([&] { return b.magicframe->isVisible() && QApplication::focusWidget() == b.cbospell; }));
    EXPECT_EQ(b.cbospell->currentText(), QString());
    EXPECT_EQ(b.lblyourmp->text(), QString());
    EXPECT_EQ(b.lblInfo->text(), QString());
    ASSERT_TRUE(PressKeys("Down"));
    EXPECT_TRUE(WaitFor([&] { return b.cbospell->currentText() == QStringLiteral("Mend-HP"); }));
    EXPECT_EQ(b.lblInfo->text(), QStringLiteral("6"));
    EXPECT_EQ(b.lblyourmp->text(), QStringLiteral("9/12"));
    ASSERT_TRUE(PressKeys("c"));
    EXPECT_TRUE(WaitFor([&] { return b.magicframe->isHidden(); }));
}

TEST_F(ChosenLinesTest, TheShopQuotesTheLineClickedAgain) {
    GameState& g = Game();
    g.Player.PlayerName = GameValue::Text("Ana");
    g.Player.PlayerGold = GameValue::Number(100);
    g.Flags.GameRunning = true;
    const std::string stock = "`Sword:Iron Sword:5:20//#20@1~150~`Potion\xD6" "1\xD6\xD6\xD6" "1\xD6" "1@3~20~";
    ASSERT_TRUE(main_->OpenShop(stock + "%1%1%1%Bob's Wares%Welcome!%"));
    ASSERT_TRUE(PressKeys("d"));
    ASSERT_TRUE(WaitFor([&] { return main_->opframe->isVisible(); }));
    auto comment = [&] { return main_->txtcomment->toPlainText(); };

    ASSERT_TRUE(ClickLineOnDesktop(main_->lstbusiness[0], 0));
    ASSERT_TRUE(WaitFor([&] { return comment() == QStringLiteral("I can sell you the Iron Sword for only $150"); }));
    ASSERT_TRUE(PressKeys("b"));
    ASSERT_TRUE(WaitFor([&] { return comment() == QStringLiteral("You need $50 more gold!"); }));
    ASSERT_TRUE(ClickLineOnDesktop(main_->lstbusiness[0], 0));
    EXPECT_TRUE(WaitFor([&] { return comment() == QStringLiteral("I can sell you the Iron Sword for only $150"); }));
    ASSERT_TRUE(PressKeys("c"));
    EXPECT_TRUE(WaitFor([&] { return main_->opframe->isHidden(); }));
}

}  // namespace
}  // namespace mv::test
