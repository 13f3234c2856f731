// The enemy list and enemy creator pages without a screen: opened from the
// level editor's "Enemy Creator", an enemy of each class made with skills,
// rewards and a picture, edited, removed and undone, Load and "Save as...",
// with the files compared byte for byte.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

#include "creators/misc_creators.h"
#include "editor/map/level_maker.h"
#include "editor/objects/creators_hooks.h"
#include "editor/objects/object_tools.h"
#include "formats/content_list_file.h"
#include "platform/system/stored_path.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/selected_line.h"
#include "tests/creators/list_folder.h"
#include "tests/support/label_fit.h"
#include "tests/state/game_fixture.h"
#include "tests/support/list_box.h"
#include "tests/support/typing.h"

namespace mv::test {
namespace {

using platform::DialogAnswer;
using platform::DialogKind;

// Stored paths start at the test folder's root; this is the list file the creators use by default.
const char* kEnemyFile = "\\config\\enemy lists\\enemylist.mvc";
// A second list file, used as the Load source and the "Save as..." target.
const char* kOtherFile = "\\config\\enemy lists\\other.mvc";

// Each test gets a level editor and a creators window over a fresh list folder, with equipment,
// skill and item lists ready for the pickers.
class EnemyCreatorWindow : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        MakeListFolders(folder_);
        // These lists feed the reward and skill pickers: the equipment shows as "Iron-Sword", and
        // the item list also holds an "Iron-Sword".
        WriteFile("\\config\\equip lists\\equiplist.mvc", FormatContentListFile(",Sword:Iron:5:40//"));
        WriteFile("\\config\\skill lists\\skilllist.mvc",
                  FormatContentListFile("/Fireball:4:2:Dam:6/Mend:5:1:HP:4/Cure:3:1:HP:9"));
        WriteFile("\\config\\item lists\\itemlist.mvc",
                  FormatContentListFile("\xD7Iron-Sword\xD6" "1\xD6\xD6\\e.mve\xD6" "1\xD6" "1"));
        // One picture in a subfolder and one directly in the enemy pictures folder, at the sizes
        // the tests check later.
        WritePicture("\\images\\enemypics\\orcs\\orc.bmp", 40, 60);
        WritePicture("\\images\\enemypics\\imp.bmp", 30, 30);
        editor_ = std::make_unique<LevelMaker>();
        // Emptying the shared content lists keeps one test's enemies out of the next.
        Content() = {};
        window_ = std::make_unique<MiscCreators>();
        // The window is loaded before any test opens a page.
        window_->Form_Load();
    }
    void TearDown() override {
        // The hooks ConnectCreators sets are reset first, then the window and the editor are
        // destroyed in reverse order of creation.
        Creators() = CreatorsHooks{};
        window_.reset();
        editor_.reset();
        Content() = {};
        GameFixture::TearDown();
    }
    // Turns a stored path into the full path text a file dialog answer needs.
    std::string Full(const std::string& stored) const { return platform::FullPathText(UnderFolder(folder_, stored)); }
    // Reads the raw bytes so list files can be compared byte for byte.
    std::string File(const std::string& stored) const { return FileBytes(UnderFolder(folder_, stored)); }
    // Answers the next `n` notices.
    void Ok(int n = 1) {
        // Answers are queued ahead, so each Ok() goes before the click that raises its notice.
        for (int i = 0; i < n; ++i) dialogs_->AnswerMessage(DialogAnswer::Ok);
    }
    void ExpectNotice(const std::string& text) {
        // Only the latest notice is compared; the ASSERT stops the test if none was shown.
        ASSERT_FALSE(dialogs_->shown().empty());
        EXPECT_EQ(dialogs_->shown().back().text, text);
    }
    // The shown picture's size, 0 x 0 when none.
    QSize ShownPicture() const {
        const platform::Picture& p = window_->enemypicture->picture();
        return p.isNull() ? QSize() : QSize(p.width(), p.height());
    }
    // The player clicks a line of the class list (0 Warrior, 1 Mage, 2 Both).
    void ChooseClass(int row) {
        window_->show();
        ClickLine(window_->enemylistbox[0], row);
    }
    // Box 0 is the enemy name; the other indices fill other record fields.
    void Type(int box, const std::string& text) { SetBoxText(window_->enemystats[static_cast<std::size_t>(box)], text); }
    // The mage of the check: two skills, a reward of each kind, a picture.
    void MakeMage() {
        MiscCreators& w = *window_;
        w.cmdlistenemadd_Click();
        Type(0, "Witch");
        ChooseClass(1);
        w.cmdenaddspell_Click();
        SelectLine(w.addspelllist, "Fireball-Dam");
        w.cmdaddspell_Click();
        w.cmdenaddspell_Click();
        SelectLine(w.addspelllist, "Mend-HP");
        w.cmdaddspell_Click();
        // "Iron-Sword" is listed twice, as equipment and as item; nth picks the first or second,
        // and the record marks them 1 and 3, the skill 2.
        const std::pair<const char*, int> rewards[] = {{"Iron-Sword", 0}, {"Iron-Sword", 1}, {"Mend-HP", 0}};
        for (const auto& [display, nth] : rewards) {
            w.cmdaddarticle_Click();
            SelectNthLine(w.artequip, display, nth);
            // Each reward gets a 25 percent chance, written as ":25" and shown as "25%".
            w.SetChance(25);
            w.cmdokartequip_Click();
        }
        w.cmdopenpic_Click();
        // The dialog answer is queued before Browse opens the dialog.
        dialogs_->AnswerOpen(Full("\\images\\enemypics\\orcs\\orc.bmp"));
        w.cmdbrowsepic_Click();
        w.cmdclosepic_Click();
        w.cmddoneencreate_Click();
    }

