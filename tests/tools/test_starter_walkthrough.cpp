// Brambleford played from the game's New Game list to its ending with a fresh
// level-1 character, through the game window's own handlers and keys, as
// docs/starter-adventure.md tells it: the elder's quest, the shop, the guard,
// a fight in the meadow, the sage's riddle, the cache, the mine's store room,
// Snag, the Goblin Chief (with a potion drunk in the fight) and the elder's
// reward. Every draw is scripted: on the map 0.5 each time (which never
// starts a random battle) except the one encounter roll that the walk takes
// in the meadow, and in a fight draws spread evenly in a fixed order.
#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <filesystem>
#include <optional>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QTextEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "combat/battle_screen.h"
#include "combat/battle_screen_end.h"
#include "formats/carried_goods.h"
#include "formats/enemy_record.h"
#include "formats/action_records.h"
#include "formats/event_records.h"
#include "formats/map_file.h"
#include "formats/record_line.h"
#include "formats/saved_event_file.h"
#include "formats/numbers.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "platform/system/stored_path.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/rich_text_box.h"
#include "state/game_state.h"
#include "state/popup_box.h"
#include "state/update_character_window.h"
#include "state/welcome_window.h"
#include "tests/state/game_fixture.h"
#include "tests/support/label_fit.h"
#include "tests/support/list_box.h"
#include "tests/support/typing.h"
#include "tools/assetgen/content_lists.h"
#include "tools/assetgen/program_content.h"
#include "tools/assetgen/starter_adventure.h"
#include "world/battle_start.h"
#include "world/key_codes.h"

namespace mv::test {
namespace {

namespace starter = assetgen::starter;

struct Cell {
    int x, y;
};

class StarterWalkthrough : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        const assetgen::ContentReport report = assetgen::GenerateProgramContent(folder_);
        ASSERT_TRUE(report.failures.empty()) << report.failures.front();
        main_->EndProgram = [] {};
        OrdinaryLuck();
    }
    void TearDown() override {
        Welcome::Unload();
        if (BattleScreen::Existing() != nullptr) BattleScreen::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GameFixture::TearDown();
    }

    // Every draw from here on lands in the middle, after the `first` draws.
    static void OrdinaryLuck(std::vector<double> first = {}) {
        first.resize(first.size() + 20000, 0.5);
        platform::ScriptRandom(std::move(first));
    }

    static GameState& G() { return Game(); }
    static int X() { return static_cast<int>(G().Player.PlayerX.asNumber()); }
    static int Y() { return static_cast<int>(G().Player.PlayerY.asNumber()); }
    static double Gold() { return G().Player.PlayerGold.asNumber(); }
    static bool Flag(const std::string& name, const std::string& value = "1") {
        return G().Player.UserVariables.text().find("|" + name + "=" + value) != std::string::npos;
    }
    bool MessageOpen() const { return main_->MessageFrame != nullptr && !main_->MessageFrame->isHidden(); }
    bool PromptOpen() const { return main_->PromptFrame != nullptr && !main_->PromptFrame->isHidden(); }

    // The battle and the NPCs draw on every tick: the script is topped up
    // before it runs dry.
    static void KeepLuck() {
        if (platform::ScriptedDrawsLeft() < 1000) OrdinaryLuck();
    }
    // In a fight the draws are spread evenly over [0, 1), in a fixed order
    // that each fight enters at another place.
    void EvenLuck() {
        static constexpr double kTenths[] = {0.55, 0.15, 0.85, 0.35, 0.65, 0.05, 0.95, 0.25, 0.75, 0.45};
        std::vector<double> draws;
        for (int i = 0; i < 20000; ++i) draws.push_back(kTenths[(i + 3 * enemies_.size()) % 10]);
        platform::ScriptRandom(std::move(draws));
    }
    void Key(int code) {
        KeepLuck();
        main_->Form_KeyDown(code, 0);
        platform::AdvanceVirtualClock(50);
    }
    // Reads every message to its end and closes it; answers nothing. Each
    // page read goes into `told_`.
    void ReadMessages() {
        for (int i = 0; i < 60 && MessageOpen(); ++i) {
            KeepLuck();
            platform::AdvanceVirtualClock(5000);
            const Page page{platform::ToWin1252(main_->lblmsgsource->text()),
                            platform::ToWin1252(main_->txtmessage->toPlainText())};
            if (told_.empty() || told_.back().speaker != page.speaker || told_.back().text != page.text)
                told_.push_back(page);
            main_->Form_KeyDown(kKeySpace, 0);
        }
        ASSERT_FALSE(MessageOpen()) << "a message did not close";
        ASSERT_FALSE(PopupBox::IsOpen()) << PopupBox::Get().text();
    }
    // The answer on line `row` of the open prompt, with the answer key.
    void Answer(int row) {
        ReadMessages();
        ASSERT_TRUE(PromptOpen());
        main_->lstAnswers->setCurrentRow(row);
        Key('A');
        ASSERT_FALSE(PromptOpen());
    }

