// The event editor's texts that the event's records cannot hold: each is
// refused with its notice and nothing is added, and a text they can hold is
// written and shown back whole.
#include <gtest/gtest.h>

#include "creators/content_lists.h"
#include "editor/events/shop_rules.h"
#include "formats/action_records.h"
#include "tests/editor/events/event_creator_fixture.h"
#include "tests/support/typing.h"

namespace mv::test {
namespace {

using platform::DialogAnswer;

// Tests here overwrite the shared content lists (ItemList, EnemyList), so each test copies them
// after the base setup and writes the copy back before the base teardown.
class EventUnfitTexts : public EventCreatorFixture {
protected:
    void SetUp() override {
        EventCreatorFixture::SetUp();
        held_ = Content();
    }
    void TearDown() override {
        Content() = held_;
        EventCreatorFixture::TearDown();
    }
    // Text of the most recently shown dialog, or an empty string when none was shown, so a test
    // that expected a notice fails on the comparison and does not index an empty list.
    std::string LastMessage() const { return dialogs_->shown().empty() ? "" : dialogs_->shown().back().text; }

    ContentLists held_;
};

TEST_F(EventUnfitTexts, AShopArticleIsAddedWholeOrRefused) {
    struct Case {
        const char* name;
        bool refused;
    };
    // Only the first name is expected to fit; each of the others holds one character the article
    // record refuses.
    const Case cases[] = {{"Tonic #2", false}, {"Salt*Rock", true}, {"Rope`s", true}, {"Gem~1", true},
                          {"Ore%", true},      {"x@y", true},       {"Ra\xA3t", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A one-item list whose record carries the case's name in its first field, so the article
        // picked below is exactly that name.
        Content().ItemList = std::string("\xD7") + c.name + "\xD6" "1\xD6\xD6\\e.mve\xD6" "1\xD6" "1";
        EventCreator& ec = OpenEvents();
        ec.cmdcreate_Click();
        ec.cmdaddevent_Click();
        ec.cmdactions_Click(1);  // "Shop"
        ec.cmdshop_Click(0);     // "Add"
        ec.optarticle[1]->click();
        ClickLine(ec.addarticlelist, 0);
        ec.txtprice->setText(QStringLiteral("5"));
        // The answer is queued before OK because the refusal notice is shown during the click and
        // needs a reply waiting.
        if (c.refused) dialogs_->AnswerMessage(DialogAnswer::Ok);
        ec.cmdshop_Click(5);  // "OK"
        if (c.refused) {
            EXPECT_EQ(LastMessage(), kArticleRefusedText);
            EXPECT_EQ(ec.articlelist->count(), 0);
            EXPECT_TRUE(ec.edit.ShopArticles.empty());
            EXPECT_TRUE(ec.addarticleframe->isVisible());
        } else {
            ASSERT_EQ(ec.articlelist->count(), 1);
            EXPECT_EQ(B(ec.articlelist->item(0)->text()), std::string(c.name) + " $(5)");
            // Written back whole means the parsed article's record equals the item's record
            // without its leading byte.
            const ShopAction shop = ShopAction::Parse(ec.edit.ShopArticles + "%");
            ASSERT_EQ(shop.articles.size(), 1u);
            EXPECT_EQ(shop.articles[0].ContentRecord(), Content().ItemList.substr(1));
        }
        // Deleting the window makes the next case's OpenEvents build a fresh editor with an empty
        // article list.
        delete EventCreator::Existing();
    }
}

TEST_F(EventUnfitTexts, ACombatEnemyTheActionCannotHoldIsRefused) {
    // The first enemy's name holds ";" and the second's holds "^"; the third holds neither and
    // must be accepted.
    Content().EnemyList = "\\Orc;Chief:Warrior:10,,\\Imp^Lord:Mage:5,,\\Goblin:Warrior:1,,";
    EventCreator& ec = OpenEvents();
    ec.cmdcreate_Click();
    for (const auto& [row, notice] : {std::pair{0, "The Enemy List box cannot hold the character \";\"!"},
                                      std::pair{1, "The Enemy List box cannot hold the character \"^\"!"}}) {
        ec.cmdaddevent_Click();
        ec.cmdactions_Click(6);  // "Combat"
        ec.lstEnemies->setCurrentRow(row);
        dialogs_->AnswerMessage(DialogAnswer::Ok);
        ec.cmdCombat_Click(2);  // "Done"
        EXPECT_EQ(LastMessage(), notice);
        EXPECT_EQ(ec.lstevents->count(), 0);
        // Cancel leaves the combat form, so the next round starts again from Add Event with
        // nothing added.
        ec.cmdCombat_Click(3);  // "Cancel"
    }
    ec.cmdaddevent_Click();
    ec.cmdactions_Click(6);
    ec.lstEnemies->setCurrentRow(2);
    // No answer is queued here, since Goblin raises no notice.
    ec.cmdCombat_Click(2);
    ASSERT_EQ(ec.lstevents->count(), 1);
    EXPECT_EQ(B(ec.lstevents->item(0)->text()), "Combat (Goblin-Warrior)");
}

TEST_F(EventUnfitTexts, AVariableTheGameCannotReadBackIsRefused) {
    EventCreator& ec = OpenEvents();
    ec.cmdcreate_Click();
    // Each pair puts "|" or "=" in the name or the value.
    for (const auto& [name, value] : {std::pair{"&Motto", "Live|Laugh"}, std::pair{"&Odd|Name", "1"},
                                      std::pair{"&Sum", "a=b"}}) {
        SCOPED_TRACE(name);
        ec.cmdaddevent_Click();
        ec.cmdactions_Click(0);  // "Change Variable"
        ec.txtvarname->setText(Q(name));
        ec.varops[2]->setChecked(true);
        ec.txtvarvalue->setText(Q(value));
        dialogs_->AnswerMessage(DialogAnswer::Ok);
        ec.cmdokvar_Click();
        // Only part of the notice is matched, as it also names the text.
        EXPECT_NE(LastMessage().find("cannot be stored in this text"), std::string::npos) << LastMessage();
        EXPECT_EQ(ec.lstevents->count(), 0);
        ec.cmdcancelactions_Click();
    }
}

}  // namespace
}  // namespace mv::test
