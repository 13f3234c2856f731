// The creators window without a screen: loaded at start, its pages opened
// the way the level editor's Tools menu opens them, one record of each kind
// made, edited, removed, loaded and saved, and the page switch on the
// virtual clock.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "creators/misc_creators.h"
#include "editor/map/level_maker.h"
#include "editor/objects/creators_hooks.h"
#include "editor/objects/object_tools.h"
#include "formats/content_list_file.h"
#include "formats/item_record.h"
#include "formats/record_line.h"
#include "platform/system/clock.h"
#include "platform/system/stored_path.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/selected_line.h"
#include "state/game_state.h"
#include "tests/creators/list_folder.h"
#include "tests/support/label_fit.h"
#include "tests/state/game_fixture.h"
#include "tests/support/list_box.h"
#include "tests/support/tab_walk.h"
#include "tests/support/typing.h"

namespace mv::test {
namespace {

using platform::DialogAnswer;
using platform::DialogKind;

const char* kItemFile = "\\config\\item lists\\itemlist.mvc";
const char* kEquipFile = "\\config\\equip lists\\equiplist.mvc";
const char* kSkillFile = "\\config\\skill lists\\skilllist.mvc";

// Option buttons and check boxes of the shown pages: the indicator and the
// whole caption fit the button and the part of it that its frames show.
std::vector<std::string> ChoicesCutOff(const QWidget& window) {
    std::vector<std::string> faults;
    for (const QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        if (qobject_cast<const QPushButton*>(b) || b->text().isEmpty() || !b->isVisibleTo(&window)) continue;
        QRect shown(b->mapTo(&window, QPoint(0, 0)), b->size());
        for (const QWidget* p = b->parentWidget(); p && p != &window; p = p->parentWidget())
            shown &= QRect(p->mapTo(&window, QPoint(0, 0)), p->size());
        const int needed = b->sizeHint().width();
        // Wholly outside its frame: the part of the page not shown yet.
        if (!shown.isEmpty() && shown.width() < needed)
            faults.push_back("\"" + b->text().toStdString() + "\" needs " + std::to_string(needed) + " px, shows " +
                             std::to_string(shown.width()));
    }
    return faults;
}

std::vector<std::string> TextsCutOff(const QWidget& window) {
    std::vector<std::string> faults = LabelsCutOff(window);
    for (std::string& f : ChoicesCutOff(window)) faults.push_back(std::move(f));
    return faults;
}

class CreatorsWindow : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        MakeListFolders(folder_);
        WritePicture("\\images\\specialpics.bmp", 48, 120);
        editor_ = std::make_unique<LevelMaker>();
        Content() = {};
    }
    void TearDown() override {
        Creators() = CreatorsHooks{};  // ConnectCreators registers the editor's ways in
        window_.reset();
        editor_.reset();
        Content() = {};
        GameFixture::TearDown();
    }
    void Load() {
        window_ = std::make_unique<MiscCreators>();
        window_->Form_Load();
    }
    // Lets the page switch run to its end.
    void Settle() {
        for (int i = 0; i < 100 && window_->Animating(); ++i) platform::AdvanceVirtualClock(1);
        ASSERT_FALSE(window_->Animating());
    }
    std::string Full(const std::string& stored) const { return platform::FullPathText(UnderFolder(folder_, stored)); }
    std::string File(const std::string& stored) const { return FileBytes(UnderFolder(folder_, stored)); }
    static void Type(QLineEdit* box, const std::string& text) { SetBoxText(box, text); }
    void ExpectNotice(const std::string& text) {
        ASSERT_FALSE(dialogs_->shown().empty());
        EXPECT_EQ(dialogs_->shown().back().text, text);
        EXPECT_EQ(dialogs_->shown().back().title, "Morvane");
    }

    std::unique_ptr<LevelMaker> editor_;
    std::unique_ptr<MiscCreators> window_;
};

TEST_F(CreatorsWindow, LoadReadsTheFourListsCreatesMissingOnesAndFillsTheChoosers) {
    WriteFile(kEquipFile, FormatContentListFile(",Sword:iron:5:40//,Helmet:Cap:1:15//"));
    WriteFile(kItemFile, FormatContentListFile("\xD7Potion\xD6" "1\xD6\xD6\\e.mve\xD6" "1\xD6" "1"));
    int changes = 0;
    Load();
    window_->ChoosersChanged = [&] { ++changes; };
    EXPECT_EQ(ListLines(window_->lstcurequip), (std::vector<std::string>{"Cap-Helmet", "iron-Sword"}));
    EXPECT_EQ(ListLines(window_->lstCItems), (std::vector<std::string>{"Potion"}));
    EXPECT_EQ(File(kSkillFile), "\"\"\r\n");
    EXPECT_EQ(window_->LSkillPath, kSkillFile);
    EXPECT_EQ(window_->PileChoices(), (std::vector<std::string>{"iron-Sword", "Cap-Helmet", "Potion"}));

    // Reading the lists again, as the level editor does after saving a file,
    // shows each entry once.
    for (int n = 0; n < 4; ++n) window_->UpdateLists(n);
    EXPECT_EQ(window_->RewardChoices(), (std::vector<std::string>{"Cap-Helmet", "iron-Sword", "Potion"}));
    EXPECT_EQ(window_->PileChoices().size(), 3u);
    EXPECT_GT(changes, 0);
}