    // One arrow key, then whatever the step opened read to its end.
    void Step(int key) {
        Key(key);
        ReadMessages();
    }
    // The shortest way over walkable cells free of NPCs and warps, found
    // anew before every step (NPCs wander); the last step may be a bump into
    // an NPC or onto a warp.
    std::optional<int> NextKey(Cell to) const;
    // Ends early where a warp or a battle interrupts the walk.
    void WalkTo(Cell to) {
        const std::string map = G().Level.CurrentMapPath;
        for (int i = 0; i < 200 && !(X() == to.x && Y() == to.y); ++i) {
            if (G().Flags.InCombat || G().Level.CurrentMapPath != map) return;
            const std::optional<int> key = NextKey(to);
            ASSERT_TRUE(key.has_value()) << "no way from " << X() << "," << Y() << " to " << to.x << "," << to.y;
            Step(*key);
            if (HasFatalFailure()) return;
        }
        if (!G().Flags.InCombat && G().Level.CurrentMapPath == map)
            ASSERT_TRUE(X() == to.x && Y() == to.y) << X() << "," << Y();
    }
    // Everything in the pile the player stands on, picked up with the keys.
    void TakeThePile() {
        Key('G');
        ASSERT_FALSE(main_->GIFrame->isHidden());
        while (main_->lstGI->count() > 0) {
            main_->lstGI->setCurrentRow(0);
            Key('P');
        }
        Key('C');
    }
    // Puts on the carried piece whose line starts with `name`.
    void Equip(const std::string& name) {
        const auto found = main_->inventorylistbox->findItems(platform::FromWin1252(name + "-"), Qt::MatchStartsWith);
        ASSERT_EQ(found.size(), 1) << name;
        ClickLine(main_->inventorylistbox, main_->inventorylistbox->row(found[0]));
        main_->lbluseitem_Click(2);
        ASSERT_FALSE(PopupBox::IsOpen()) << PopupBox::Get().text();
    }
    // Puts on the carried piece whose line starts with `name` as Marta tells
    // it: I opens the inventory, the arrow keys reach the piece's line and E
    // equips it; C closes the inventory. The keys go to the control that has
    // the focus, as the desktop delivers them.
    void WearAsMartaTells(const std::string& name) {
        GiveFocus(main_->background, Qt::OtherFocusReason);
        PressLetter('I');
        ASSERT_FALSE(main_->inventoryframe->isHidden());
        ASSERT_EQ(QApplication::focusWidget(), main_->inventorylistbox);
        const auto found = main_->inventorylistbox->findItems(platform::FromWin1252(name + "-"), Qt::MatchStartsWith);
        ASSERT_EQ(found.size(), 1) << name;
        // The first arrow selects the line the list marks, the first.
        for (int row = 0; row <= main_->inventorylistbox->row(found[0]); ++row) PressKey(Qt::Key_Down);
        PressLetter('E');
        ASSERT_FALSE(PopupBox::IsOpen()) << PopupBox::Get().text();
        PressLetter('C');
        ASSERT_TRUE(main_->inventoryframe->isHidden());
    }
    // New Game: Brambleford, the character as the vantor offers it, on the
    // village map with its enter messages read.
    void StartNewGame();
    // Elder Rowan's quest, taken.
    void TakeTheQuest() {
        TalkTo("Elder Rowan");
        Answer(0);
        ReadMessages();
    }
    // Walks next to the NPC named `name` and bumps into it.
    void TalkTo(const std::string& name);
    std::optional<Cell> NpcCell(const std::string& name) const;

    // Fights the battle that is open to its end with ordinary luck; with
    // `drinkBelow`, a Healing Potion is drunk whenever the player's HP fall
    // below it. Answers the battle's result; the battle window is closed.
    BattleResult Fight(double drinkBelow = 0);
    void SpendLevelPoints(UpdateCharacter& w);
    int levelUps_ = 0;
    int potionsDrunk_ = 0;
    double healedByPotions_ = 0;
    double dueFromPotions_ = 0;  // 25 HP a potion, up to the maximum
    std::vector<std::string> enemies_;
    // Every message page the player has read, as the window showed it.
    struct Page {
        std::string speaker, text;  // the speaker as "(Name)"
    };
    std::vector<Page> told_;
    // The pages of `speaker` ("(Name)") that hold `words`.
    std::vector<std::string> ToldBy(const std::string& speaker, const std::string& words) const {
        std::vector<std::string> pages;
        for (const Page& page : told_)
            if (page.speaker == speaker && page.text.find(words) != std::string::npos) pages.push_back(page.text);
        return pages;
    }
};

