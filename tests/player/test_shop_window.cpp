// The shop and equipment commands in the game window: opening a shop from
// its action data, trading through the two frames and the keys, leaving it
// to resume the waiting action run; equipping and the Un-Equip Area.
#include <gtest/gtest.h>

#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "platform/system/stored_path.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/selected_line.h"
#include "state/game_state.h"
#include "state/new_character.h"
#include "state/popup_box.h"
#include "state/textures.h"
#include "tests/state/game_fixture.h"
#include "tests/support/typing.h"

namespace mv::test {
namespace {

// Two articles, each led by a backtick: an Iron Sword priced $150 and a Potion priced $20. The
// price between the "~" marks is what a Buy takes from the gold and what the shop line shows as
// "$(...)".
const std::string kStock = "`Sword:Iron Sword:5:20//#20@1~150~`Potion\xD6" "1\xD6\xD6\xD6" "1\xD6" "1@3~20~";

// Every test starts from a running game whose player wears the default equipment and holds $100,
// with the main window shown. The helpers build shop action data, read list rows, click lines and
// read the keeper's comment.
class ShopWindowTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        PlayerState& p = Game().Player;
        PutOnDefaultEquipment(p);
        p.PlayerName = GameValue::Text("Ana");
        p.PlayerGold = GameValue::Number(100);
        p.PlayerLevel = GameValue::Number(0);  // no combat mastery: quotes are half the value
        Game().Flags.GameRunning = true;
        main_->show();  // the panel is refreshed only while the window is shown
    }

    // Builds the action data OpenShop reads: the stock, then "%"-joined flags, the shop's name,
    // the greeting and a keeper picture. The three flags switch Buy, Sell and Repair in that
    // order: "0%1%0" leaves only Sell enabled, as the greeting test checks.
    static std::string Shop(const std::string& flags, const std::string& picture = "") {
        return kStock + "%" + flags + "%Bob's Wares%Welcome, traveller!%" + picture;
    }
    // Reads every row in order, so a comparison also catches duplicate lines and their order.
    static std::vector<std::string> Lines(const QListWidget* list) {
        std::vector<std::string> out;
        for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
        return out;
    }
    // List 0 holds the shop's goods and list 1 the player's own. With duplicate lines the first
    // match is clicked. The ASSERT ends only this helper, so a missing line fails the test but the
    // caller goes on.
    void Select(int list, const std::string& line) {
        QListWidget* l = main_->lstbusiness[static_cast<std::size_t>(list)];
        const auto found = l->findItems(QString::fromStdString(line), Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << line;
        ClickLine(l, l->row(found[0]));
    }
    // The keeper's quote or answer, which each trading step rewrites.
    std::string Comment() const { return main_->txtcomment->toPlainText().toStdString(); }
    static double Gold() { return Game().Player.PlayerGold.asNumber(); }
    // Clicks the notice's close button and moves the virtual clock on by one step. The tests that
    // check the flags freed by the notice call this before reading them.
    static void CloseNotice() {
        PopupBox::Get().cmdclosepopup->click();
        platform::AdvanceVirtualClock(1);
    }
};

// The caption a button shows: Qt drops a single "&" (the shortcut's mark)
// and shows "&&" as one "&".
QString CaptionAsShown(const QString& text) {
    // Walks the raw text once, copying each character and skipping a lone "&". "Bed && Breakfast"
    // gives "Bed & Breakfast", and "&Arms" gives "Arms".
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A "&" in the last place ends the walk without being copied: "Ends&" shows as "Ends". The
        // name test therefore passes only if the window stores "Ends&&".
        if (text[i] == QLatin1Char('&') && ++i == text.size()) break;
        shown += text[i];
    }
    return shown;
}

TEST_F(ShopWindowTest, TheShopsNameIsShownAsTyped) {
    // Each name puts "&" in a different place: between words, doubled, leading and trailing.
    for (const std::string name : {"Smith & Sons", "Bed && Breakfast", "&Arms", "Ends&"}) {
        SCOPED_TRACE(name);
        // The flags stay in the first three fields after the stock, the name is fourth and the
        // picture is left empty.
        ASSERT_TRUE(main_->OpenShop(kStock + "%0%1%0%" + name + "%Hello%"));
        const QPushButton* shopName = main_->lblshop[4];
        EXPECT_EQ(CaptionAsShown(shopName->text()).toStdString(), name);
        // An escaped "&" must not turn into a keyboard shortcut on the button.
        EXPECT_TRUE(shopName->shortcut().isEmpty());
        // Leave command 3 closes this shop before the next name opens one.
        main_->lblshop_Click(3);
    }
}

