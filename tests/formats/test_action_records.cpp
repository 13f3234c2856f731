/*
 * Tests the event action records. Each of the nine action kinds is parsed from a "*"-led list and
 * checked for its variant index, byte-exact rebuild, display line and code. Further tests check
 * where fields land in shop, move, prompt and combat actions, and how a list handles empty pieces
 * and unknown codes. Others cover the helpers behind what the editor writes and shows, and the
 * parsing of object steps, prompt answers and shop articles.
 */
#include "formats/action_records.h"

#include <gtest/gtest.h>

namespace mv {
namespace {

// The sword record's fourth field, 20, is its durability; it reappears as the "#20" suffix when
// sold.
const std::string kSwordRecord = "Sword:Iron Sword:5:20/|Strength:0:2/\\images\\weapons\\sword.bmp";
// The literal is split so "\xD6" cannot swallow the following "10" as more hex digits.
const std::string kPotionRecord = "Potion\xD6" "Heals 10 HP\xD6" "10";

struct KindCase {
    std::string action;  // data "^" code
    // index() of the parsed variant; kKinds covers 0 through 8.
    std::size_t kind;    // index in ActionData
    std::string display;
};

// The SFX case appears twice because the display shows the music path when the first flag is
// "True" and door.wav when it is "False". The shop's articles are split by "`" and end in
// "%"-separated flags, name, welcome and picture.
const KindCase kKinds[] = {
    {"&Keys: += :5^1", 0, "&Keys += 5"},
    {"Old Man;Welcome, stranger.^2", 1, "Message(Welcome, stranger.)"},
    {"\\maps\\town.mvm:12:7^3", 2, "Warp(\\maps\\town.mvm (12, 7))"},
    {"`" + kSwordRecord + "#20@1~150~A fine blade`" + kPotionRecord +
         "@3~10~`Fireball:5:2:Dam:10@2~300~%1%0%1%Ye Old Shoppe%Welcome, traveller%\\images\\keeper.bmp^4",
     3, "Shop (Ye Old Shoppe)"},
    {"Player;:Move Up:Disable Player Controls :Wait(500):Look Left;200^5", 4, "Move (Player)"},
    {"Goblin-Warrior;\\events\\lost.mve;Victory Feast, \\events\\won.mve^6", 5, "Combat (Goblin-Warrior)"},
    {"True:\\sfx\\town.mid:False:door.wav^7", 6, "Change SFX (\\sfx\\town.mid)"},
    {"False:\\sfx\\town.mid:True:door.wav^7", 6, "Change SFX (door.wav)"},
    {"Will you help me?;:Yes (Help Quest, \\events\\q.mve):No (Index)^8", 7, "Prompt (Will you help me?)"},
    {"Find the key;Search the cellar.;KeyFound^9", 8, "Journal (Find the key)"},
};

TEST(ActionKinds, EachKindReadsBackToTheSameBytesAndShowsItsLine) {
    for (const KindCase& c : kKinds) {
        // Every action in list text is led by "*", so one action gives a one-element list.
        const ActionList list = ActionList::Parse("*" + c.action);
        ASSERT_EQ(list.actions.size(), 1u) << c.action;
        const auto data = list.actions[0].Read();
        ASSERT_TRUE(data) << c.action;
        EXPECT_EQ(data->index(), c.kind) << c.action;
        // Rebuilding from the data must reproduce the whole action, "^code" included, byte for
        // byte.
        EXPECT_EQ(EventAction::From(*data).text, c.action);
        EXPECT_EQ(list.actions[0].DisplayText(), c.display);
        // The code derived from the variant must agree with the code cut from the text.
        EXPECT_EQ(ActionCode(*data), list.actions[0].Code());
    }
}

TEST(ActionKinds, FieldsLandWhereTheLayoutSays) {
    const ShopAction shop = std::get<ShopAction>(*EventAction::Parse(kKinds[3].action).Read());
    ASSERT_EQ(shop.articles.size(), 3u);
    // The record keeps the "#20" durability suffix; ContentRecord strips it, and "@1" becomes the
    // kind.
    EXPECT_EQ(shop.articles[0].article.record, kSwordRecord + "#20");
    EXPECT_EQ(shop.articles[0].ContentRecord(), kSwordRecord);
    EXPECT_EQ(shop.articles[0].article.kind, "1");
    EXPECT_EQ(shop.articles[0].price, "150");
    EXPECT_EQ(shop.articles[0].comment, "A fine blade");
    // The potion is an item record with no "#" suffix, and its empty comment survives.
    EXPECT_EQ(shop.articles[1].article.record, kPotionRecord);
    EXPECT_EQ(shop.articles[1].comment, "");
    EXPECT_EQ(shop.canRepair, "1");
    EXPECT_EQ(shop.canSell, "0");
    EXPECT_EQ(shop.picture, "\\images\\keeper.bmp");

    const ObjectManipAction move = std::get<ObjectManipAction>(*EventAction::Parse(kKinds[4].action).Read());
    ASSERT_EQ(move.steps.size(), 4u);
    // The trailing space is kept, matching the 24-character step name checked below.
    EXPECT_EQ(move.steps[1].text, "Disable Player Controls ");
    EXPECT_EQ(move.delay, "200");

    const GetInputAction prompt = std::get<GetInputAction>(*EventAction::Parse(kKinds[8].action).Read());
    ASSERT_EQ(prompt.answers.size(), 2u);
    EXPECT_EQ(prompt.answers[0], (PromptAnswer{"Yes", "Help Quest, \\events\\q.mve"}));
    // "No (Index)" is the answer shape that stores an index.
    EXPECT_TRUE(prompt.answers[1].StoresIndex());

    const CombatAction combat = std::get<CombatAction>(*EventAction::Parse(kKinds[5].action).Read());
    // Everything after the second ";" is the victory events, commas included.
    EXPECT_EQ(combat.victoryEvents, "Victory Feast, \\events\\won.mve");
}

TEST(ActionList, KeepsOrderSkipsEmptyPiecesAndCountsUnknownCodes) {
    // "**" holds an empty piece that is dropped, and "^0" is an unknown code: the piece is kept,
    // but it has no data and no display, and its code is still "0".
    const std::string text = "*&A: = :1^1**Odd data^0*Hi;There^2";
    const ActionList list = ActionList::Parse(text);
    ASSERT_EQ(list.actions.size(), 3u);
    EXPECT_FALSE(list.actions[1].Read());
    EXPECT_FALSE(list.actions[1].DisplayText());
    EXPECT_EQ(list.actions[1].Code(), "0");
    EXPECT_EQ(list.Build(), "*&A: = :1^1*Odd data^0*Hi;There^2");
    EXPECT_TRUE(ActionList::Parse("").actions.empty());
    EXPECT_EQ(ActionList{}.Build(), "");
    // Data holding "^" cuts the code: the piece after the first "^" is the code.
    EXPECT_EQ(EventAction::Parse("a^b^2").Code(), "b");
    // Without any "^" the code is empty.
    EXPECT_EQ(EventAction::Parse("no code").Code(), "");
}

TEST(ActionEdges, WhatTheEditorWritesAndShows) {
    const WarpAction warp = WarpAction::FromEditor("\\maps\\cave.mvm", "", "");
    // Empty coordinates are written as 0.
    EXPECT_EQ(warp.Build(), "\\maps\\cave.mvm:0:0");
    EXPECT_EQ(warp.DisplayText(), "Warp(\\maps\\cave.mvm (0, 0))");
    // An empty map stays empty, and "SL" coordinates are kept as written.
    EXPECT_EQ(WarpAction::FromEditor("", "SL", "SL").Build(), ":SL:SL");

    // An empty shop name is replaced by the default name.
    EXPECT_EQ(ShopAction::NameToWrite(""), "Ye Old Shoppe");
    EXPECT_EQ(ShopAction::NameToWrite("Forge"), "Forge");

    const std::string twenty = "12345678901234567890";
    // Displays cut at 20 characters. A message adds "..." at 21, while prompt and journal lines
    // are cut with no "...".
    EXPECT_EQ((MessageAction{"", twenty}).DisplayText(), "Message(" + twenty + ")");
    EXPECT_EQ((MessageAction{"", twenty + "X"}).DisplayText(), "Message(" + twenty + "...)");
    EXPECT_EQ((GetInputAction{twenty + "more", {}}).DisplayText(), "Prompt (" + twenty + ")");
    EXPECT_EQ((JournalEntry{twenty + "more", "", ""}).DisplayText(), "Journal (" + twenty + ")");

    // Kept empty fields: no steps, no answers, an all-empty journal entry.
    for (const std::string action : {"Player;;200^5", "Anything?;^8", ";;^9", ";^2"}) {
        const auto data = EventAction::Parse(action).Read();
        ASSERT_TRUE(data);
        EXPECT_EQ(EventAction::From(*data).text, action);
    }

    // A message's text keeps its own ";": only the first one ends the speaker.
    const MessageAction whole = std::get<MessageAction>(*EventAction::Parse("Guard;Halt; who goes there?^2").Read());
    EXPECT_EQ(whole.source, "Guard");
    EXPECT_EQ(whole.text, "Halt; who goes there?");
    EXPECT_EQ(EventAction::From(whole).text, "Guard;Halt; who goes there?^2");

    // Leading zeros are dropped from the delay.
    EXPECT_EQ(ObjectManipAction::DelayToWrite("0200"), "200");
    // Each field is trimmed at both ends; inner spaces such as in "a, b" are kept.
    EXPECT_EQ(CombatAction::ForNewAction("Orc-Brute", "  Lost ", " a, b ").Build(), "Orc-Brute;Lost;a, b");
    // FlagValue gives 0 for "x" while FlagEnables is true for it; only "0" disables.
    EXPECT_EQ(ShopAction::FlagValue("1"), 1);
    EXPECT_EQ(ShopAction::FlagValue("x"), 0);
    EXPECT_FALSE(ShopAction::FlagEnables("0"));
    EXPECT_TRUE(ShopAction::FlagEnables("x"));
}

TEST(ActionParts, ObjectStepNameAndArgument) {
    const struct {
        const char* text;
        const char* name;
        const char* argument;
    } cases[] = {
        {"Move Up", "Move Up", ""},
        {"Wait(500)", "Wait", "500"},
        {"Change Image(\\images\\npcs\\guard(2).bmp)", "Change Image", "\\images\\npcs\\guard(2).bmp"},
        {"Wait(500)(600", "Wait", "500"},
        {"Change Sprite(3", "Change Sprite", "3"},
        {"Change Animation Column()", "Change Animation Column", ""},
    };
    // The cases fit this rule: the name runs up to the first "(", and the argument runs to the
    // last ")", or to the end when there is none.
    for (const auto& c : cases) {
        const ObjectStep step = ObjectStep::Parse(c.text);
        EXPECT_EQ(step.Name(), c.name) << c.text;
        EXPECT_EQ(step.Argument(), c.argument) << c.text;
    }
    // WithArgument wraps the argument in parentheses straight after the name.
    EXPECT_EQ(ObjectStep::WithArgument("Wait", "500").text, "Wait(500)");
    EXPECT_EQ(kObjectStepNames[12].text, "Disable Player Controls ");
    EXPECT_EQ(kObjectStepNames[12].text.size(), 24u);
}

TEST(ActionParts, PromptAnswerShapes) {
    const struct {
        const char* text;
        PromptAnswer answer;
    } cases[] = {
        {"Yes (Help Quest)", {"Yes", "Help Quest"}},
        {"No (Index)", {"No", "Index"}},
        {"Ok ()", {"Ok", ""}},
        {" (\\events\\a.mve)", {"", "\\events\\a.mve"}},
        {"Plain", {"Plain", ""}},       // no " (": nothing refers
        {"a (b (c)", {"a", "b"}},       // references stop at the next " ("
        {"Huh) (x)", {"Huh)", "x"}},
    };
    // The answer is split at " (": the name comes before it, and the reference stops at the next "
    // (" or ")".
    for (const auto& c : cases) EXPECT_EQ(PromptAnswer::Parse(c.text), c.answer) << c.text;
    EXPECT_EQ((PromptAnswer{"Yes", "A, B"}).Build(), "Yes (A, B)");
}

TEST(ActionParts, ShopArticlesAsTheEditorWritesThem) {
    const ShopArticle sword = ShopArticle::ForEquipment(kSwordRecord, "12.7", "Sharp");
    // Prices are whole numbers. The cases fit rounding down: 12.7 gives 12, -1.5 gives -2, and
    // non-numeric text gives 0. Equipment gets "#" plus its durability and "@1", items "@3",
    // skills "@2".
    EXPECT_EQ(sword.Build(), kSwordRecord + "#20@1~12~Sharp");
    EXPECT_EQ(ShopArticle::ForItem(kPotionRecord, "-1.5", "").Build(), kPotionRecord + "@3~-2~");
    EXPECT_EQ(ShopArticle::ForSkill("Heal:3:1:HP:20", "abc", "").Build(), "Heal:3:1:HP:20@2~0~");
    // A record with no fourth field has no durability, so the result is empty.
    EXPECT_EQ(ShopArticle::EquipDurability("Shield:Buckler"), "");
}

}  // namespace
}  // namespace mv