std::optional<Cell> StarterWalkthrough::NpcCell(const std::string& name) const {
    const LevelState& l = G().Level;
    const int w = static_cast<int>(l.MapWidth.asNumber()), h = static_cast<int>(l.MapHeight.asNumber());
    for (int y = 0; y <= h; ++y)
        for (int x = 0; x <= w; ++x)
            if (l.NPCGrid.Get(x, y).starts_with(name + ":")) return Cell{x, y};
    return std::nullopt;
}

std::optional<int> StarterWalkthrough::NextKey(Cell to) const {
    const LevelState& l = G().Level;
    const int w = static_cast<int>(l.MapWidth.asNumber()), h = static_cast<int>(l.MapHeight.asNumber());
    auto free = [&](int x, int y) {
        if (x < 0 || y < 0 || x > w || y > h) return false;
        if (x == to.x && y == to.y) return true;
        return NumberOf(l.MapPassability.Get(x, y)) == 1 && l.NPCGrid.Get(x, y).empty() && l.WarpMap.Get(x, y).empty();
    };
    // Breadth first from the target, so each cell knows its way there.
    std::vector<int> dist(static_cast<std::size_t>((w + 1) * (h + 1)), -1);
    auto at = [&](int x, int y) -> int& { return dist[static_cast<std::size_t>(y * (w + 1) + x)]; };
    std::deque<Cell> queue{to};
    at(to.x, to.y) = 0;
    const std::array<std::array<int, 3>, 4> moves = {{{0, -1, kKeyUp}, {0, 1, kKeyDown}, {-1, 0, kKeyLeft}, {1, 0, kKeyRight}}};
    while (!queue.empty()) {
        const Cell c = queue.front();
        queue.pop_front();
        if (!(c.x == to.x && c.y == to.y) && !free(c.x, c.y)) continue;
        for (const auto& m : moves) {
            const int nx = c.x - m[0], ny = c.y - m[1];
            if (nx < 0 || ny < 0 || nx > w || ny > h || at(nx, ny) >= 0) continue;
            at(nx, ny) = at(c.x, c.y) + 1;
            queue.push_back({nx, ny});
        }
    }
    int best = -1, key = 0;
    for (const auto& m : moves) {
        const int nx = X() + m[0], ny = Y() + m[1];
        if (nx < 0 || ny < 0 || nx > w || ny > h || !free(nx, ny) || at(nx, ny) < 0) continue;
        if (best < 0 || at(nx, ny) < best) best = at(nx, ny), key = m[2];
    }
    if (best < 0) return std::nullopt;
    return key;
}

void StarterWalkthrough::TalkTo(const std::string& name) {
    for (int tries = 0; tries < 200; ++tries) {
        const std::optional<Cell> npc = NpcCell(name);
        ASSERT_TRUE(npc.has_value()) << name;
        if (std::abs(npc->x - X()) + std::abs(npc->y - Y()) == 1) {
            Key(npc->x > X() ? kKeyRight : npc->x < X() ? kKeyLeft : npc->y > Y() ? kKeyDown : kKeyUp);
            return;
        }
        const std::optional<int> key = NextKey(*npc);
        ASSERT_TRUE(key.has_value()) << "no way to " << name;
        Step(*key);
        if (HasFatalFailure()) return;
    }
    FAIL() << "could not reach " << name;
}

// Half the new points (rounded up) to strength, the rest to hit points.
void StarterWalkthrough::SpendLevelPoints(UpdateCharacter& w) {
    const int points = w.lblpointsleft->text().toInt();
    ASSERT_GT(points, 0);
    ASSERT_LE(points, 18);
    w.elements[0]->setText(QString::number((points + 1) / 2));
    if (points / 2 > 0) w.elements[2]->setText(QString::number(points / 2));
    w.cmdcreate->click();
    ASSERT_FALSE(PopupBox::IsOpen()) << PopupBox::Get().text();
    ++levelUps_;
}