TEST_F(ShopWindowTest, TheShopActionOpensTheGreetingAndMakesTheRunWait) {
    // Set beforehand, so the check at the end proves that opening the shop cleared it.
    Game().Message.finact = true;
    ASSERT_TRUE(main_->OpenShop(Shop("0%1%0")));
    EXPECT_FALSE(main_->ShopFrame->isHidden());
    EXPECT_TRUE(main_->opframe->isHidden());
    EXPECT_EQ(main_->lblshop[4]->text().toStdString(), "Bob's Wares");
    EXPECT_EQ(main_->txtshopmessage->toPlainText().toStdString(), "Welcome, traveller!");
    EXPECT_EQ(Game().Message.ShopStock, kStock);
    EXPECT_FALSE(main_->lblshop[1]->isEnabled());  // (B)uy
    EXPECT_TRUE(main_->lblshop[2]->isEnabled());   // (S)ell
    EXPECT_FALSE(main_->lblshop[5]->isEnabled());  // (R)epair
    // While the shop is open the run of actions is held: the map counts as unloaded, an event is
    // in use and the run is no longer finished.
    EXPECT_TRUE(Game().Flags.unloaded());
    EXPECT_TRUE(Game().Message.eventinuse);
    EXPECT_FALSE(Game().Message.finact);

    main_->lblshop_Click(0);  // (D)o Business
    EXPECT_TRUE(main_->ShopFrame->isHidden());
    EXPECT_FALSE(main_->opframe->isHidden());
    // A shop line is name-type followed by "$(price)". The potion has no type part.
    EXPECT_EQ(Lines(main_->lstbusiness[0]), (std::vector<std::string>{"Iron Sword-Sword $(150)", "Potion $(20)"}));

    // A line that is current without being selected (as focus leaves the
    // first line) is still quoted when it is clicked.
    QListWidget* goods = main_->lstbusiness[0];
    // Makes row 1 current without selecting it. The comment stays empty until a real click quotes
    // the line.
    goods->selectionModel()->setCurrentIndex(goods->model()->index(1, 0), QItemSelectionModel::NoUpdate);
    EXPECT_EQ(Comment(), "");
    // Buying is disabled in this shop: the quoted good is not bought.
    Select(0, "Potion $(20)");
    EXPECT_EQ(Comment(), "I can sell you the Potion for only $20");
    // The quote exists, but the disabled Buy command neither spends gold nor adds the potion to
    // the items.
    main_->lblshop_Click(1);
    EXPECT_EQ(Gold(), 100);
    EXPECT_EQ(Game().Player.PlayerItems, "");
}

TEST_F(ShopWindowTest, AMissingKeeperPictureGivesTheShopErrorAndNoShop) {
    Game().Message.finact = true;
    // All three flags are on, and the picture path carries spaces at both ends. The error text
    // below shows the path trimmed and joined to the program folder.
    EXPECT_FALSE(main_->OpenShop(Shop("1%1%1", " \\images\\keeper.bmp ")));
    EXPECT_TRUE(PopupBox::IsOpen());
    EXPECT_EQ(PopupBox::Get().caption(), "Shop Error");
    EXPECT_EQ(PopupBox::Get().text(),
              "The file: " + platform::ProgramFolderText() + "\\images\\keeper.bmp is missing or misplaced!");
    EXPECT_TRUE(main_->ShopFrame->isHidden());
    // A failed open changes nothing in the run: no event is in use, and the run stays finished.
    EXPECT_FALSE(Game().Message.eventinuse);
    EXPECT_TRUE(Game().Message.finact);

    // Once the picture exists the same data opens the shop, and both keeper boxes show the 40 by
    // 50 picture.
    WritePicture("\\images\\keeper.bmp", 40, 50);
    EXPECT_TRUE(main_->OpenShop(Shop("1%1%1", "\\images\\keeper.bmp")));
    EXPECT_EQ(main_->picstoreguy->picture().width(), 40);
    EXPECT_EQ(main_->picstoreguy1->picture().height(), 50);
}