    std::unique_ptr<LevelMaker> editor_;
    std::unique_ptr<MiscCreators> window_;
};

TEST_F(EnemyCreatorWindow, TheEditorsEntryReadsTheListAndOpensTheListPage) {
    WriteFile(kEnemyFile, FormatContentListFile("\\Rat:Warrior:1:1:1:1:1:1:1:1:1:1:1:1:1:1:1:1::1,,"));
    ConnectCreators(*main_);
    // ConnectCreators registers the program's one window; this test's window
    // is that one.
    ASSERT_EQ(MiscCreators::Existing(), window_.get());
    editor_->setting = true;  // another tool is open: the entry opens anyway
    editor_->mnuToolsEnCreator_Click();
    EXPECT_TRUE(window_->isVisible());
    EXPECT_TRUE(window_->EnemyListFrame->isVisible());
    EXPECT_FALSE(window_->CreateEnemyFrame->isVisible());
    // The list shows each enemy as name, '-', class.
    EXPECT_EQ(ListLines(window_->lstEnemList), std::vector<std::string>{"Rat-Warrior"});
    // After the entry the editor's copy and the shared content list hold the same text.
    EXPECT_EQ(editor_->tools.EnemyList, Content().EnemyList);

    // A deleted list file is written anew from the list held, once.
    RemoveFile(kEnemyFile);
    // Hidden so the menu entry opens it again and checks the file on the way.
    window_->hide();
    editor_->mnuToolsEnCreator_Click();
    // Rewritten with the same bytes it had before the removal.
    EXPECT_EQ(File(kEnemyFile), FormatContentListFile("\\Rat:Warrior:1:1:1:1:1:1:1:1:1:1:1:1:1:1:1:1::1,,"));
    EXPECT_TRUE(window_->EnemyListFrame->isVisible());
    // The creators still name the default file as current.
    EXPECT_EQ(CurrentListFile(ContentListKind::Enemies), kEnemyFile);
}

TEST_F(EnemyCreatorWindow, ADeletedListIsWrittenAnewFromTheCreatorsListNotTheEditorsCopy) {
    const std::string rat = "\\Rat:Warrior:1:1:1:1:1:1:1:1:1:1:1:1:1:1:1:1::1,,";
    WriteFile(kEnemyFile, FormatContentListFile(rat));
    ConnectCreators(*main_);
    window_->UpdateLists(2);  // the creators read the list; the editor has not
    ASSERT_EQ(Content().EnemyList, rat);
    // The editor's own copy is empty, so the rewrite below can only come from the creators' list.
    ASSERT_EQ(editor_->tools.EnemyList, "");

    RemoveFile(kEnemyFile);
    editor_->mnuToolsEnCreator_Click();
    EXPECT_EQ(File(kEnemyFile), FormatContentListFile(rat));
    EXPECT_EQ(Content().EnemyList, rat);
    EXPECT_EQ(ListLines(window_->lstEnemList), std::vector<std::string>{"Rat-Warrior"});

    // "Level Enemies" makes a deleted file anew from the same list.
    editor_->setting = false;
    RemoveFile(kEnemyFile);
    // This entry also checks the file, here with the tool flag cleared.
    editor_->mnuEditEnemyLevels_Click();
    EXPECT_EQ(File(kEnemyFile), FormatContentListFile(rat));
}