BattleResult StarterWalkthrough::Fight(double drinkBelow) {
    BattleScreen* b = BattleScreen::Existing();
    EXPECT_NE(b, nullptr);
    if (b == nullptr) return BattleResult::Undecided;
    enemies_.push_back(b->ename.asText());
    PlayerState& p = G().Player;
    const std::size_t dialogsBefore = dialogs_->shown().size();
    EvenLuck();
    for (int step = 0; step < 20000 && !b->endfight; ++step) {
        // An enemy that offers to surrender is fought on.
        if (dialogs_->pendingAnswers() == 0) dialogs_->AnswerMessage(platform::DialogAnswer::No);
        if (PopupBox::IsOpen()) {
            ADD_FAILURE() << "pop-up in the battle: " << PopupBox::Get().text();
            PopupBox::Get().hide();
        }
        if (platform::ScriptedDrawsLeft() < 1000) EvenLuck();
        if (UpdateCharacter* up = UpdateCharacter::Existing(); up != nullptr && up->isVisible()) {
            SpendLevelPoints(*up);
            continue;
        }
        if (!G().Battle.PlayerTurn || b->batbusy) {
            platform::AdvanceVirtualClock(10);
            continue;
        }
        const auto potion = b->lstPItems->findItems(QStringLiteral("Healing Potion("), Qt::MatchStartsWith);
        if (p.PlayerHP.asNumber() < drinkBelow && !potion.isEmpty()) {
            const double hp = p.PlayerHP.asNumber();
            b->cmditem_Click();
            b->lstPItems->setCurrentItem(potion[0]);
            b->lbluseitem_Click();
            ++potionsDrunk_;
            healedByPotions_ += p.PlayerHP.asNumber() - hp;
            dueFromPotions_ += std::min(25.0, p.PlayerMaxHP.asNumber() - hp);
        } else {
            b->cmdattack_Click();
        }
    }
    EXPECT_TRUE(b->endfight);
    dialogs_->DropPendingAnswers();
    for (std::size_t i = dialogsBefore; i < dialogs_->shown().size(); ++i)
        EXPECT_NE(dialogs_->shown()[i].text.find("wishes to surrender"), std::string::npos) << dialogs_->shown()[i].text;
    const BattleResult result = b->result;
    b->Form_KeyDown(kKeySpace, 0);
    OrdinaryLuck();
    platform::AdvanceVirtualClock(50);
    return result;
}

void StarterWalkthrough::StartNewGame() {
    main_->Form_Load();
    main_->show();
    main_->mnuMainNew_Click();
    ClickLineReading(main_->lstVantors, "Brambleford");
    platform::PostToMainThread([] { Welcome::Get().cmdcreate_Click(); });
    main_->lblNG_Click(0);
    ASSERT_TRUE(G().Flags.GameRunning);
    ASSERT_FALSE(PopupBox::IsOpen()) << PopupBox::Get().text();
    ASSERT_EQ(G().Player.PlayerLevel.asNumber(), 1);
    ASSERT_EQ(G().Level.CurrentMapPath, starter::kVillageMap);
    ReadMessages();
}