TEST_F(ShopWindowTest, BuyingSellingAndRepairingThroughTheTradingFrame) {
    Game().Player.PlayerEquipment = "*Sword:Old Sword:5:10//#20^1";
    ASSERT_TRUE(main_->OpenShop(Shop("1%1%1")));
    main_->lblshop_Click(0);
    // A carried piece is listed as name-type followed by its current and maximum durability.
    EXPECT_EQ(Lines(main_->lstbusiness[1]), std::vector<std::string>{"Old Sword-Sword (10/20)"});

    Select(0, "Iron Sword-Sword $(150)");
    main_->lblshop_Click(1);
    // $150 against $100 in hand: the $50 gap is named and no gold moves.
    EXPECT_EQ(Comment(), "You need $50 more gold!");
    EXPECT_EQ(Gold(), 100);

    // With $400 two buys cost $300 and leave $100. A successful buy clears the comment.
    Game().Player.PlayerGold = GameValue::Number(400);
    main_->lblshop_Click(1);
    main_->lblshop_Click(1);  // the quote stays: the same good again
    EXPECT_EQ(Gold(), 100);
    EXPECT_EQ(Comment(), "");
    EXPECT_EQ(Lines(main_->lstbusiness[1]), (std::vector<std::string>{"Old Sword-Sword (10/20)",
                                                                      "Iron Sword-Sword (20/20)",
                                                                      "Iron Sword-Sword (20/20)"}));

    platform::ScriptRandom({0.9, 0.2});
    Select(1, "Old Sword-Sword (10/20)");
    // A power-5 sword at 10/20 is worth 550. At level 0 the keeper offers half, 275, and repair
    // costs 50.
    EXPECT_EQ(Comment(), "I will pay $275 for the Old Sword\nRepairs for the Old Sword will cost you $50");
    // Repair takes the quoted 50 from $100 and brings durability back to its maximum of 20.
    main_->lblshop_Click(5);  // (R)epair
    EXPECT_EQ(Gold(), 50);
    EXPECT_EQ(Lines(main_->lstbusiness[1])[0], "Old Sword-Sword (20/20)");

    platform::ScriptRandom({0.1});
    Select(1, "Iron Sword-Sword (20/20)");
    EXPECT_EQ(Comment(), "The Iron Sword is worth roughly $150 to me");  // worth 300, sold here for 150
    main_->lblshop_Click(2);  // (S)ell: the first of the two
    EXPECT_EQ(Gold(), 50 + 150);
    // Only the first of the two Iron Swords leaves the list. The repaired Old Sword and the other
    // Iron Sword keep their order.
    EXPECT_EQ(Game().Player.PlayerEquipment, "*Sword:Old Sword:5:20//#20^1*Sword:Iron Sword:5:20//#20^1");
    // After a sale no line stays selected, so the next trade needs a new click and a new quote.
    EXPECT_FALSE(main_->lstbusiness[1]->currentItem() && main_->lstbusiness[1]->currentItem()->isSelected());
    platform::ClearRandomScript();
}

// The quote is of the line clicked, also of the line that was already
// selected; the lists filled anew quote nothing.
TEST_F(ShopWindowTest, AClickOnTheSelectedLineQuotesItAndARefillQuotesNothing) {
    Game().Player.PlayerEquipment = "*Sword:Old Sword:5:10//#20^1";
    ASSERT_TRUE(main_->OpenShop(Shop("1%1%1")));
    main_->lblshop_Click(0);
    Select(0, "Iron Sword-Sword $(150)");
    main_->lblshop_Click(1);
    EXPECT_EQ(Comment(), "You need $50 more gold!");
    // Clicking the line that is already selected quotes it again over the "need more gold" answer.
    Select(0, "Iron Sword-Sword $(150)");
    EXPECT_EQ(Comment(), "I can sell you the Iron Sword for only $150");

    // A shop good, an own good, the same shop good again.
    platform::ScriptRandom({0.9, 0.2});
    Select(1, "Old Sword-Sword (10/20)");
    EXPECT_EQ(Comment(), "I will pay $275 for the Old Sword\nRepairs for the Old Sword will cost you $50");
    Select(0, "Iron Sword-Sword $(150)");
    EXPECT_EQ(Comment(), "I can sell you the Iron Sword for only $150");
    platform::ClearRandomScript();

    // A refill of both lists keeps whatever comment is showing and leaves the shop list with no
    // selected row.
    main_->txtcomment->setPlainText(QStringLiteral("Anything else?"));
    main_->RedrawShop();
    EXPECT_EQ(Comment(), "Anything else?");
    EXPECT_EQ(platform::SelectedRow(main_->lstbusiness[0]), -1);
}