TEST_F(EnemyCreatorWindow, AWarriorAndAMageAreWrittenAsTheEnemyRecordReadsThem) {
    MiscCreators& w = *window_;
    // The page is opened directly, without the editor's entry.
    w.OpenPage(CreatorPage::Enemies);
    ASSERT_TRUE(w.EnemyListFrame->isVisible());

    // The first enemy after the load, class list untouched: a Warrior.
    w.cmdlistenemadd_Click();
    EXPECT_TRUE(w.CreateEnemyFrame->isVisible());
    Type(0, "Orc");
    // Together with box 4, this click makes the fifth and sixth fields "2" and "7", where the
    // remade Orc below has "1".
    w.Enemyops[1]->click();
    Type(4, "7");
    w.cmddoneencreate_Click();
    EXPECT_TRUE(w.EnemyListFrame->isVisible());
    // The record has the mark, name, class, sixteen number fields, an empty picture field and "1",
    // then ',' before the empty skill and reward sections.
    const std::string orc = "\\Orc:Warrior:1:1:2:7:1:1:1:1:1:1:1:1:1:1:1:1::1,,";
    EXPECT_EQ(File(kEnemyFile), FormatContentListFile(orc));

    MakeMage();
    const std::string witch =
        "\\Witch:Mage:1:1:1:1:1:1:1:1:1:1:1:1:1:1:1:1:`images`enemypics`orcs`orc.bmp:1,/Fireball:4:2:Dam:6"
        "/Mend:5:1:HP:4,|Iron-Sword:25:1|Iron-Sword:25:3|Mend-HP:25:2";
    // The witch is appended after the orc; in the stored picture path '`' stands where the full
    // path has '\'.
    EXPECT_EQ(File(kEnemyFile), FormatContentListFile(orc + witch));
    EXPECT_EQ(ListLines(w.lstEnemList), (std::vector<std::string>{"Orc-Warrior", "Witch-Mage"}));
    // Parse turns the stored picture back into the backslash path, so the round trip is exact.
    EXPECT_EQ(EnemyRecord::Parse(witch.substr(1)).picturePath(), "\\images\\enemypics\\orcs\\orc.bmp");

    // Edit brings every field back; renamed to the other enemy's name it is
    // refused; Done with its own name rewrites it unchanged.
    SelectLine(w.lstEnemList, "Witch-Mage");
    w.cmdlistenemedit_Click();
    ASSERT_TRUE(w.CreateEnemyFrame->isVisible());
    // ToWin1252 turns the widget text back into the bytes the records hold.
    EXPECT_EQ(platform::ToWin1252(w.enemystats[0]->text()), "Witch");
    EXPECT_EQ(ListLines(w.enemylistbox[1]), (std::vector<std::string>{"Fireball-Dam", "Mend-HP"}));
    // Reward lines show the display name and the chance with a percent sign, in the order added.
    EXPECT_EQ(ListLines(w.rewardslist), (std::vector<std::string>{"Iron-Sword 25%", "Iron-Sword 25%", "Mend-HP 25%"}));
    // The picture is reloaded from the stored path, at its 40 by 60 size.
    EXPECT_EQ(ShownPicture(), QSize(40, 60));
    EXPECT_FALSE(w.Enemyops[1]->isEnabled());
    Type(0, "Orc");
    // Queued for the duplicate notice the next Done raises.
    Ok();
    w.cmddoneencreate_Click();
    ExpectNotice("You already have an enemy named that!");
    // After the refusal the create page stays open with the typed boxes.
    EXPECT_TRUE(w.CreateEnemyFrame->isVisible());
    Type(0, "Witch");
    w.cmddoneencreate_Click();
    // Done under its own key leaves the file identical.
    EXPECT_EQ(File(kEnemyFile), FormatContentListFile(orc + witch));

    // Remove and Undo Remove.
    SelectLine(w.lstEnemList, "Orc-Warrior");
    // Remove writes the file at once.
    w.cmdlistenemremove_Click();
    EXPECT_EQ(File(kEnemyFile), FormatContentListFile(witch));
    EXPECT_TRUE(w.cmdundoremove->isEnabled());
    w.cmdundoremove_Click();
    // Undo puts the orc back before the witch, as the file was.
    EXPECT_EQ(File(kEnemyFile), FormatContentListFile(orc + witch));
    // One undo per removal; the button is disabled after it.
    EXPECT_FALSE(w.cmdundoremove->isEnabled());

    // An Orc made again after a Remove keeps the removed one from coming back.
    SelectLine(w.lstEnemList, "Orc-Warrior");
    w.cmdlistenemremove_Click();
    w.cmdlistenemadd_Click();
    Type(0, "Orc");
    w.cmddoneencreate_Click();
    const std::string remade = "\\Orc:Warrior:1:1:1:1:1:1:1:1:1:1:1:1:1:1:1:1::1,,";
    // The remade Orc is appended after the witch.
    EXPECT_EQ(File(kEnemyFile), FormatContentListFile(witch + remade));
    Ok();
    w.cmdundoremove_Click();
    // The removed Orc's key is taken by the remade one, so the undo is refused and the file kept.
    ExpectNotice(kEnemyUndoRefused);
    EXPECT_EQ(File(kEnemyFile), FormatContentListFile(witch + remade));
    SelectLine(w.lstEnemList, "Orc-Warrior");
    w.cmdlistenemremove_Click();
    // This undo brings back the remade Orc just removed, so the file ends as before.
    w.cmdundoremove_Click();
    EXPECT_EQ(File(kEnemyFile), FormatContentListFile(witch + remade));

    // "Save as..." writes a copy; later changes go on to the current file.
    dialogs_->AnswerSave(Full(kOtherFile));
    w.cmdEnSave_Click();
    // The copy holds the same bytes as the current file.
    EXPECT_EQ(File(kOtherFile), FormatContentListFile(witch + remade));
    // The current path does not move to the copy.
    EXPECT_EQ(w.LEnPath, kEnemyFile);
}