TEST_F(StarterWalkthrough, AFreshCharacterPlaysBrambleford_FromNewGameToTheEldersReward) {
    StartNewGame();
    ASSERT_FALSE(HasFatalFailure());
    PlayerState& p = G().Player;
    const double startGold = Gold();

    // The guard keeps a stranger out of the meadow.
    TalkTo("Guard");
    ASSERT_FALSE(HasFatalFailure());
    ReadMessages();
    EXPECT_EQ(G().Level.CurrentMapPath, starter::kVillageMap);

    // Elder Rowan's quest, taken: 150 gold up front.
    TakeTheQuest();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Flag("MineQuest"));
    EXPECT_EQ(Gold(), startGold + 150);

    // Marta's shop: four Healing Potions.
    TalkTo("Marta");
    ReadMessages();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(main_->ShopFrame->isHidden());
    Key('D');
    ASSERT_FALSE(main_->opframe->isHidden());
    ClickLineReading(main_->lstbusiness[0], "Healing Potion $(20)");
    for (int i = 0; i < 4; ++i) Key('B');
    Key('C');
    ReadMessages();
    EXPECT_EQ(Gold(), startGold + 150 - 80);
    EXPECT_FALSE(G().Flags.unloaded());

    // The guard stands aside and the player walks on, off the lane's end.
    TalkTo("Guard");
    ReadMessages();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Flag("GuardAside"));
    for (int i = 0; i < 10 && G().Level.CurrentMapPath == starter::kVillageMap; ++i) Step(kKeyDown);
    ASSERT_EQ(G().Level.CurrentMapPath, starter::kMeadowMap);

    // The meadow: the first encounter of a new character is a slime or a rat,
    // whichever the draw picks, and it is won.
    ReadMessages();
    OrdinaryLuck({0.05, 0.99});  // the roll hits; the last of the fitting enemies
    Key(kKeyDown);
    ASSERT_TRUE(G().Flags.InCombat);
    EXPECT_EQ(Fight(), BattleResult::Victory);
    EXPECT_EQ(enemies_.back(), "Giant Rat");
    ASSERT_GT(p.PlayerHP.asNumber(), 0);
    ReadMessages();

    // The Old Sage's riddle: a mountain.
    const double goldBeforeRiddle = Gold();
    TalkTo("Old Sage");
    Answer(2);
    ReadMessages();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(Flag("RiddleSolved"));
    EXPECT_EQ(Gold(), goldBeforeRiddle + 150);

    // The cache in the south-east corner.
    WalkTo({37, 26});
    ASSERT_FALSE(HasFatalFailure());
    TakeThePile();
    ASSERT_FALSE(HasFatalFailure());
    Equip("Hunting Crossbow");
    EXPECT_EQ(p.Weapon.Name.asText(), "Hunting Crossbow");

    // Into the mine by the cave mouth.
    WalkTo({starter::kCaveX, starter::kCaveY});
    ASSERT_EQ(G().Level.CurrentMapPath, starter::kMineMap);
    ReadMessages();

    // The store room's chest pile.
    WalkTo({3, 4});
    ASSERT_FALSE(HasFatalFailure());
    TakeThePile();
    ASSERT_FALSE(HasFatalFailure());
    Equip("Iron Helm");
    EXPECT_EQ(p.Helmet.Name.asText(), "Iron Helm");

    // Snag, in the guard room: a goblin that runs away is sought out again.
    for (int tries = 0; tries < 4 && !Flag("SnagBeaten"); ++tries) {
        TalkTo("Snag");
        ReadMessages();
        ASSERT_TRUE(G().Flags.InCombat);
        Fight(p.PlayerMaxHP.asNumber() / 2);
        ReadMessages();
        ASSERT_GT(p.PlayerHP.asNumber(), 0);
    }
    EXPECT_TRUE(Flag("SnagBeaten"));

    // The throne room: the Goblin Chief steps forward; a potion heals in his fight.
    WalkTo({17, 9});
    ReadMessages();
    ASSERT_TRUE(G().Flags.InCombat);
    EXPECT_EQ(Fight(p.PlayerMaxHP.asNumber()), BattleResult::Victory);
    EXPECT_GT(potionsDrunk_, 0);
    EXPECT_GT(dueFromPotions_, 0);
    EXPECT_EQ(healedByPotions_, dueFromPotions_);
    ReadMessages();
    EXPECT_TRUE(Flag("MineCleared"));

    // Back up the stairs, over the meadow and home to the elder.
    WalkTo({2, 14});
    ASSERT_EQ(G().Level.CurrentMapPath, starter::kMeadowMap);
    ReadMessages();
    WalkTo({starter::kVillageExitColumn, 0});
    for (int i = 0; i < 3 && G().Level.CurrentMapPath == starter::kMeadowMap; ++i) Step(kKeyUp);
    ASSERT_EQ(G().Level.CurrentMapPath, starter::kVillageMap);
    ReadMessages();
    const double goldBeforeReward = Gold();
    const std::size_t toldBeforeReward = told_.size();
    TalkTo("Elder Rowan");
    ReadMessages();
    EXPECT_TRUE(Flag("Rewarded"));
    EXPECT_EQ(Gold(), goldBeforeReward + 400);
    EXPECT_TRUE(G().Flags.GameRunning);
    // The elder's last words say plainly that the adventure has ended.
    ASSERT_GT(told_.size(), toldBeforeReward);
    EXPECT_EQ(told_.back().speaker, "(Elder Rowan)");
    EXPECT_NE(told_.back().text.find("your adventure in Brambleford is over"), std::string::npos)
        << told_.back().text;

    // On the way the people told the keys that no window shows: the
    // inventory and how bought armour is worn, the stats, the item list,
    // saving and loading.
    const struct {
        const char* speaker;
        const char* words;
    } kTold[] = {
        {"(Marta)", "Press I to look over your gear"},
        {"(Marta)", "press E to put it on"},
        {"(Guard)", "press P to see your strength"},
        {"(Marta)", "press F, pick one with the arrow keys and press U to use it"},
        {"(Elder Rowan)", "press S to save your journey"},
        {"(Elder Rowan)", "press L to take it up again"},
    };
    for (const auto& told : kTold) EXPECT_FALSE(ToldBy(told.speaker, told.words).empty()) << told.speaker << ": " << told.words;
}