// A command moves only the list rows it changes: after each one every list
// box shows what a full refill with its list shows, with nothing chosen, and
// the choosers show the lists as last read.
TEST_F(CreatorsWindow, AfterEveryCommandEachListShowsWhatARefillShows) {
    // Keys that differ only in letter case, so the sorted lists have ties
    // to keep in list order.
    WriteFile(kEquipFile, FormatContentListFile(",Sword:iron:5:40//,Helmet:Cap:1:15//,Sword:Iron:6:40//,Boots:cap:1:1//"));
    WriteFile(kSkillFile, FormatContentListFile("/Fire:1:1:Dam:2/heal:0:1:HP:1/Heal:0:1:MP:1"));
    WriteFile(kItemFile, FormatContentListFile("\xD7Potion\xD6" "1\xD6\xD6\\e.mve\xD6" "1\xD6" "1\xD7" "bread\xD6" "1\xD6\xD6\\e.mve\xD6" "1\xD6" "1"));
    WriteFile("\\config\\enemy lists\\enemylist.mvc", FormatContentListFile("\\Orc:Warrior:1:1:1\\Bat:Warrior:1:1:1\\Rat:Warrior:1:1:1"));
    ConnectEditorHooks();  // the pile chooser reads the creators' lists
    Load();
    MiscCreators& w = *window_;
    using K = ContentListKind;
    const std::tuple<const char*, platform::EntryList*, K, bool> boxes[] = {
        {"lstcurequip", w.lstcurequip, K::Equipment, true},
        {"spelllistbox", w.spelllistbox, K::Skills, true},
        {"lstEnemList", w.lstEnemList, K::Enemies, false},
        {"lstCItems", w.lstCItems, K::Items, false},
    };
    // `shown`: the lists the command shows again.
    const auto expectRefilled = [&](const std::string& after, const std::vector<K>& shown) {
        for (const auto& [name, box, kind, sorted] : boxes) {
            const std::vector<std::string> entries = ListEntries(kind, Content().of(kind));
            EXPECT_EQ(ListLines(box), sorted ? SortedEntries(entries) : entries) << name << " after " << after;
            if (std::find(shown.begin(), shown.end(), kind) == shown.end()) continue;
            EXPECT_EQ(box->currentRow(), -1) << name << " after " << after;
            EXPECT_TRUE(box->selectionModel()->selectedIndexes().isEmpty()) << name << " after " << after;
        }
        // The choosers show the lists as last read, each in its box; just
        // after a read, that is the lists' texts.
        w.cmdaddarticle_Click();
        EXPECT_EQ(ListLines(w.artequip), w.RewardChoices()) << after;
        w.cmdcancelartequip_Click();
        editor_->OpenPileEditor();
        EXPECT_EQ(ListLines(editor_->tools.lstNP[1]), w.PileChoices()) << after;
        editor_->cmdGIs_Click(4);  // Cancel
        if (after.find("read") == std::string::npos) return;
        const auto read = [](K kind) { return ListEntries(kind, Content().of(kind)); };
        std::vector<std::string> rewards = read(K::Equipment), pile = read(K::Equipment);
        for (std::string& e : read(K::Skills)) rewards.push_back(std::move(e));
        for (std::string& e : read(K::Items)) {
            rewards.push_back(e);
            pile.push_back(std::move(e));
        }
        EXPECT_EQ(w.RewardChoices(), SortedEntries(rewards)) << after;
        EXPECT_EQ(w.PileChoices(), pile) << after;
    };
    const auto equipDone = [&](const char* name, int type) {
        Type(w.txtequipname, name);
        w.lstequiptype->setCurrentRow(type);
        w.cmddoneequip_Click();
        Settle();
    };
    const auto skillDone = [&](const char* name) {
        Type(w.spellstats[0], name);
        w.cmddonespellcreate_Click();
        Settle();
    };
    const auto itemDone = [&](const char* name) {
        Type(w.txtICInput[0], name);
        Type(w.txtICInput[2], "\\e.mve");
        w.cmdCItems_Click(9);
        Settle();
    };
    const auto enemyDone = [&](const char* name) {
        Type(w.enemystats[0], name);
        w.cmddoneencreate_Click();
    };
    const std::tuple<const char*, std::vector<K>, std::function<void()>> steps[] = {
        {"equipment Create, Done", {K::Equipment}, [&] { w.OpenPage(CreatorPage::Equipment); w.cmdcreatequip_Click(); Settle(); equipDone("CAP", 4); }},
        {"equipment Edit, Done renamed", {K::Equipment}, [&] { SelectLine(w.lstcurequip, "iron-Sword"); w.cmdeditequip_Click(); Settle(); equipDone("Zweihander", 1); }},
        {"equipment Edit, Done renamed to a tie", {K::Equipment}, [&] { SelectLine(w.lstcurequip, "Zweihander-Sword"); w.cmdeditequip_Click(); Settle(); equipDone("IRON", 1); }},
        {"equipment Remove", {K::Equipment}, [&] { SelectLine(w.lstcurequip, "Cap-Helmet"); w.cmdremoveequip_Click(); }},
        {"equipment Undo Remove", {K::Equipment}, [&] { w.cmdundoequipremove_Click(); }},
        {"skill Create, Done", {K::Skills}, [&] { w.OpenPage(CreatorPage::Skills); w.cmdcreatespell_Click(); Settle(); skillDone("FIRE"); }},
        {"skill Edit, Done renamed", {K::Skills}, [&] { SelectLine(w.spelllistbox, "Fire-Dam"); w.cmdeditspell_Click(); Settle(); skillDone("Ice"); }},
        {"skill Remove", {K::Skills}, [&] { SelectLine(w.spelllistbox, "heal-HP"); w.cmdremovespell_Click(); }},
        {"item Create, Done", {K::Items}, [&] { w.OpenPage(CreatorPage::Items); w.cmdCItems_Click(0); Settle(); itemDone("Apple"); }},
        {"item Edit, Done renamed", {K::Items}, [&] { SelectLine(w.lstCItems, "Potion"); w.cmdCItems_Click(1); Settle(); itemDone("Elixir"); }},
        {"item Remove", {K::Items}, [&] { SelectLine(w.lstCItems, "bread"); w.cmdCItems_Click(2); }},
        {"enemy Create, Done", {K::Enemies}, [&] { w.ShowEnemyList(Content().EnemyList, {}); w.cmdlistenemadd_Click(); enemyDone("Ant"); }},
        {"enemy Edit, Done renamed", {K::Enemies}, [&] { SelectLine(w.lstEnemList, "Bat-Warrior"); w.cmdlistenemedit_Click(); enemyDone("Wasp"); }},
        {"enemy Remove", {K::Enemies}, [&] { SelectLine(w.lstEnemList, "Orc-Warrior"); w.cmdlistenemremove_Click(); }},
        {"enemy Undo Remove", {K::Enemies}, [&] { w.cmdundoremove_Click(); }},
        {"the lists read again", {K::Equipment, K::Skills, K::Enemies, K::Items}, [&] { for (int n = 0; n < 4; ++n) w.UpdateLists(n); }},
        {"another equipment list read", {K::Equipment}, [&] {
             WriteFile("\\config\\equip lists\\other.mvc", FormatContentListFile(",Bow:yew:3:20//,Bow:Ash:2:20//"));
             w.LEquipPath = "\\config\\equip lists\\other.mvc";
             w.UpdateLists(0);
         }},
    };
    expectRefilled("the load (every list read)", {K::Equipment, K::Skills, K::Enemies, K::Items});
    for (const auto& [name, shown, run] : steps) {
        // Each command starts with a row chosen in every list.
        for (const auto& box : boxes)
            if (std::get<1>(box)->count() > 1) std::get<1>(box)->setCurrentRow(1);
        run();
        expectRefilled(name, shown);
    }
    EXPECT_TRUE(dialogs_->shown().empty());
}