// The class chosen stays the line the class list shows: a Ctrl+click on it
// or a click below the lines keeps it highlighted, and Done writes it.
TEST_F(EnemyCreatorWindow, TheClassChosenStaysTheOneShownAndWritten) {
    MiscCreators& w = *window_;
    w.OpenPage(CreatorPage::Enemies);
    w.cmdlistenemadd_Click();
    Type(0, "Imp");
    ChooseClass(1);
    ClickLine(w.enemylistbox[0], 1, Qt::ControlModifier);
    // A Ctrl+click on the chosen line would clear a plain list's choice; here the choice stays.
    EXPECT_EQ(platform::SelectedLine(w.enemylistbox[0]), "Mage") << "after a Ctrl+click";
    ClickBelowTheLines(w.enemylistbox[0]);
    EXPECT_EQ(platform::SelectedLine(w.enemylistbox[0]), "Mage") << "after a click below the lines";
    w.cmddoneencreate_Click();
    // Done writes the class the list still shows.
    EXPECT_NE(File(kEnemyFile).find("\\Imp:Mage:"), std::string::npos) << File(kEnemyFile);
}

TEST_F(EnemyCreatorWindow, UndoAfterALoadNeverWritesTheOldListIntoTheNewFile) {
    MiscCreators& w = *window_;
    WriteFile(kEnemyFile, FormatContentListFile("\\A:Warrior:1,,\\B:Warrior:1,,"));
    WriteFile(kOtherFile, FormatContentListFile("\\Z:Mage:1,,"));
    w.UpdateLists(2);
    w.OpenPage(CreatorPage::Enemies);
    SelectLine(w.lstEnemList, "A-Warrior");
    // This removal would be undoable while the first file stays loaded.
    w.cmdlistenemremove_Click();
    dialogs_->AnswerOpen(Full(kOtherFile));
    w.cmdEnLoad_Click();
    EXPECT_EQ(w.LEnPath, kOtherFile);
    EXPECT_EQ(ListLines(w.lstEnemList), std::vector<std::string>{"Z-Mage"});
    // Loading another file disables Undo.
    EXPECT_FALSE(w.cmdundoremove->isEnabled());
    // Clicked anyway, it writes into neither file: the loaded file keeps only Z and the first
    // keeps B alone.
    w.cmdundoremove_Click();
    EXPECT_EQ(File(kOtherFile), FormatContentListFile("\\Z:Mage:1,,"));
    EXPECT_EQ(File(kEnemyFile), FormatContentListFile("\\B:Warrior:1,,"));
}