// With the gold a new character holds once the elder has paid for the
// quest, Marta sells at least one weapon or armour, and it can be worn.
TEST_F(StarterWalkthrough, AfterTheFirstQuestANewCharacterCanBuyAWeaponOrArmour) {
    StartNewGame();
    TakeTheQuest();
    TalkTo("Marta");
    ReadMessages();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(main_->ShopFrame->isHidden());
    Key('D');
    // The cheapest line "Name-Type $(price)" of a weapon or armour.
    std::optional<std::pair<std::string, double>> cheapest;
    QString cheapestLine;
    for (int i = 0; i < main_->lstbusiness[0]->count(); ++i) {
        const QString line = main_->lstbusiness[0]->item(i)->text();
        const qsizetype tag = line.indexOf(QStringLiteral(" $(")), dash = line.lastIndexOf('-', tag);
        if (tag < 0 || dash < 0) continue;
        const QString type = line.mid(dash + 1, tag - dash - 1);
        if (type != "Sword" && type != "Bow" && type != "Armour") continue;
        const double price = line.mid(tag + 3).chopped(1).toDouble();
        if (!cheapest || price < cheapest->second) {
            cheapest = {line.left(dash).toStdString(), price};
            cheapestLine = line;
        }
    }
    ASSERT_TRUE(cheapest.has_value());
    const double gold = Gold();
    ASSERT_LE(cheapest->second, gold) << cheapestLine.toStdString();
    ClickLineReading(main_->lstbusiness[0], cheapestLine.toStdString());
    Key('B');
    EXPECT_EQ(Gold(), gold - cheapest->second);
    Key('C');
    ReadMessages();
    Equip(cheapest->first);
    const PlayerState& p = G().Player;
    EXPECT_TRUE(p.Weapon.Name.asText() == cheapest->first || p.Armour.Name.asText() == cheapest->first);
}

// The armour Marta sells that a new character can pay for once the elder
// has paid for the quest protects more than what the character wears at the
// start: each such piece, bought with that gold and worn, raises the Gross
// Protection of "Player Stats".
TEST_F(StarterWalkthrough, AfterTheFirstQuestANewCharacterCanBuyArmourThatProtects) {
    StartNewGame();
    TakeTheQuest();
    ASSERT_FALSE(HasFatalFailure());
    const double gold = Gold();
    auto openShop = [&] {
        TalkTo("Marta");
        ReadMessages();
        ASSERT_FALSE(main_->ShopFrame->isHidden());
        Key('D');
        ASSERT_FALSE(main_->opframe->isHidden());
    };
    auto protection = [&] {
        Key('P');
        const double shown = main_->plabels[15]->text().toDouble();
        Key('C');
        return shown;
    };
    // The lines "Name-Type $(price)" of the armour within the character's gold.
    struct Piece {
        std::string line, name;
    };
    std::vector<Piece> affordable;
    openShop();
    ASSERT_FALSE(HasFatalFailure());
    for (const std::string& line : ListLines(main_->lstbusiness[0])) {
        const std::size_t tag = line.find(" $("), dash = line.rfind('-', tag);
        if (tag == std::string::npos || dash == std::string::npos) continue;
        const std::string type = line.substr(dash + 1, tag - dash - 1);
        const double price = NumberOf(line.substr(tag + 3, line.size() - tag - 4));
        if ((type == "Armour" || type == "Helmet" || type == "Shield" || type == "Gloves" || type == "Boots") &&
            price <= gold)
            affordable.push_back({line, line.substr(0, dash)});
    }
    Key('C');
    ReadMessages();
    ASSERT_FALSE(affordable.empty());
    for (const Piece& piece : affordable) {
        SCOPED_TRACE(piece.line);
        G().Player.PlayerGold = GameValue::Number(gold);  // each piece bought with the character's gold
        openShop();
        ASSERT_FALSE(HasFatalFailure());
        ClickLineReading(main_->lstbusiness[0], piece.line);
        Key('B');
        ASSERT_EQ(Gold(), gold - NumberOf(piece.line.substr(piece.line.find(" $(") + 3)));
        Key('C');
        ReadMessages();
        const double before = protection();
        WearAsMartaTells(piece.name);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_GT(protection(), before);
    }
}