// A list whose item holds a double quote was read as the part before it, and
// the next Remove or Done wrote that part over the whole file.
TEST_F(CreatorsWindow, AListReadOnlyInPartIsNeverWrittenOver) {
    Load();
    MiscCreators& w = *window_;
    using K = ContentListKind;
    struct Case {
        K kind;
        const char* file;
        std::string list;      // as the list was read whole
        std::string damaged;   // the list's record as edited by hand, with a quote
        std::function<void()> remove, done, cancel;
    };
    const Case cases[] = {
        {K::Equipment, kEquipFile, ",Sword:iron:5:40//,Helmet:Cap:1:15//", ",Helmet:Cap \"of\" Iron:1:15//",
         [&] { SelectLine(w.lstcurequip, "iron-Sword"); w.cmdremoveequip_Click(); },
         [&] {
             w.OpenPage(CreatorPage::Equipment);
             w.cmdcreatequip_Click();
             Settle();
             Type(w.txtequipname, "CAP");
             w.lstequiptype->setCurrentRow(4);
             w.cmddoneequip_Click();
         },
         [&] { w.cmdcancelequip_Click(); }},
        {K::Skills, kSkillFile, "/Fire:1:1:Dam:2/heal:0:1:HP:1", "/Bridge \"fixed\":0:1:HP:1",
         [&] { SelectLine(w.spelllistbox, "Fire-Dam"); w.cmdremovespell_Click(); },
         [&] {
             w.OpenPage(CreatorPage::Skills);
             w.cmdcreatespell_Click();
             Settle();
             Type(w.spellstats[0], "Ice");
             w.cmddonespellcreate_Click();
         },
         [&] { w.cmdcancelspellcreate_Click(); }},
        {K::Items, kItemFile, "\xD7Potion\xD6" "1\xD6\xD6\\e.mve\xD6" "1\xD6" "1",
         "\xD7" "Bread \"fresh\"\xD6" "1\xD6\xD6\\e.mve\xD6" "1\xD6" "1",
         [&] { SelectLine(w.lstCItems, "Potion"); w.cmdCItems_Click(2); },
         [&] {
             w.OpenPage(CreatorPage::Items);
             w.cmdCItems_Click(0);
             Settle();
             Type(w.txtICInput[0], "Apple");
             Type(w.txtICInput[2], "\\e.mve");
             w.cmdCItems_Click(9);
         },
         [&] { w.cmdCItems_Click(10); }},
        {K::Enemies, "\\config\\enemy lists\\enemylist.mvc", "\\Orc:Warrior:1:1:1", "\\Bat \"Big\":Warrior:1:1:1",
         [&] { SelectLine(w.lstEnemList, "Orc-Warrior"); w.cmdlistenemremove_Click(); },
         [&] {
             w.OpenPage(CreatorPage::Enemies);
             w.cmdlistenemadd_Click();
             Type(w.enemystats[0], "Ant");
             w.cmddoneencreate_Click();
         },
         [&] {
             dialogs_->AnswerMessage(DialogAnswer::Yes);
             w.cmdcancelencreate_Click();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const int number = static_cast<int>(c.kind);
        WriteFile(c.file, FormatContentListFile(c.list));
        w.UpdateLists(number);
        ASSERT_EQ(Content().of(c.kind), c.list);

        // Edited by hand while the creators hold the list, then read again.
        const std::string damaged = "\"" + c.list + c.damaged + "\"\r\n";
        WriteFile(c.file, damaged);
        dialogs_->AnswerMessage(DialogAnswer::Ok);
        w.UpdateLists(number);
        ASSERT_FALSE(dialogs_->shown().empty());
        const std::string notice = dialogs_->shown().back().text;
        EXPECT_NE(notice.find(c.file), std::string::npos) << notice;
        EXPECT_NE(notice.find(kQuoteInsideItemText), std::string::npos) << notice;
        EXPECT_EQ(Content().of(c.kind), c.list);

        for (const auto& [what, command] : {std::pair{"Remove", c.remove}, std::pair{"Done", c.done}}) {
            SCOPED_TRACE(what);
            dialogs_->AnswerMessage(DialogAnswer::Ok);
            command();
            ExpectNotice(notice);
            EXPECT_EQ(File(c.file), damaged);
        }

        c.cancel();
        Settle();

        // Mended and read again whole: the list is written once more.
        WriteFile(c.file, FormatContentListFile(c.list));
        w.UpdateLists(number);
        c.remove();
        EXPECT_NE(File(c.file), FormatContentListFile(c.list));
    }
}

TEST_F(CreatorsWindow, TheGameWindowLoadsTheCreatorsHiddenOnce) {
    WriteFile(kItemFile, FormatContentListFile("\xD7Potion\xD6" "1\xD6\xD6\\e.mve\xD6" "1\xD6" "1"));
    ConnectCreators(*main_);
    ASSERT_TRUE(main_->later.loadCreators);
    main_->later.loadCreators();
    MiscCreators* loaded = MiscCreators::Existing();
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(loaded->isVisible());
    EXPECT_EQ(ListLines(loaded->lstCItems), (std::vector<std::string>{"Potion"}));
    EXPECT_EQ(&MiscCreators::Get(), loaded);
    delete loaded;
}

TEST_F(CreatorsWindow, ABattleLeavesTheListsUnread) {
    WriteFile(kItemFile, FormatContentListFile("\xD7Potion\xD6" "1\xD6\xD6\\e.mve\xD6" "1\xD6" "1"));
    Game().Flags.InCombat = true;
    Load();
    EXPECT_EQ(window_->lstCItems->count(), 0);
    EXPECT_EQ(window_->LItemPath, "");
}

TEST_F(CreatorsWindow, PageSwitchStepsOnTheVirtualClock) {
    Load();
    struct Case {
        CreatorPage page;
        std::function<void()> open, close;
        int openTicks, closeTicks;  // steps + the tick that ends the switch
        int wideWindow, restWindow;  // pixels
    };
    MiscCreators& w = *window_;
    const Case cases[] = {
        {CreatorPage::Skills, [&] { w.cmdcreatespell_Click(); }, [&] { w.cmdcancelspellcreate_Click(); }, 24, 24,
         5805 / 15, 1965 / 15},
        {CreatorPage::Items, [&] { w.cmdCItems_Click(0); }, [&] { w.cmdCItems_Click(10); }, 21, 21, 5805 / 15,
         2535 / 15},
        {CreatorPage::Equipment, [&] { w.cmdcreatequip_Click(); }, [&] { w.cmdcancelequip_Click(); }, 22, 23,
         6165 / 15, 2535 / 15},
    };
    for (const Case& c : cases) {
        window_->OpenPage(c.page);
        EXPECT_TRUE(editor_->setting);
        const int left = window_->x();
        for (auto [action, ticks, width] : {std::tuple{c.open, c.openTicks, c.wideWindow},
                                            std::tuple{c.close, c.closeTicks, c.restWindow}}) {
            action();
            int n = 0;
            while (window_->Animating() && n < 100) {
                platform::AdvanceVirtualClock(1);
                ++n;
            }
            EXPECT_EQ(n, ticks);
            EXPECT_EQ(window_->width(), width);
        }
        // The window moves 85 twips a step, so it comes back where it was
        // when both ways take the same number of steps.
        EXPECT_NEAR(window_->x(), left + (c.closeTicks - c.openTicks) * 85 / 15.0, 1);
    }
}

TEST_F(CreatorsWindow, MouseOverTheWindowRestsTheGrowingFramesUnlessAPanelIsOpen) {
    Load();
    MiscCreators& w = *window_;
    QWidget weapons(&w), rewards(&w);
    w.enemyweaponcreateframe = &weapons;
    w.rewardsframe = &rewards;
    const auto grow = [&] {
        weapons.resize(100, 3015 / 15);
        rewards.resize(5535 / 15, 80);
    };
    const auto moveOver = [&] {
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&w, &move);
    };
    grow();
    w.SubPanelOpen = true;
    moveOver();
    EXPECT_EQ(weapons.height(), 3015 / 15);
    EXPECT_EQ(rewards.width(), 5535 / 15);
    w.SubPanelOpen = false;
    moveOver();
    EXPECT_EQ(weapons.height(), 1335 / 15);
    EXPECT_EQ(weapons.width(), 100);
    EXPECT_EQ(rewards.width(), 2895 / 15);
    EXPECT_EQ(rewards.height(), 80);
    w.enemyweaponcreateframe = nullptr;
    w.rewardsframe = nullptr;
}

// Every list box of the window shows its chosen entry whole as its tool
// tip, chosen by a click or by the arrows.
TEST_F(CreatorsWindow, TheChosenEntryIsItsListsToolTipByClickAndByArrow) {
    Load();
    MiscCreators& w = *window_;
    const std::pair<const char*, QAbstractItemView*> lists[] = {
        {"lstbonuses", w.lstbonuses},     {"lstNPCs", w.lstNPCs},          {"lstReq", w.lstReq},
        {"rewardslist", w.rewardslist},   {"addspelllist", w.addspelllist}, {"artequip", w.artequip},
        {"lstCItems", w.lstCItems},       {"lstcurequip", w.lstcurequip},  {"lstEnemList", w.lstEnemList},
        {"spelllistbox", w.spelllistbox},
    };
    for (const auto& [name, list] : lists) ExpectTheToolTipFollowsTheChoice(list, name);
}

// The lists answer the player's choices: an item whose Edit was cancelled is
// no longer the list's line, so Remove removes nothing; the first Down in a
// list taken by Tab chooses its first line; a Ctrl+click leaves the piece's
// type chosen, with the picture chosen for it.
TEST_F(CreatorsWindow, TheListsTakeOnlyThePlayersChoice) {
    WriteFile(kItemFile, FormatContentListFile("\xD7" "Apple\xD6" "1\xD6\xD6\\e.mve\xD6" "1\xD6" "1\xD7"
                                               "Bread\xD6" "1\xD6\xD6\\e.mve\xD6" "1\xD6" "1"));
    WritePicture("\\images\\weapons\\iron.bmp", 144, 192);
    Load();
    MiscCreators& w = *window_;
    w.show();
    w.OpenPage(CreatorPage::Items);
    ClickLine(w.lstCItems, 0);
    w.cmdCItems_Click(1);  // "Edit"
    Settle();
    EXPECT_EQ(platform::SelectedRow(w.lstCItems), -1);
    w.cmdCItems_Click(10);  // "Cancel"
    Settle();
    w.cmdCItems_Click(2);  // "Remove"
    EXPECT_EQ(ListLines(w.lstCItems), (std::vector<std::string>{"Apple", "Bread"}));

    w.lstCItems->clearFocus();
    GiveFocus(w.lstCItems, Qt::TabFocusReason);
    PressKey(Qt::Key_Down);
    EXPECT_EQ(platform::SelectedRow(w.lstCItems), 0);
    PressKey(Qt::Key_Down);
    EXPECT_EQ(platform::SelectedRow(w.lstCItems), 1);

    w.OpenPage(CreatorPage::Equipment);
    w.cmdcreatequip_Click();
    Settle();
    Type(w.txtequipname, "Iron Sword");
    ClickLine(w.lstequiptype, 1);  // "Sword"
    w.cmdsetequippic_Click();
    dialogs_->AnswerOpen(Full("\\images\\weapons\\iron.bmp"));
    w.cmdbrowse2_Click();
    w.cmdclose_Click();
    ClickLine(w.lstequiptype, 1, Qt::ControlModifier);
    EXPECT_EQ(platform::SelectedRow(w.lstequiptype), 1);
    EXPECT_EQ(w.EquipPicturePath, "\\images\\weapons\\iron.bmp");
    ClickLine(w.lstequiptype, 1);  // the same type again
    EXPECT_EQ(w.EquipPicturePath, "\\images\\weapons\\iron.bmp");
    ClickLine(w.lstequiptype, 2);  // another type drops the picture
    EXPECT_EQ(w.EquipPicturePath, "");
    ClickLine(w.lstequiptype, 1);
    w.cmddoneequip_Click();
    Settle();
    EXPECT_EQ(File(kEquipFile), FormatContentListFile(",Sword:Iron Sword:://"));
}

TEST_F(CreatorsWindow, EveryLabelOfEachPageShowsItsWholeText) {
    Load();
    MiscCreators& w = *window_;
    window_->show();
    for (CreatorPage page : {CreatorPage::Skills, CreatorPage::Items, CreatorPage::Equipment}) {
        window_->OpenPage(page);
        if (page == CreatorPage::Skills) w.cmdcreatespell_Click();
        if (page == CreatorPage::Items) w.cmdCItems_Click(0);
        if (page == CreatorPage::Equipment) w.cmdcreatequip_Click();
        for (int n = 0; window_->Animating() && n < 100; ++n) platform::AdvanceVirtualClock(1);
        EXPECT_EQ(test::LabelsCutOff(w), std::vector<std::string>{}) << static_cast<int>(page);
        if (page == CreatorPage::Skills) w.cmdcancelspellcreate_Click();
        if (page == CreatorPage::Items) w.cmdCItems_Click(10);
        if (page == CreatorPage::Equipment) w.cmdcancelequip_Click();
        for (int n = 0; window_->Animating() && n < 100; ++n) platform::AdvanceVirtualClock(1);
    }
}

TEST_F(CreatorsWindow, EveryPageShowsItsWholeTexts) {
    Load();
    MiscCreators& w = *window_;
    const std::vector<std::string> none;
    w.OpenPage(CreatorPage::Items);
    EXPECT_EQ(TextsCutOff(w), none);
    w.cmdCItems_Click(0);
    Settle();
    EXPECT_EQ(TextsCutOff(w), none);
    w.cmdCItems_Click(5);
    EXPECT_EQ(TextsCutOff(w), none);
    w.cmdCItems_Click(8);
    w.cmdCItems_Click(10);
    Settle();
    w.cmdCItems_Click(3);

    w.OpenPage(CreatorPage::Equipment);
    EXPECT_EQ(TextsCutOff(w), none);
    w.cmdcreatequip_Click();
    Settle();
    EXPECT_EQ(TextsCutOff(w), none);
    w.cmdaddbonus_Click();
    EXPECT_EQ(TextsCutOff(w), none);
    w.ResetBonusScreen();
    w.bonusframe->hide();
    w.cmdsetequippic_Click();
    EXPECT_EQ(TextsCutOff(w), none);
    w.cmdcancelequip_Click();
    Settle();
    w.cmdcloseeq_Click();

    w.OpenPage(CreatorPage::Skills);
    EXPECT_EQ(TextsCutOff(w), none);
    w.cmdcreatespell_Click();
    Settle();
    EXPECT_EQ(TextsCutOff(w), none);
}

TEST_F(CreatorsWindow, PageCommandsWaitForTheSwitchToEnd) {
    Load();
    window_->OpenPage(CreatorPage::Items);
    window_->cmdCItems_Click(0);
    Type(window_->txtICInput[0], "Potion");
    window_->cmdCItems_Click(10);  // Cancel while the page still widens
    Settle();
    EXPECT_EQ(platform::ToWin1252(window_->txtICInput[0]->text()), "Potion");
    EXPECT_FALSE(window_->lstCItems->isEnabled());
    window_->cmdCItems_Click(10);
    Settle();
    EXPECT_EQ(platform::ToWin1252(window_->txtICInput[0]->text()), "");
    EXPECT_TRUE(window_->lstCItems->isEnabled());
}

TEST_F(CreatorsWindow, ItemWithRequirementAndEventSavedLoadedAndGuarded) {
    WriteFile("\\events\\heal.mve", "x");
    Load();
    MiscCreators& w = *window_;
    w.OpenPage(CreatorPage::Items);
    ASSERT_TRUE(w.CreateItemFrame->isVisible());
    w.cmdCItems_Click(0);
    Settle();
    Type(w.txtICInput[0], "Potion");
    Type(w.txtICInput[1], "3");
    dialogs_->AnswerOpen(Full("\\events\\heal.mve"));
    w.cmdCItems_Click(4);
    EXPECT_EQ(platform::ToWin1252(w.txtICInput[2]->text()), "\\events\\heal.mve");
    w.cmdCItems_Click(5);
    Type(w.txtICInput[3], "&Door");
    Type(w.txtICInput[4], "1");
    w.cmdCItems_Click(7);
    EXPECT_EQ(ListLines(w.lstReq), (std::vector<std::string>{"&Door = 1"}));
    w.cmdCItems_Click(9);
    Settle();
    const std::string potion = "\xD7Potion\xD6" "3\xD6\xF4&Door:1\xD6\\events\\heal.mve\xD6" "1\xD6" "1";
    EXPECT_EQ(File(kItemFile), FormatContentListFile(potion));
    EXPECT_EQ(ListLines(w.lstCItems), (std::vector<std::string>{"Potion"}));

    // A second item, then the first renamed onto it: refused.
    w.cmdCItems_Click(0);
    Settle();
    Type(w.txtICInput[0], "Bread");
    Type(w.txtICInput[2], "\\events\\heal.mve");
    w.cmdCItems_Click(9);
    Settle();
    SelectLine(w.lstCItems, "Potion");
    w.cmdCItems_Click(1);
    Settle();
    Type(w.txtICInput[0], "Bread");
    dialogs_->AnswerMessage(DialogAnswer::Ok);
    w.cmdCItems_Click(9);
    ExpectNotice("You already have an Item called that!");
    w.cmdCItems_Click(10);
    Settle();

    // Save as, then Load the copy; a list outside the folder is refused.
    dialogs_->AnswerSave(Full("\\config\\item lists\\mine.mvc"));
    w.cmdCItems_Click(11);
    EXPECT_EQ(File("\\config\\item lists\\mine.mvc"), File(kItemFile));
    EXPECT_EQ(w.LItemPath, kItemFile);
    dialogs_->AnswerOpen(Full("\\config\\item lists\\mine.mvc"));
    w.cmdCItems_Click(12);
    EXPECT_EQ(w.LItemPath, "\\config\\item lists\\mine.mvc");
    const auto outside = folder_.parent_path() / "mv_outside_items.mvc";
    ASSERT_TRUE(WriteContentListFile(outside, potion));
    dialogs_->AnswerOpen(platform::FullPathText(outside)).AnswerMessage(DialogAnswer::Ok);
    w.cmdCItems_Click(12);
    std::filesystem::remove(outside);
    ExpectNotice("Please don't work with lists outside of the Morvane folder");
    EXPECT_EQ(w.LItemPath, "\\config\\item lists\\mine.mvc");

    // A separator typed into a box is refused before it reaches the list.
    w.cmdCItems_Click(0);
    Settle();
    Type(w.txtICInput[0], "Po\xD7tion");
    Type(w.txtICInput[2], "\\events\\heal.mve");
    dialogs_->AnswerMessage(DialogAnswer::Ok);
    w.cmdCItems_Click(9);
    EXPECT_EQ(ListLines(w.lstCItems).size(), 2u);
    EXPECT_FALSE(w.cmdCItems[3]->isEnabled());  // no Close while editing
    w.cmdCItems_Click(10);
    Settle();

    // Remove rewrites the current file without the item.
    SelectLine(w.lstCItems, "Potion");
    w.cmdCItems_Click(2);
    EXPECT_EQ(ListLines(w.lstCItems), (std::vector<std::string>{"Bread"}));
    EXPECT_EQ(File("\\config\\item lists\\mine.mvc").find("Potion"), std::string::npos);
}

// A browsed file whose name the record cannot hold is refused and changes
// nothing: a "," would split the list, a "`" come back as "\".
TEST_F(CreatorsWindow, ABrowsedFileNameTheRecordCannotHoldIsRefused) {
    WritePicture("\\images\\weapons\\iron,sword.bmp", 144, 192);
    WriteFile("\\events\\heal,big.mve", "x");
    Load();
    MiscCreators& w = *window_;
    w.OpenPage(CreatorPage::Equipment);
    w.cmdcreatequip_Click();
    Settle();
    w.cmdsetequippic_Click();
    dialogs_->AnswerOpen(Full("\\images\\weapons\\iron,sword.bmp")).AnswerMessage(DialogAnswer::Ok);
    w.cmdbrowse2_Click();
    ExpectNotice("The Picture box cannot hold the character \",\"!");
    EXPECT_EQ(w.EquipPicturePath, "");
    w.cmdclose_Click();

    w.OpenPage(CreatorPage::Items);
    w.cmdCItems_Click(0);
    Settle();
    dialogs_->AnswerOpen(Full("\\events\\heal,big.mve")).AnswerMessage(DialogAnswer::Ok);
    w.cmdCItems_Click(4);
    ExpectNotice("The Item's Event Path box cannot hold the character \",\"!");
    EXPECT_EQ(platform::ToWin1252(w.txtICInput[2]->text()), "");
}

// Done of the equipment and item creators: a name the carried lists cannot
// hold is refused and the list stays as it was; a name they can hold is
// written and read back whole.
TEST_F(CreatorsWindow, DoneRefusesANameTheCarriedListsCannotHold) {
    Load();
    MiscCreators& w = *window_;
    w.OpenPage(CreatorPage::Equipment);
    const std::string equipBefore = File(kEquipFile);
    w.cmdcreatequip_Click();
    Settle();
    Type(w.txtequipname, "Iron*Sword");
    w.lstequiptype->setCurrentRow(1);
    Type(w.txtequipvalue, "5");
    Type(w.txtequipdurability, "40");
    dialogs_->AnswerMessage(DialogAnswer::Ok);
    w.cmddoneequip_Click();
    ExpectNotice("The Name box cannot hold the character \"*\"!");
    EXPECT_EQ(File(kEquipFile), equipBefore);
    w.cmdcancelequip_Click();
    Settle();

    WriteFile("\\events\\read.mve", "x");
    w.OpenPage(CreatorPage::Items);
    for (const auto& [name, refused] : {std::pair{"Salt*Rock", true}, std::pair{"Scroll #1", false}}) {
        SCOPED_TRACE(name);
        w.cmdCItems_Click(0);
        Settle();
        Type(w.txtICInput[0], name);
        Type(w.txtICInput[1], "2");
        Type(w.txtICInput[2], "\\events\\read.mve");
        if (refused) dialogs_->AnswerMessage(DialogAnswer::Ok);
        w.cmdCItems_Click(9);  // "Done"
        Settle();
        if (refused) {
            ExpectNotice(std::string("The Item Name box cannot hold the character \"*\"!"));
            w.cmdCItems_Click(10);  // "Cancel"
            Settle();
            continue;
        }
        const std::optional<std::string> record = FindListRecord(ContentListKind::Items, Content().ItemList, name);
        ASSERT_TRUE(record);
        EXPECT_EQ(ItemRecord::Parse(*record).name, name);
        EXPECT_EQ(ItemRecord::Parse(*record).uses, "2");
        EXPECT_EQ(ItemRecord::Parse(*record).events, "\\events\\read.mve");
    }
}

TEST_F(CreatorsWindow, EquipmentWithBonusesAndPictureThenRemoveUndoAndLoad) {
    WritePicture("\\images\\weapons\\iron.bmp", 144, 192);
    WritePicture("\\images\\weapons\\old.bmp", 48, 192);
    Load();
    MiscCreators& w = *window_;
    w.OpenPage(CreatorPage::Equipment);
    w.cmdcreatequip_Click();
    Settle();
    Type(w.txtequipname, "Iron Sword");
    w.lstequiptype->setCurrentRow(1);
    Type(w.txtequipvalue, "5");
    Type(w.txtequipdurability, "40");
    w.cmdaddbonus_Click();
    Type(w.txtbonusname, "Might");
    Type(w.txtchanged, "2");
    w.cmddonebonus_Click();
    w.cmdaddbonus_Click();
    Type(w.txtbonusname, "Clumsy");
    w.bonusop[6]->click();
    Type(w.txtchanged, "1");
    w.cmddonebonus_Click();
    w.cmdsetequippic_Click();
    EXPECT_TRUE(w.SubPanelOpen);
    dialogs_->AnswerOpen(Full("\\images\\weapons\\old.bmp")).AnswerMessage(DialogAnswer::Ok);
    w.cmdbrowse2_Click();
    ExpectNotice("You must choose a valid picture file for that equipment type, for more information on correct "
                 "sizes refer to the Rules and Limitations");
    // A file that is no picture: the request to report it, then the reason.
    WriteFile("\\images\\weapons\\notes.bmp", "not a picture");
    const std::size_t before = dialogs_->shown().size();
    dialogs_->AnswerOpen(Full("\\images\\weapons\\notes.bmp"))
        .AnswerMessage(DialogAnswer::Ok)
        .AnswerMessage(DialogAnswer::Ok);
    w.cmdbrowse2_Click();
    ASSERT_EQ(dialogs_->shown().size(), before + 3);
    EXPECT_EQ(dialogs_->shown()[before + 1].text,
              "Please post the following error on the Morvane Bugs and Errors Forum if it wasn't to do with "
              "opening an invalid file type!");
    EXPECT_FALSE(dialogs_->shown().back().text.empty());
    EXPECT_EQ(w.EquipPicturePath, "");
    dialogs_->AnswerOpen(Full("\\images\\weapons\\iron.bmp"));
    w.cmdbrowse2_Click();
    EXPECT_EQ(w.EquipPicturePath, "\\images\\weapons\\iron.bmp");
    w.cmdclose_Click();
    w.cmddoneequip_Click();
    Settle();
    const std::string sword = ",Sword:Iron Sword:5:40/|Might:0:2|Clumsy:6:1/\\images\\weapons\\iron.bmp";
    EXPECT_EQ(File(kEquipFile), FormatContentListFile(sword));

    // Edit brings the piece back into the boxes, bonuses and picture included.
    SelectLine(w.lstcurequip, "Iron Sword-Sword");
    w.cmdeditequip_Click();
    Settle();
    EXPECT_EQ(platform::ToWin1252(w.txtequipname->text()), "Iron Sword");
    EXPECT_EQ(w.lstequiptype->currentRow(), 1);
    EXPECT_EQ(ListLines(w.lstbonuses), (std::vector<std::string>{"Might", "Clumsy"}));
    EXPECT_EQ(w.EquipPicturePath, "\\images\\weapons\\iron.bmp");
    w.cmdcancelequip_Click();
    Settle();

    // The same key again is refused.
    w.cmdcreatequip_Click();
    Settle();
    Type(w.txtequipname, "Iron Sword");
    w.lstequiptype->setCurrentRow(1);
    dialogs_->AnswerMessage(DialogAnswer::Ok);
    w.cmddoneequip_Click();
    ExpectNotice("You already have something named that!");
    w.cmdcancelequip_Click();
    Settle();

    // Remove, Load another list: the removal cannot be undone into it.
    WriteFile("\\config\\equip lists\\other.mvc", FormatContentListFile(",Boots:Clogs:1:5//"));
    SelectLine(w.lstcurequip, "Iron Sword-Sword");
    w.cmdremoveequip_Click();
    EXPECT_TRUE(w.cmdundoequipremove->isEnabled());
    EXPECT_EQ(File(kEquipFile), "\"\"\r\n");
    dialogs_->AnswerOpen(Full("\\config\\equip lists\\other.mvc"));
    w.cmdEquipLoad_Click();
    EXPECT_FALSE(w.cmdundoequipremove->isEnabled());
    w.cmdundoequipremove_Click();
    EXPECT_EQ(File("\\config\\equip lists\\other.mvc"), FormatContentListFile(",Boots:Clogs:1:5//"));

    // Undo of a removal puts the piece back at the end.
    SelectLine(w.lstcurequip, "Clogs-Boots");
    w.cmdremoveequip_Click();
    w.cmdundoequipremove_Click();
    EXPECT_EQ(File("\\config\\equip lists\\other.mvc"), FormatContentListFile(",Boots:Clogs:1:5//"));
}

TEST_F(CreatorsWindow, TheBonusEditorEndsWithItsPiece) {
    Load();
    MiscCreators& w = *window_;
    w.OpenPage(CreatorPage::Equipment);
    w.cmdcreatequip_Click();
    Settle();
    w.cmdaddbonus_Click();
    Type(w.txtbonusname, "Might");
    Type(w.txtchanged, "2");
    w.cmddonebonus_Click();
    SelectLine(w.lstbonuses, "Might");
    w.cmdeditbonus_Click();
    ASSERT_TRUE(w.EditingBonus);
    dialogs_->AnswerMessage(DialogAnswer::Ok);
    w.cmdrembonus_Click();  // refused while the bonus is edited
    EXPECT_EQ(w.EquipBonuses, "|Might:0:2");
    w.cmdcancelequip_Click();
    Settle();
    EXPECT_FALSE(w.bonusframe->isVisible());
    EXPECT_FALSE(w.EditingBonus);

    // A bonus half typed when the piece ends goes with it.
    w.cmdcreatequip_Click();
    Settle();
    w.cmdaddbonus_Click();
    Type(w.txtbonusname, "Late");
    Type(w.txtchanged, "1");
    Type(w.txtequipname, "Plain");
    w.cmddoneequip_Click();
    Settle();
    EXPECT_FALSE(w.bonusframe->isVisible());
    EXPECT_EQ(platform::ToWin1252(w.txtbonusname->text()), "");
    EXPECT_EQ(File(kEquipFile), FormatContentListFile(",Fists:Plain:://"));
    w.cmdcreatequip_Click();
    Settle();
    EXPECT_EQ(w.EquipBonuses, "");
    EXPECT_EQ(w.lstbonuses->count(), 0);
}

TEST_F(CreatorsWindow, SkillsOfEachKindWithRefusals) {
    Load();
    MiscCreators& w = *window_;
    w.OpenPage(CreatorPage::Skills);
    for (int kind = 0; kind < 3; ++kind) {
        w.cmdcreatespell_Click();
        Settle();
        Type(w.spellstats[0], "S" + std::to_string(kind));
        Type(w.spellstats[3 + kind], "4");
        w.spellop[kind]->setChecked(true);
        w.cmddonespellcreate_Click();
        Settle();
    }
    EXPECT_EQ(File(kSkillFile), FormatContentListFile("/S0:0:1:Dam:4/S1:0:1:HP:4/S2:0:1:MP:4"));
    EXPECT_EQ(ListLines(w.spelllistbox), (std::vector<std::string>{"S0-Dam", "S1-HP", "S2-MP"}));

    w.cmdcreatespell_Click();
    Settle();
    dialogs_->AnswerMessage(DialogAnswer::Ok);
    w.cmddonespellcreate_Click();
    ExpectNotice("You must enter a name for the skill!");
    Type(w.spellstats[0], "S0");
    dialogs_->AnswerMessage(DialogAnswer::Ok);
    w.cmddonespellcreate_Click();
    ExpectNotice("You already have a skill with that name and kind!");
    w.cmdcancelspellcreate_Click();
    Settle();

    // A list file that cannot be written: said so, and the list and the
    // edit area stay as they were.
    w.LSkillPath = "\\config\\gone\\skills.mvc";
    w.cmdcreatespell_Click();
    Settle();
    Type(w.spellstats[0], "Lost");
    dialogs_->AnswerMessage(DialogAnswer::Ok);
    w.cmddonespellcreate_Click();
    EXPECT_NE(dialogs_->shown().back().text.find("\\config\\gone\\skills.mvc"), std::string::npos);
    EXPECT_EQ(Content().SkillList, "/S0:0:1:Dam:4/S1:0:1:HP:4/S2:0:1:MP:4");
    EXPECT_EQ(platform::ToWin1252(w.spellstats[0]->text()), "Lost");
    w.cmdcancelspellcreate_Click();
    Settle();
    w.LSkillPath = kSkillFile;

    // A clicked entry becomes the list's tool tip.
    // Edit changes the kind in place: the record keeps its position.
    SelectLine(w.spelllistbox, "S0-Dam");
    w.cmdeditspell_Click();
    Settle();
    EXPECT_EQ(platform::ToWin1252(w.spellstats[3]->text()), "4");
    Type(w.spellstats[3], "");
    Type(w.spellstats[5], "9");
    w.spellop[2]->setChecked(true);
    w.cmddonespellcreate_Click();
    Settle();
    EXPECT_EQ(File(kSkillFile), FormatContentListFile("/S0:0:1:MP:9/S1:0:1:HP:4/S2:0:1:MP:4"));
    EXPECT_FALSE(w.EditingSkill);

    // Save as writes a copy; the current file stays the one written to.
    dialogs_->AnswerSave(Full("\\config\\skill lists\\copy.mvc"));
    w.cmdSkillSave_Click();
    EXPECT_EQ(File("\\config\\skill lists\\copy.mvc"), File(kSkillFile));
    EXPECT_EQ(w.LSkillPath, kSkillFile);

    w.show();
    ClickLine(w.spelllistbox, 1);
    EXPECT_EQ(w.spelllistbox->toolTip(), QStringLiteral("S1-HP"));
    w.cmdremovespell_Click();
    EXPECT_EQ(File(kSkillFile), FormatContentListFile("/S0:0:1:MP:9/S2:0:1:MP:4"));
    w.cmdclosespell_Click();
    EXPECT_FALSE(editor_->setting);
    EXPECT_FALSE(w.isVisible());
}

// Each state of the window shows part of its controls: a page's list state
// is narrow, its edit area beyond the window's edge; the small frames cover
// what lies under them. Tab and Backtab stop only at what the state shows.
TEST_F(CreatorsWindow, TabStopsOnlyAtWhatEachStateShows) {
    Load();
    MiscCreators& w = *window_;
    const struct {
        const char* name;
        std::function<void()> enter;
        std::function<QWidget*()> focus;  // where the focus starts
    } states[] = {
        {"items", [&] { w.OpenPage(CreatorPage::Items); }, [&] { return w.lstCItems; }},
        {"an item made", [&] { w.cmdCItems_Click(0); Settle(); }, [&] { return w.txtICInput[0]; }},
        {"Add Requirement", [&] { w.cmdCItems_Click(5); }, [&] { return w.txtICInput[3]; }},
        {"the item page again",
         [&] {
             w.cmdCItems_Click(8);
             w.cmdCItems_Click(10);
             Settle();
         },
         [&] { return w.lstCItems; }},
        {"equipment", [&] { w.OpenPage(CreatorPage::Equipment); }, [&] { return w.lstcurequip; }},
        {"a piece made", [&] { w.cmdcreatequip_Click(); Settle(); }, [&] { return w.txtequipname; }},
        {"Add Bonus", [&] { w.cmdaddbonus_Click(); }, [&] { return w.txtbonusname; }},
        {"the piece's picture",
         [&] {
             dialogs_->AnswerMessage(DialogAnswer::Yes);
             w.cmdcancelbonus_Click();
             w.cmdsetequippic_Click();
         },
         [&] { return w.txtequipname; }},
        {"skills",
         [&] {
             w.cmdcancelequip_Click();
             Settle();
             w.OpenPage(CreatorPage::Skills);
         },
         [&] { return w.spelllistbox; }},
        {"a skill made", [&] { w.cmdcreatespell_Click(); Settle(); }, [&] { return w.spellstats[0]; }},
        {"NPCs",
         [&] {
             w.cmdcancelspellcreate_Click();
             Settle();
             w.OpenPage(CreatorPage::NPCs);
         },
         [&] { return w.lstNPCs; }},
        {"an NPC made", [&] { w.cmdNPCs_Click(0); Settle(); }, [&] { return w.txtNPC[0]; }},
        {"enemies",
         [&] {
             w.cmdNPCs_Click(3);
             Settle();
             w.OpenPage(CreatorPage::Enemies);
         },
         [&] { return w.lstEnemList; }},
        {"an enemy made", [&] { w.cmdlistenemadd_Click(); }, [&] { return w.enemystats[0]; }},
        {"the reward picker", [&] { w.cmdaddarticle_Click(); }, [&] { return w.artequip; }},
        {"the enemy's picture",
         [&] {
             w.cmdcancelartequip_Click();
             w.cmdopenpic_Click();
         },
         [&] { return w.enemystats[0]; }},
    };
    for (const auto& state : states) {
        SCOPED_TRACE(state.name);
        state.enter();
        if (HasFatalFailure()) return;
        GiveFocus(state.focus(), Qt::OtherFocusReason);
        EXPECT_EQ(StopsOutOfSight(), std::vector<std::string>{});
    }
}

// Each state the author brings the window to with the mouse puts the focus
// on the control it is for: a page opened, its list; Create, the name box;
// a small frame shown, its first control (the picker's list); a frame closed,
// the button that opened it; an edit area closed, the list. The control is
// in sight, and a word typed there changes nothing else.
TEST_F(CreatorsWindow, EachStateGivesTheKeysToTheControlItIsFor) {
    WriteFile(kSkillFile, FormatContentListFile("/Spark:5:1:Dam:9"));
    Load();
    MiscCreators& w = *window_;
    const auto click = [this](QWidget* control) {
        ClickInto(control);
        Settle();
    };
    const struct {
        const char* name;
        std::function<void()> enter;
        std::function<QWidget*()> focus;  // the control the state is for
    } states[] = {
        {"the item page", [&] { w.OpenPage(CreatorPage::Items); }, [&] { return w.lstCItems; }},
        {"Create", [&] { click(w.cmdCItems[0]); }, [&] { return w.txtICInput[0]; }},
        {"Add Requirement", [&] { click(w.cmdCItems[5]); }, [&] { return w.txtICInput[3]; }},
        {"Add Requirement's Cancel", [&] { click(w.cmdCItems[8]); }, [&] { return w.cmdCItems[5]; }},
        {"the item's Cancel", [&] { click(w.cmdCItems[10]); }, [&] { return w.lstCItems; }},
        {"the equipment page",
         [&] {
             w.cmdCItems_Click(3);
             w.OpenPage(CreatorPage::Equipment);
         },
         [&] { return w.lstcurequip; }},
        {"Create a piece", [&] { click(w.cmdcreatequip); }, [&] { return w.txtequipname; }},
        {"Add Bonus", [&] { click(w.cmdaddbonus); }, [&] { return w.txtbonusname; }},
        {"the bonus's Cancel",
         [&] {
             dialogs_->AnswerMessage(DialogAnswer::Yes);
             click(w.cmdcancelbonus);
         },
         [&] { return w.cmdaddbonus; }},
        {"the piece's picture", [&] { click(w.cmdsetequippic); }, [&] { return w.cmdbrowse2; }},
        {"the picture's Close", [&] { click(w.cmdclose); }, [&] { return w.cmdsetequippic; }},
        {"the piece's Cancel", [&] { click(w.cmdcancelequip); }, [&] { return w.lstcurequip; }},
        {"the skill page",
         [&] {
             w.cmdcloseeq_Click();
             w.OpenPage(CreatorPage::Skills);
         },
         [&] { return w.spelllistbox; }},
        {"Create a skill", [&] { click(w.cmdcreatespell); }, [&] { return w.spellstats[0]; }},
        {"the skill's Cancel", [&] { click(w.cmdcancelspellcreate); }, [&] { return w.spelllistbox; }},
        {"the NPC page",
         [&] {
             w.cmdclosespell_Click();
             w.OpenPage(CreatorPage::NPCs);
         },
         [&] { return w.lstNPCs; }},
        {"Create an NPC", [&] { click(w.cmdNPCs[0]); }, [&] { return w.txtNPC[0]; }},
        {"the NPC's Cancel", [&] { click(w.cmdNPCs[5]); }, [&] { return w.lstNPCs; }},
        {"the enemy list",
         [&] {
             w.cmdNPCs_Click(3);
             w.OpenPage(CreatorPage::Enemies);
         },
         [&] { return w.lstEnemList; }},
        {"Add an enemy", [&] { click(w.cmdlistenemadd); }, [&] { return w.enemystats[0]; }},
        {"the skill picker",
         [&] {
             ClickLine(w.enemylistbox[0], 1);  // a mage, who may have skills
             click(w.cmdenaddspell);
         },
         [&] { return w.addspelllist; }},
        {"the skill picker's OK",
         [&] {
             ClickLine(w.addspelllist, 0);
             click(w.cmdaddspell);
         },
         [&] { return w.cmdenaddspell; }},
        {"the skill picker's Cancel",
         [&] {
             EXPECT_EQ(ListLines(w.enemylistbox[1]), std::vector<std::string>{"Spark-Dam"}) << "OK took no skill";
             click(w.cmdenaddspell);
             click(w.cmdcanceladdspelllist);
         },
         [&] { return w.cmdenaddspell; }},
        {"the reward picker",
         [&] {
             // The rewards frame grows under the mouse and shows its buttons.
             QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), w.rewardsframe->mapToGlobal(QPointF(10, 10)),
                              Qt::NoButton, Qt::NoButton, Qt::NoModifier);
             QApplication::sendEvent(w.rewardsframe, &move);
             click(w.cmdaddarticle);
         },
         [&] { return w.artequip; }},
        {"the reward picker's Cancel", [&] { click(w.cmdcancelartequip); }, [&] { return w.cmdaddarticle; }},
        {"the enemy's picture", [&] { click(w.cmdopenpic); }, [&] { return w.cmdclearpic; }},
        {"the picture's Close", [&] { click(w.cmdclosepic); }, [&] { return w.cmdopenpic; }},
        {"the enemy's Cancel",
         [&] {
             dialogs_->AnswerMessage(DialogAnswer::Yes);
             click(w.cmdcancelencreate);
         },
         [&] { return w.cmdlistenemadd; }},
    };
    for (const auto& state : states) {
        SCOPED_TRACE(state.name);
        state.enter();
        if (HasFatalFailure()) return;
        QApplication::processEvents();
        EXPECT_EQ(FocusFaults(state.focus()), std::vector<std::string>{});
    }
}