TEST_F(EnemyCreatorWindow, AFailedEditLeavesNothingForTheNextCreate) {
    MiscCreators& w = *window_;
    // A class the page lacks, "Spirit", and a picture that is not there make each edit fail.
    WriteFile(kEnemyFile, FormatContentListFile("\\Ghost:Spirit:9:9:1:1:1:1:1:1:1:1:1:1:1:1:1:1::1,,"
                                                "\\Imp:Both:5:5:1:1:1:1:1:1:1:1:1:1:1:1:1:1:`images`gone.bmp:1,,"));
    w.UpdateLists(2);
    w.OpenPage(CreatorPage::Enemies);
    for (const char* key : {"Ghost-Spirit", "Imp-Both"}) {
        SelectLine(w.lstEnemList, key);
        const std::size_t before = dialogs_->shown().size();
        // Two answers queued for the two notices of the report.
        Ok(2);
        w.cmdlistenemedit_Click();
        EXPECT_EQ(dialogs_->shown().size(), before + 2) << key;  // the error report
        EXPECT_TRUE(w.EnemyListFrame->isVisible()) << key;
        // Create after the failure must start from empty boxes and the first class line.
        w.cmdlistenemadd_Click();
        for (QLineEdit* box : w.enemystats) EXPECT_EQ(platform::ToWin1252(box->text()), "") << key;
        EXPECT_EQ(w.enemylistbox[0]->currentRow(), 0) << key;
        // Queued for the question Cancel asks; Yes leaves the page.
        dialogs_->AnswerMessage(DialogAnswer::Yes);
        w.cmdcancelencreate_Click();
    }
}

// A level cleared by New Map or Load Map clears the enemy creator page too:
// an enemy half made for the last level does not wait on the next one's page.
TEST_F(EnemyCreatorWindow, ANewOrLoadedLevelEmptiesTheEnemyCreatorPage) {
    MiscCreators& w = *window_;
    // A snapshot of the frames' enabled states and sizes and of the Undo button, compared before
    // and after each clear.
    const auto frames = [&] {
        return std::tuple{w.enemyweaponcreateframe->isEnabled(), w.enemyweaponcreateframe->size(),
                          w.enemyspellcreateframe->isEnabled(), w.rewardsframe->size(), w.cmdundoremove->isEnabled()};
    };
    // Taken before anything is opened, as the page's untouched look.
    const auto atStart = frames();
    ConnectCreators(*main_);
    editor_->OpenFromGame();
    // A map file for Load Map to open.
    WriteMap("\\maps\\town.mvm", SampleMap(18, 17));
    const std::pair<const char*, std::function<void()>> clears[] = {
        {"New Map",
         [&] {
             // Yes to the New Map question, then OK on its next box.
             dialogs_->AnswerMessage(DialogAnswer::Yes);
             editor_->mnuMapNew_Click();
             editor_->cmdokms_Click();
         }},
        {"Load Map",
         [&] {
             dialogs_->AnswerOpen(Full("\\maps\\town.mvm"));
             editor_->mnuMapLoad_Click();
         }},
    };
    // Each clear starts from the same half-made state.
    for (const auto& [name, clear] : clears) {
        SCOPED_TRACE(name);
        // The file is written anew each round, since the removal below changes it.
        WriteFile(kEnemyFile, FormatContentListFile("\\Rat:Warrior:1:1:1:1:1:1:1:1:1:1:1:1:1:1:1:1::1,,"));
        editor_->mnuToolsEnCreator_Click();
        SelectLine(w.lstEnemList, "Rat-Warrior");
        // The removal enables Undo, so the snapshot checks that the clear disables it again.
        w.cmdlistenemremove_Click();
        ASSERT_TRUE(w.cmdundoremove->isEnabled());
        // Half an enemy: a stat typed, a class chosen, a skill and a reward added.
        w.cmdlistenemadd_Click();
        Type(0, "Half");
        ChooseClass(1);
        w.cmdenaddspell_Click();
        SelectLine(w.addspelllist, "Fireball-Dam");
        w.cmdaddspell_Click();
        w.cmdaddarticle_Click();
        SelectNthLine(w.artequip, "Iron-Sword", 0);
        w.SetChance(25);
        w.cmdokartequip_Click();
        ASSERT_EQ(w.enemylistbox[1]->count(), 1);
        ASSERT_EQ(w.rewardslist->count(), 1);
        w.close();  // the close box leaves the page as it stands

        clear();
        for (QLineEdit* box : w.enemystats) EXPECT_EQ(platform::ToWin1252(box->text()), "");
        EXPECT_EQ(w.enemylistbox[0]->currentRow(), 0);
        EXPECT_TRUE(w.Enemyops[0]->isChecked());
        EXPECT_EQ(w.enemylistbox[1]->count(), 0);
        EXPECT_EQ(w.addspelllist->count(), 0);
        EXPECT_EQ(w.rewardslist->count(), 0);
        // The chance goes back to 50.
        EXPECT_EQ(w.Chance(), 50);
        // Frame sizes, enabled states and Undo all match the untouched page.
        EXPECT_TRUE(frames() == atStart);
        // The next Create starts from the empty page.
        editor_->mnuToolsEnCreator_Click();
        w.cmdlistenemadd_Click();
        EXPECT_EQ(platform::ToWin1252(w.enemystats[0]->text()), "");
        EXPECT_EQ(w.rewardslist->count(), 0);
        w.close();
    }
}