TEST_F(ShopWindowTest, LeavingResumesTheWaitingActionsOnce) {
    // Command 3 leaves from the greeting, and command 6 leaves from the trading frame, which is
    // opened first.
    for (int leaveIndex : {3, 6}) {
        SCOPED_TRACE(leaveIndex);
        Game().Player.JournalText.clear();
        Game().Message.eventinuse = false;
        ASSERT_TRUE(main_->OpenShop(Shop("1%1%1")));
        // Stored after the open, as the actions still waiting to run. Leaving must run them once,
        // which writes the Note to the journal.
        Game().Message.leftoveractions = "*Note;Met Bob;^9";
        if (leaveIndex == 6) main_->lblshop_Click(0);

        main_->lblshop_Click(leaveIndex);
        EXPECT_TRUE(main_->ShopFrame->isHidden());
        EXPECT_TRUE(main_->opframe->isHidden());
        // Leaving frees the map and the event, so the run can go on.
        EXPECT_FALSE(Game().Flags.unloaded());
        EXPECT_FALSE(Game().Message.eventinuse);
        EXPECT_EQ(Game().Player.JournalText, "\xA3Note;Met Bob;");

        // With the shop closed, its leave commands do nothing more.
        Game().Message.eventinuse = true;
        main_->lblshop_Click(3);
        main_->lblshop_Click(6);
        EXPECT_EQ(Game().Player.JournalText, "\xA3Note;Met Bob;");
        EXPECT_TRUE(Game().Message.eventinuse);
    }
}

TEST_F(ShopWindowTest, TheKeysRunOnlyTheEnabledCommands) {
    main_->show();
    // Sell is switched off while Buy and Repair stay on.
    ASSERT_TRUE(main_->OpenShop(Shop("1%0%1")));
    // The D key does what Do Business does and opens the trading frame.
    main_->Form_KeyDown('D', 0);
    ASSERT_FALSE(main_->opframe->isHidden());
    Game().Player.PlayerEquipment = "*Sword:Old Sword:5:10//#20^1";
    // The equipment is set after the frame opened, so a redraw is needed to put the Old Sword in
    // the own list.
    main_->RedrawShop();
    // One draw for each sentence of the Old Sword's quote on the click below.
    platform::ScriptRandom({0.1, 0.1});
    Select(1, "Old Sword-Sword (10/20)");
    main_->Form_KeyDown('S', 0);  // selling is disabled here
    EXPECT_EQ(Game().Player.PlayerEquipment, "*Sword:Old Sword:5:10//#20^1");
    EXPECT_EQ(Gold(), 100);

    Select(0, "Potion $(20)");
    main_->Form_KeyDown('B', 0);
    // B buys the quoted Potion: $100 less $20.
    EXPECT_EQ(Gold(), 80);
    // C hides the trading frame.
    main_->Form_KeyDown('C', 0);
    EXPECT_TRUE(main_->opframe->isHidden());
    platform::ClearRandomScript();
}

// A quote or a selection made in one visit trades nothing in the next.
TEST_F(ShopWindowTest, AQuoteAndASelectionStayInTheirVisit) {
    // The Old Sword is quoted and the Potion selected, then command 6 leaves before any trade.
    Game().Player.PlayerEquipment = "*Sword:Old Sword:5:10//#20^1";
    ASSERT_TRUE(main_->OpenShop(Shop("1%1%1")));
    main_->lblshop_Click(0);
    platform::ScriptRandom({0.1, 0.1});
    Select(1, "Old Sword-Sword (10/20)");
    Select(0, "Potion $(20)");
    main_->lblshop_Click(6);
    platform::ClearRandomScript();

    ASSERT_TRUE(main_->OpenShop(Shop("1%1%1")));
    main_->lblshop_Click(0);
    // The new visit starts with no comment, and with no quote to act on.
    EXPECT_EQ(Comment(), "");
    main_->lblshop_Click(2);  // (S)ell
    main_->lblshop_Click(5);  // (R)epair
    main_->lblshop_Click(1);  // (B)uy
    // Sell, Repair and Buy all find nothing to act on: gold, equipment and items are unchanged.
    EXPECT_EQ(Gold(), 100);
    EXPECT_EQ(Game().Player.PlayerEquipment, "*Sword:Old Sword:5:10//#20^1");
    EXPECT_EQ(Game().Player.PlayerItems, "");
}