// Every message of the adventure, shown in the game's message window a page
// at a time, fits the window: its page marks "&" and the page limit break it
// where the box has room, so no line is lost below the box's edge.
TEST_F(StarterWalkthrough, EveryMessageOfTheAdventureFitsTheMessageWindowPageByPage) {
    StartNewGame();
    ASSERT_FALSE(HasFatalFailure());
    // The longest answer Tam may hear back.
    G().Player.UserVariables.Set("Custom Answer", "Looking for the goblins' hidden treasure");
    struct Message {
        std::string where, speaker, text;
    };
    std::vector<Message> messages;
    auto actions = [&messages](const EventRecord& e, const std::string& where) {
        for (const EventAction& action : ActionList::Parse(e.actions).actions)
            if (auto data = action.Read())
                if (const auto* m = std::get_if<MessageAction>(&*data))
                    messages.push_back({where + " / " + e.name, m->source, m->text});
    };
    for (const char* path : {starter::kVillageMap, starter::kMeadowMap, starter::kMineMap}) {
        const std::optional<std::filesystem::path> file = platform::ResolveStoredPath(path);
        ASSERT_TRUE(file.has_value()) << path;
        const std::optional<std::string> bytes = ReadFileBytes(*file);
        ASSERT_TRUE(bytes.has_value()) << path;
        const std::optional<MapFile> map = ParseMapFile(*bytes);
        ASSERT_TRUE(map.has_value()) << path;
        for (const SpecialTileRecord& tile : map->specialTiles)
            if (tile.isMessage()) messages.push_back({path, tile.source(), tile.text()});
        for (const EventRecord& e : EventList::Parse(map->events).events) actions(e, path);
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder_ / "events"))
        if (entry.path().extension() == ".mve")
            if (const std::optional<EventRecord> e = ReadSavedEventFile(entry.path()))
                actions(*e, entry.path().filename().string());
    ASSERT_GE(messages.size(), 20u);

    main_->optmessage[1]->setChecked(true);  // "Paste Message": a page at once
    for (const Message& m : messages) {
        SCOPED_TRACE(m.where + ": " + m.text);
        main_->StartMessage(m.speaker, m.text);
        for (int page = 1; page <= 10 && MessageOpen(); ++page) {
            const QTextEdit* box = main_->txtmessage;
            EXPECT_LE(box->document()->size().height(), box->viewport()->height())
                << "page " << page << ": " << box->toPlainText().toStdString();
            main_->Form_KeyDown(kKeySpace, 0);
        }
        ASSERT_FALSE(MessageOpen());
    }
}