// The chance bar has 100 at its top and 1 at its bottom: every way up (the
// key, a page, the top arrow) raises the chance, every way down lowers it.
TEST_F(EnemyCreatorWindow, TheChanceBarRisesUpwards) {
    MiscCreators& w = *window_;
    w.show();
    w.OpenPage(CreatorPage::Enemies);
    w.cmdlistenemadd_Click();
    w.cmdaddarticle_Click();
    QScrollBar* bar = w.chancechanger;
    ASSERT_TRUE(bar->isVisible());
    // The label shows the chance as text, read back as bytes.
    auto chance = [&] { return platform::ToWin1252(w.lblchance->text()); };
    // Focus sends the key presses below to the bar.
    GiveFocus(bar, Qt::TabFocusReason);
    // Traced from 50: Up gives 51, Down 50, PageUp adds 10 for 60, PageDown back to 50, Home 100,
    // End 1.
    const std::pair<Qt::Key, const char*> keys[] = {{Qt::Key_Up, "51"},      {Qt::Key_Down, "50"},
                                                    {Qt::Key_PageUp, "60"},  {Qt::Key_PageDown, "50"},
                                                    {Qt::Key_Home, "100"},   {Qt::Key_End, "1"}};
    for (const auto& [key, shown] : keys) {
        PressKey(key);
        EXPECT_EQ(chance(), shown) << key;
    }
    // The arrows at the bar's two ends.
    auto click = [&](int y) {
        const QPointF at(bar->width() / 2.0, y);
        QMouseEvent press(QEvent::MouseButtonPress, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(bar, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, bar->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(bar, &release);
    };
    w.SetChance(50);
    // Two pixels from the top lies the up arrow, which raises 50 to 51.
    click(2);
    EXPECT_EQ(chance(), "51");
    // Three pixels above the bottom lies the down arrow, which lowers it back.
    click(bar->height() - 3);
    EXPECT_EQ(chance(), "50");
    // Chance() agrees with the label.
    EXPECT_EQ(w.Chance(), 50);
}

TEST_F(EnemyCreatorWindow, TheSmallBoxesRefuseWhatWouldBreakTheEnemy) {
    MiscCreators& w = *window_;
    w.OpenPage(CreatorPage::Enemies);
    w.cmdlistenemadd_Click();
    // The Both class, row 2, enables the skill frame.
    ChooseClass(2);
    EXPECT_TRUE(w.enemyspellcreateframe->isEnabled());

    // One box at a time: Add Article waits while the skill picker is open.
    w.cmdenaddspell_Click();
    // The class list is disabled while the skill picker is open.
    EXPECT_FALSE(w.enemylistbox[0]->isEnabled());
    w.cmdaddarticle_Click();
    // The article box does not open while the picker is.
    EXPECT_FALSE(w.addarticleframe->isVisible());
    SelectLine(w.addspelllist, "Mend-HP");
    w.cmdaddspell_Click();
    w.cmdenaddspell_Click();
    SelectLine(w.addspelllist, "Cure-HP");
    Ok();
    w.cmdaddspell_Click();
    // A second heal skill is refused with the picker left open.
    ExpectNotice("You are only allowed 1 Healing spell per enemy!");
    EXPECT_TRUE(w.addspellframe->isVisible());
    w.cmdcanceladdspelllist_Click();
    EXPECT_EQ(ListLines(w.enemylistbox[1]), std::vector<std::string>{"Mend-HP"});

    // OK with nothing chosen adds nothing.
    w.cmdaddarticle_Click();
    // The chance starts at 50.
    EXPECT_EQ(platform::ToWin1252(w.lblchance->text()), "50");
    // Row -1 leaves nothing chosen.
    w.artequip->setCurrentRow(-1);
    Ok();
    w.cmdokartequip_Click();
    EXPECT_EQ(w.rewardslist->count(), 0);
    // The article box stays open after the refusal.
    EXPECT_TRUE(w.addarticleframe->isVisible());
    w.cmdcancelartequip_Click();

    // Done is refused while a box is open, and for a name with a separator.
    w.cmdopenpic_Click();
    Type(0, "Bad,Name");
    const std::size_t before = dialogs_->shown().size();
    w.cmddoneencreate_Click();
    // While the picture box is open, Done shows no notice at all.
    EXPECT_EQ(dialogs_->shown().size(), before);
    w.cmdclosepic_Click();
    Ok();
    w.cmddoneencreate_Click();
    // A ',' in the name is refused by a notice naming the "Enemy Name" box, and the file stays the
    // empty list.
    EXPECT_NE(dialogs_->shown().back().text.find("Enemy Name"), std::string::npos);
    EXPECT_EQ(File(kEnemyFile), FormatContentListFile(""));

    // Choosing Warrior drops the skills.
    ChooseClass(0);
    // The skill list is emptied and its frame disabled.
    EXPECT_EQ(w.enemylistbox[1]->count(), 0);
    EXPECT_FALSE(w.enemyspellcreateframe->isEnabled());
}

TEST_F(EnemyCreatorWindow, APictureNameTheRecordCannotHoldIsRefused) {
    MiscCreators& w = *window_;
    // ',' separates a record's sections and '`' stands for '\' in stored paths, so a picture name
    // holding either is refused.
    WritePicture("\\images\\enemypics\\big,orc.bmp", 30, 30);
    WritePicture("\\images\\enemypics\\orc`s.bmp", 30, 30);
    w.OpenPage(CreatorPage::Enemies);
    w.cmdlistenemadd_Click();
    Type(0, "Orc");
    w.cmdopenpic_Click();
    for (const auto& [file, notice] : {std::pair{"big,orc.bmp", "The Picture box cannot hold the character \",\"!"},
                                       std::pair{"orc`s.bmp", "The Picture box cannot hold the character \"`\"!"}}) {
        dialogs_->AnswerOpen(Full(std::string("\\images\\enemypics\\") + file));
        Ok();
        w.cmdbrowsepic_Click();
        ExpectNotice(notice);
        // After each refusal no picture is shown.
        EXPECT_EQ(ShownPicture(), QSize());
    }
    w.cmdclosepic_Click();
    w.cmddoneencreate_Click();
    // The enemy is still saved, with an empty picture field.
    EXPECT_EQ(EnemyRecord::Parse(Content().EnemyList.substr(1)).storedPicture, "");
}

TEST_F(EnemyCreatorWindow, TheShownPictureIsAlwaysTheOneDoneWrites) {
    MiscCreators& w = *window_;
    w.OpenPage(CreatorPage::Enemies);
    w.cmdlistenemadd_Click();
    Type(0, "Imp");
    w.cmdopenpic_Click();
    dialogs_->AnswerOpen(Full("\\images\\enemypics\\imp.bmp"));
    w.cmdbrowsepic_Click();
    EXPECT_EQ(ShownPicture(), QSize(30, 30));

    dialogs_->CancelFile(DialogKind::OpenFile);
    // A cancelled dialog keeps the current picture.
    w.cmdbrowsepic_Click();
    EXPECT_EQ(ShownPicture(), QSize(30, 30));
    // The parent of the test folder lies outside it.
    const std::filesystem::path outside = folder_.parent_path() / "outside.bmp";
    dialogs_->AnswerOpen(platform::FullPathText(outside));
    Ok();
    w.cmdbrowsepic_Click();
    ExpectNotice("Please don't work with images outside of the 'Morvane' folder");
    EXPECT_EQ(ShownPicture(), QSize(30, 30));
    // A text file cannot load as a picture: two notices, and the picture is kept.
    WriteFile("\\images\\enemypics\\notes.txt", "not a picture");
    dialogs_->AnswerOpen(Full("\\images\\enemypics\\notes.txt"));
    Ok(2);
    w.cmdbrowsepic_Click();
    EXPECT_EQ(ShownPicture(), QSize(30, 30));
    w.cmdclosepic_Click();
    w.cmddoneencreate_Click();
    // The stored path has '`' where the full path has '\'.
    EXPECT_EQ(EnemyRecord::Parse(Content().EnemyList.substr(1)).storedPicture, "`images`enemypics`imp.bmp");

    // Clear empties both.
    SelectLine(w.lstEnemList, "Imp-Warrior");
    w.cmdlistenemedit_Click();
    EXPECT_EQ(ShownPicture(), QSize(30, 30));
    // Clear empties the shown picture; Done then stores an empty field.
    w.cmdclearpic_Click();
    EXPECT_EQ(ShownPicture(), QSize());
    w.cmddoneencreate_Click();
    EXPECT_EQ(EnemyRecord::Parse(Content().EnemyList.substr(1)).storedPicture, "");
}

TEST_F(EnemyCreatorWindow, TheFrameUnderTheMouseGrowsAndThePageRestsBoth) {
    MiscCreators& w = *window_;
    w.OpenPage(CreatorPage::Enemies);
    w.cmdlistenemadd_Click();
    auto move = [](QWidget* over) {
        QMouseEvent e(QEvent::MouseMove, QPointF(5, 5), over->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(over, &e);
    };
    // The rewards frame widens to 369 pixels (5535 / 15), with the weapon frame at 89 (1335 / 15).
    move(w.rewardsframe);
    EXPECT_EQ(w.rewardsframe->width(), 5535 / 15);
    EXPECT_EQ(w.enemyweaponcreateframe->height(), 1335 / 15);
    // Over the weapon frame, rewards narrow to 193 and the weapon frame grows to 201.
    move(w.enemyweaponcreateframe);
    EXPECT_EQ(w.rewardsframe->width(), 2895 / 15);
    EXPECT_EQ(w.enemyweaponcreateframe->height(), 3015 / 15);
    // Over the page itself the weapon frame goes back to 89.
    move(w.CreateEnemyFrame);
    EXPECT_EQ(w.enemyweaponcreateframe->height(), 1335 / 15);
    // While a box is open nothing moves.
    move(w.rewardsframe);
    // Opened after the rewards frame grew; the move over the page then leaves it at 369.
    w.cmdopenpic_Click();
    move(w.CreateEnemyFrame);
    EXPECT_EQ(w.rewardsframe->width(), 5535 / 15);
}

TEST_F(EnemyCreatorWindow, EveryPageAndBoxShowsItsWholeTexts) {
    MiscCreators& w = *window_;
    const std::vector<std::string> none;
    w.show();
    w.OpenPage(CreatorPage::Enemies);
    // LabelsCutOff lists the labels whose text does not fit; an empty list means all fit.
    EXPECT_EQ(LabelsCutOff(w), none);
    w.cmdlistenemadd_Click();
    ChooseClass(2);
    EXPECT_EQ(LabelsCutOff(w), none);
    // Each pair opens a box and closes it again, so each box is checked alone.
    const std::pair<void (MiscCreators::*)(), void (MiscCreators::*)()> boxes[] = {
        {&MiscCreators::cmdenaddspell_Click, &MiscCreators::cmdcanceladdspelllist_Click},
        {&MiscCreators::cmdaddarticle_Click, &MiscCreators::cmdcancelartequip_Click},
        {&MiscCreators::cmdopenpic_Click, &MiscCreators::cmdclosepic_Click},
    };
    for (const auto& [open, close] : boxes) {
        (w.*open)();
        EXPECT_EQ(LabelsCutOff(w), none);
        (w.*close)();
    }
    // The grown sizes the mouse test reaches, checked here for cut-off text.
    w.rewardsframe->resize(5535 / 15, w.rewardsframe->height());
    w.enemyweaponcreateframe->resize(w.enemyweaponcreateframe->width(), 3015 / 15);
    EXPECT_EQ(LabelsCutOff(w), none);
}

}  // namespace
}  // namespace mv::test