// Keys typed at once after Create, while the item page widens, reach its
// name box when the edit area has opened, in order: no letter is lost and
// the Space between the words does not press Create again. Keys typed
// after Cancel, while the page narrows, reach its list.
TEST_F(CreatorsWindow, KeysTypedWhileAPageMovesReachTheControlOfItsNewState) {
    WriteFile(kItemFile, FormatContentListFile("\xD7" "Ash\xD6" "1\xD6\xD6\\e.mve\xD6" "1\xD6" "1\xD7"
                                               "Balm\xD6" "1\xD6\xD6\\e.mve\xD6" "1\xD6" "1"));
    Load();
    MiscCreators& w = *window_;
    w.OpenPage(CreatorPage::Items);
    int creates = 0;
    QObject::connect(w.cmdCItems[0], &QPushButton::clicked, [&creates] { ++creates; });
    ClickInto(w.cmdCItems[0]);
    ASSERT_TRUE(w.Animating());
    for (const QChar c : QStringLiteral("Ember Salve")) {
        if (c == QLatin1Char(' '))
            PressKeyWith(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        else
            TypeText(QString(c));
        platform::AdvanceVirtualClock(1);
    }
    ASSERT_TRUE(w.Animating()) << "the page widened before the last key";
    Settle();
    EXPECT_EQ(w.txtICInput[0]->text(), QStringLiteral("Ember Salve"));
    EXPECT_EQ(creates, 1) << "a key pressed Create again";

    ClickInto(w.cmdCItems[10]);  // Cancel
    ASSERT_TRUE(w.Animating());
    TypeText(QStringLiteral("b"));
    Settle();
    EXPECT_EQ(SelectedLine(w.lstCItems), "Balm");
    EXPECT_EQ(w.txtICInput[0]->text(), QString());
}

// A page closed by the window manager's close box while Create opens its
// edit area opens again in its edit state, with the keys on its name box:
// a Space there is typed, and opens no save dialog.
TEST_F(CreatorsWindow, APageClosedDuringCreateOpensAgainWithTheKeysOnItsNameBox) {
    Load();
    MiscCreators& w = *window_;
    w.OpenPage(CreatorPage::Items);
    ClickInto(w.cmdCItems[0]);
    platform::AdvanceVirtualClock(3);
    w.close();
    Settle();
    w.OpenPage(CreatorPage::Items);
    QApplication::processEvents();
    EXPECT_EQ(FocusFaults(w.txtICInput[0]), std::vector<std::string>{});
    PressKeyWith(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_TRUE(dialogs_->shown().empty()) << "Space opened a dialog";
}

// The bonus editor's options as the keys choose them: Tab reaches the group
// at its checked option, also after the editor was reset to the first, and
// the arrows check the option they reach; Done stores that one.
TEST_F(CreatorsWindow, TheBonusTheKeysChoseIsTheOneStored) {
    Load();
    MiscCreators& w = *window_;
    w.OpenPage(CreatorPage::Equipment);
    w.cmdcreatequip_Click();
    Settle();
    const auto addBonus = [&](const char* name, const char* amount, int downs) {
        w.cmdaddbonus_Click();
        ClickInto(w.txtbonusname);
        TypeText(QString::fromLatin1(name));
        PressKey(Qt::Key_Tab);
        TypeText(QString::fromLatin1(amount));
        PressKey(Qt::Key_Tab);
        EXPECT_TRUE(QApplication::focusWidget() == w.bonusop[0]) << "Tab stops at an option not chosen";
        for (int i = 0; i < downs; ++i) PressKey(Qt::Key_Down);
        PressKey(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), w.cmddonebonus);
        PressKey(Qt::Key_Space);
        EXPECT_FALSE(w.bonusframe->isVisible());
    };
    addBonus("Iron Skin", "3", 4);   // Increase Agility
    addBonus("Ash Ward", "2", 1);    // Increase Defence
    EXPECT_EQ(w.EquipBonuses, "|Iron Skin:4:3|Ash Ward:1:2");
}

// Tab from Close in the item page's list state goes round the list and its
// buttons, never into the edit area beyond the window's edge; a key pressed
// where an edit left the focus (the edit area's Done, gone out of sight
// with it) acts on nothing: no item is made unseen.
TEST_F(CreatorsWindow, TheItemPagesHiddenEditAreaTakesNoKey) {
    Load();
    MiscCreators& w = *window_;
    w.OpenPage(CreatorPage::Items);
    GiveFocus(w.cmdCItems[3], Qt::OtherFocusReason);
    const std::vector<QWidget*> listSide = {w.lstCItems, w.cmdCItems[0], w.cmdCItems[1], w.cmdCItems[2],
                                            w.cmdCItems[3],  w.cmdCItems[11], w.cmdCItems[12]};
    for (QWidget* stop : TabStops()) EXPECT_NE(std::find(listSide.begin(), listSide.end(), stop), listSide.end());
    TypeText(QStringLiteral("Ghost"));

    w.cmdCItems_Click(0);
    Settle();
    ClickInto(w.txtICInput[0]);
    TypeText(QStringLiteral("Ghost"));
    GiveFocus(w.cmdCItems[9], Qt::TabFocusReason);
    w.cmdCItems_Click(10);  // Cancel: the page narrows with the focus on Done
    Settle();
    PressKey(Qt::Key_Space);
    EXPECT_EQ(File(kItemFile).find("Ghost"), std::string::npos) << "an item was made out of sight";
    EXPECT_TRUE(ListLines(w.lstCItems).empty());
    EXPECT_TRUE(Shows(QApplication::focusWidget())) << "the key left the focus out of sight";
}

}  // namespace
}  // namespace mv::test