// Every name the starter's four lists hold, shown by each frame that shows
// one: worn in "Player Stats", carried and chosen in "Player Inventory", sold
// and bought back in the shop, and in a battle as the enemy, the player's
// weapons, skills and items. Each frame keeps every label whole.
TEST_F(StarterWalkthrough, EveryNameOfTheListsFitsEveryFrameThatShowsIt) {
    StartNewGame();
    ASSERT_FALSE(HasFatalFailure());
    const assetgen::ContentLists& lists = assetgen::StarterContent();
    PlayerState& p = G().Player;
    std::vector<InventoryEquipEntry> carried;
    for (const EquipRecord& piece : lists.equipment)
        carried.push_back(InventoryEquipEntry::FromListRecord(piece.Build()));
    p.PlayerEquipment = BuildPlayerEquipment(carried);
    p.PlayerSkills = BuildSkillList(lists.skills);
    p.PlayerItems = BuildPlayerItems(lists.items);
    p.PlayerSpellpower = GameValue::Number(99);  // every skill offered in a fight
    p.PlayerGold = GameValue::Number(123456);
    main_->UpdateStats();
    const auto whole = [](const QWidget& window, const std::string& shown) {
        EXPECT_EQ(test::LabelsCutOff(window), std::vector<std::string>{}) << shown;
    };

    // Each piece chosen in the inventory, put on, and seen worn in the stats.
    for (const EquipRecord& piece : lists.equipment) {
        SCOPED_TRACE(piece.name);
        Key('I');
        ASSERT_FALSE(main_->inventoryframe->isHidden());
        // The piece's line, found afresh after each refill of the list.
        const auto choosePiece = [&] {
            const auto found =
                main_->inventorylistbox->findItems(platform::FromWin1252(piece.name + "-"), Qt::MatchStartsWith);
            ASSERT_EQ(found.size(), 1);
            ClickLine(main_->inventorylistbox, main_->inventorylistbox->row(found[0]));
        };
        choosePiece();
        ASSERT_FALSE(HasFatalFailure());
        whole(*main_, "the inventory");
        // A bow and a shield are not worn together: the one in the way comes
        // off in the Un-Equip Area first.
        const bool bow = piece.type == "Bow", shield = piece.type == "Shield";
        if ((bow && p.Shield.Name.asText() != "None") || (shield && p.WeaponIsBow)) {
            Key('U');
            ASSERT_FALSE(main_->unequipframe->isHidden());
            whole(*main_, "the Un-Equip Area");
            Key(bow ? 'S' : 'W');  // which closes the area
            ASSERT_TRUE(main_->unequipframe->isHidden());
            choosePiece();
            ASSERT_FALSE(HasFatalFailure());
        }
        Key('E');
        ASSERT_FALSE(PopupBox::IsOpen()) << PopupBox::Get().text();
        Key('C');
        Key('P');
        ASSERT_FALSE(main_->PlayerInfoFrame->isHidden());
        whole(*main_, "the stats");
        Key('C');
    }
    // Each skill chosen in the inventory.
    Key('I');
    for (int row = 0; row < main_->lstpspells->count(); ++row) {
        ClickLine(main_->lstpspells, row);
        whole(*main_, main_->lstpspells->item(row)->text().toStdString());
    }
    Key('C');

    // A shop that sells every article of the lists, each line of its goods
    // and of the player's chosen in turn.
    ShopAction shop;
    for (const EquipRecord& piece : lists.equipment)
        shop.articles.push_back(ShopArticle::ForEquipment(piece.Build(), "99999", "Fine work."));
    for (const SkillRecord& skill : lists.skills)
        shop.articles.push_back(ShopArticle::ForSkill(skill.Build(), "99999", "Learned in a day."));
    for (const ItemRecord& item : lists.items)
        shop.articles.push_back(ShopArticle::ForItem(item.Build(), "99999", "Fresh."));
    shop.canBuy = shop.canSell = shop.canRepair = ShopAction::FlagText(true);
    shop.shopName = "Marta's Goods";
    ASSERT_TRUE(main_->OpenShop(shop.Build()));
    whole(*main_, "the greeting");
    Key('D');
    ASSERT_FALSE(main_->opframe->isHidden());
    for (QListWidget* goods : main_->lstbusiness)
        for (int row = 0; row < goods->count(); ++row) {
            ClickLine(goods, row);
            whole(*main_, goods->item(row)->text().toStdString());
        }
    Key('C');
    ASSERT_TRUE(main_->opframe->isHidden());

    // A battle against each enemy, with each skill, the items and the weapons.
    for (const EnemyRecord& enemy : lists.enemies) {
        SCOPED_TRACE(enemy.name);
        G().Battle.EventBattle = true;
        G().Battle.BattleEnemyList = "/" + EnemyKey(enemy);
        G().Flags.InCombat = true;
        ShowBattleScreen();
        BattleScreen& b = BattleScreen::Get();
        ASSERT_EQ(b.lblmname->text().toStdString(), enemy.name);
        whole(b, "the battle");
        b.cmdmagic_Click();
        for (int row = 0; row < b.cbospell->count(); ++row) {
            b.cbospell->setCurrentIndex(row);
            b.cbospell_Click();
            whole(b, b.cbospell->itemText(row).toStdString());
        }
        b.cmdcancelmagic_Click();
        b.cmditem_Click();
        whole(b, "the items");
        b.cmdcancelitem_Click();
        b.cmdequipweap_Click();
        whole(b, "the weapons");
        b.cmdclose_Click();
        b.endfight = true;
        EndBattle(b);
        ASSERT_EQ(BattleScreen::Existing(), nullptr);
    }
}

// A wanderer that steps into the player runs his events, as a bump does:
// once his question is answered Tam, standing next to the player, walks into
// him without asking it again.
TEST_F(StarterWalkthrough, TamAsksWhatBringsThePlayerHereOnlyOnce) {
    StartNewGame();
    TalkTo("Tam");
    ReadMessages();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(PromptOpen());
    main_->txtCAnswer->setText("Sheep");
    main_->lblAnswer_Click();
    ReadMessages();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Flag("Custom Answer", "Sheep"));

    const std::optional<Cell> tam = NpcCell("Tam");
    ASSERT_TRUE(tam.has_value());
    ASSERT_EQ(std::abs(tam->x - X()) + std::abs(tam->y - Y()), 1);
    // A wanderer steps when the first draw is at most 0.5; the second picks
    // Up, Down, Left or Right by quarters. Tam is the first walker listed.
    const double towards = X() < tam->x ? 0.6 : X() > tam->x ? 0.9 : Y() < tam->y ? 0.1 : 0.4;
    OrdinaryLuck({0.1, towards});
    main_->NPCWander_Timer();
    const std::optional<Cell> after = NpcCell("Tam");
    ASSERT_TRUE(after.has_value());
    EXPECT_TRUE(after->x == tam->x && after->y == tam->y) << "Tam did not walk into the player";
    EXPECT_FALSE(MessageOpen());
    EXPECT_FALSE(PromptOpen());
}

}  // namespace
}  // namespace mv::test