// Adds the default piece sheets and one long-sword sheet as files, and opens the inventory frame
// with its blocker set, as the equipment commands need.
class EquipWindowTest : public ShopWindowTest {
protected:
    void SetUp() override {
        ShopWindowTest::SetUp();
        for (const char* sheet : {"\\images\\weapons\\defaultweapon.bmp", "\\images\\bodies\\defaultbody.bmp",
                                  "\\images\\heads\\defaulthead.bmp", "\\images\\boots\\defaultboots.bmp",
                                  "\\images\\gloves\\defaultgloves.bmp", "\\images\\weapons\\long.bmp"})
            WritePicture(sheet);
        main_->inventoryframe->show();
        Game().Flags.Block.Open(Blocker::Inventory);
    }
    void SelectCarried(const std::string& line) {
        // Refreshes the inventory list from the equipment string before the line is looked up, so
        // a record set just before is listed.
        main_->UpdateStats();
        const auto found = main_->inventorylistbox->findItems(QString::fromStdString(line), Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << line;
        ClickLine(main_->inventorylistbox, main_->inventorylistbox->row(found[0]));
    }
};

TEST_F(EquipWindowTest, DetailsThenEquipPutsThePieceOnWithItsSheet) {
    // A power-8 piece with a Might bonus and its own sheet. It is carried at 40 of a maximum of
    // 50.
    Game().Player.PlayerEquipment = "*Sword:Long Sword:8:40/|Might:0:2/\\images\\weapons\\long.bmp#50^1";
    SelectCarried("Long Sword-Sword (40/50)");
    EXPECT_EQ(main_->lblinventory[1]->text().toStdString(), "8");
    EXPECT_EQ(main_->lblinventory[3]->text().toStdString(), "Not Any");
    EXPECT_EQ(main_->bonusqualitiesbox->item(0)->text().toStdString(), "Might: +2 Strength");

    // Command 2 puts the selected piece on. It leaves the carried list, and its sheet is loaded as
    // the weapon texture.
    main_->lbluseitem_Click(2);
    EXPECT_EQ(Game().Player.Weapon.Name.asText(), "Long Sword");
    EXPECT_EQ(Game().Player.PlayerEquipment, "");
    EXPECT_EQ(GameTextures().grossweapon.width(), 144);
    EXPECT_FALSE(PopupBox::IsOpen());
    // The piece has left the list: no detail of it stays on show.
    for (int i : {1, 3, 4}) EXPECT_EQ(main_->lblinventory[i]->text().toStdString(), "") << i;
}

// A piece whose sheet is missing is not put on, so the game saved next is
// one that loads back.
TEST_F(EquipWindowTest, APieceWhoseSheetIsMissingIsToldAndNotWorn) {
    // No file is written for lost.bmp, so loading this helmet's sheet fails.
    Game().Player.PlayerEquipment = "*Helmet:Cap:1:10//\\images\\heads\\lost.bmp#10^1";
    SelectCarried("Cap-Helmet (10/10)");
    main_->lbluseitem_Click(2);
    EXPECT_EQ(Game().Player.Helmet.Name.asText(), "None");
    // The failed piece stays carried exactly as it was, and the helmet slot keeps "None".
    EXPECT_EQ(Game().Player.PlayerEquipment, "*Helmet:Cap:1:10//\\images\\heads\\lost.bmp#10^1");
    ASSERT_TRUE(PopupBox::IsOpen());
    EXPECT_NE(PopupBox::Get().text().find("\\images\\heads\\lost.bmp is missing or misplaced!"), std::string::npos);
}

TEST_F(EquipWindowTest, TheUnEquipAreaTakesAPieceOffOrRefusesWithoutLockingTheFrame) {
    Game().Player.PlayerEquipment = "*Sword:Long Sword:8:40//\\images\\weapons\\long.bmp#50^1";
    SelectCarried("Long Sword-Sword (40/50)");
    // Equips the Long Sword first, so the Un-Equip Area has a weapon to take off.
    main_->lbluseitem_Click(2);

    Game().Player.PlayerEquipment = "*Helmet:Cap:1:10//#10^1";
    // Command 3 opens the Un-Equip Area and marks the main window busy. Button 0 carries the worn
    // weapon's name.
    main_->lbluseitem_Click(3);
    EXPECT_FALSE(main_->unequipframe->isHidden());
    EXPECT_TRUE(Game().Flags.mainbusy());
    EXPECT_EQ(main_->cmdunequip[0]->toolTip().toStdString(), "Long Sword");
    // While the area is open the details and the equipment commands wait.
    SelectCarried("Cap-Helmet (10/10)");
    EXPECT_EQ(main_->lblinventory[1]->text().toStdString(), "");
    main_->lbluseitem_Click(2);
    main_->lbluseitem_Click(1);
    EXPECT_EQ(Game().Player.Helmet.Name.asText(), "None");
    EXPECT_EQ(Game().Player.PlayerEquipment, "*Helmet:Cap:1:10//#10^1");
    // Button 0 puts the weapon back among the carried pieces, after the Cap, and the player
    // returns to Fists.
    main_->cmdunequip_Click(0);
    EXPECT_TRUE(main_->unequipframe->isHidden());
    EXPECT_FALSE(Game().Flags.mainbusy());
    EXPECT_EQ(Game().Player.Weapon.Name.asText(), "Fists");
    EXPECT_EQ(Game().Player.PlayerEquipment,
              "*Helmet:Cap:1:10//#10^1*Sword:Long Sword:8:40//\\images\\weapons\\long.bmp#50^1");

    main_->lbluseitem_Click(3);
    // Closing the area without taking anything off must clear the busy mark too.
    main_->cmdcloseunequip_Click();
    EXPECT_TRUE(main_->unequipframe->isHidden());
    EXPECT_FALSE(Game().Flags.mainbusy());

    // Nothing to take off: refused first, then the area closes; the notice
    // stays on screen without blocking the inventory's commands.
    main_->lbluseitem_Click(3);
    // Fists cannot be taken off: a notice names them and the area closes, leaving the window not
    // busy.
    main_->cmdunequip_Click(0);
    ASSERT_TRUE(PopupBox::IsOpen());
    EXPECT_EQ(PopupBox::Get().text(), "You cannot Un-Equip Fists!");
    EXPECT_TRUE(main_->unequipframe->isHidden());
    EXPECT_FALSE(Game().Flags.mainbusy());
    SelectCarried("Cap-Helmet (10/10)");
    // With the notice still showing, equipping works, which shows the notice does not block the
    // inventory.
    main_->lbluseitem_Click(2);
    EXPECT_EQ(Game().Player.Helmet.Name.asText(), "Cap");
    CloseNotice();
    EXPECT_FALSE(Game().Flags.mainbusy());
    // The notice is gone, but the open inventory still keeps the map unloaded.
    EXPECT_TRUE(Game().Flags.unloaded());  // the inventory is still open

    // Closed under such a notice, the inventory leaves the map free once the
    // notice goes.
    main_->lbluseitem_Click(3);
    // Button 2 finds nothing worn in its slot, so it gives another notice.
    main_->cmdunequip_Click(2);  // no shield worn
    ASSERT_TRUE(PopupBox::IsOpen());
    // The inventory closes under the notice. The map is freed only when the notice goes too.
    main_->cmdpinventclose->click();
    EXPECT_TRUE(main_->inventoryframe->isHidden());
    CloseNotice();
    EXPECT_FALSE(Game().Flags.unloaded());
    EXPECT_FALSE(Game().Flags.mainbusy());
}

TEST_F(EquipWindowTest, DropLaysThePieceOnThePlayersCell) {
    Game().Player.PlayerX = GameValue::Number(3);
    Game().Player.PlayerY = GameValue::Number(4);
    Game().Player.PlayerEquipment = "*Helmet:Cap:1:10//#10^1";
    SelectCarried("Cap-Helmet (10/10)");
    // Command 1 drops the selected piece. It leaves the equipment and lands in the pile grid cell
    // at the player's coordinates, 3 and 4.
    main_->lbluseitem_Click(1);
    EXPECT_EQ(Game().Level.PileGrid.Get(3, 4), "\x83Helmet:Cap:1:10//#10^1\xA7" "1");
    EXPECT_EQ(Game().Player.PlayerEquipment, "");
}

}  // namespace
}  // namespace mv::test
