/*
 * Drives the vantor-creation window through its public widgets and click handlers on a
 * GameFixture, with each file dialog and message box answered in advance through dialogs_ and each
 * result read back from the fixture's folder. A single window is reached through Open and
 * Existing. "Create!" either writes one quoted record ending in CRLF, closes the window and adds
 * the vantor to the main window's list, or shows a notice, keeps the window and writes nothing.
 * EditExisting reads such a file back into a window, or refuses it and leaves any open window's
 * work untouched. Some tests need no window left over from an earlier one, so closed windows are
 * deleted by flushing deferred deletes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "creators/reg_vantor.h"
#include "formats/single_item_file.h"
#include "formats/vantor_file.h"
#include "tests/state/game_fixture.h"
#include "tests/support/label_fit.h"
#include "tests/support/list_box.h"
#include "tests/support/tab_walk.h"
#include "tests/support/typing.h"

namespace mv {
namespace {

using platform::DialogAnswer;

class RegVantorWindow : public test::GameFixture {
protected:
    void TearDown() override {
        // A failed assertion can leave the window open. Deleting it and flushing the deferred
        // deletes means Existing() starts at null in the next test.
        if (RegVantor* w = RegVantor::Existing()) delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GameFixture::TearDown();
    }
    // Full gives the absolute path that the queued dialog answers need. Read returns the file's
    // raw bytes, or an empty string when the file is missing.
    std::string Full(const std::string& relative) const { return (folder_ / relative).string(); }
    std::string Read(const std::string& relative) const {
        std::ifstream in(folder_ / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // A window filled with everything "Create!" needs, base stats of 10.
    RegVantor& Filled() {
        // The vantors folder must exist for save paths inside it, and so that a test can check it
        // is still empty.
        std::filesystem::create_directories(folder_ / "vantors");
        RegVantor& w = RegVantor::Open();
        w.txtName->setText("Isle");
        w.txtDescription->setPlainText("A small isle.");
        const char* lists[5] = {"\\config\\equip lists\\e.mvc", "\\config\\item lists\\i.mvc",
                                "\\config\\skill lists\\s.mvc", "\\config\\enemy lists\\n.mvc", "\\maps\\start.mvm"};
        for (int i = 0; i < 5; ++i) w.txtLists[static_cast<std::size_t>(i)]->setText(lists[i]);
        // Button 0 opens the New Race frame and race button 1 is its Add, so the race list starts
        // as just "Human".
        w.cmdRaces_Click(0);
        w.txtRName->setText("Human");
        w.cmdRace_Click(1);
        for (QLineEdit* box : w.txtStats) box->setText("10");
        w.txtStatStart->setText("5");
        w.txtStatLev->setText("3");
        w.txtDefName->setText("Hero");
        return w;
    }
};

TEST_F(RegVantorWindow, CreateWritesTheFileAndListsTheVantorForANewGame) {
    RegVantor& w = Filled();
    EXPECT_EQ(test::LabelsCutOff(w), std::vector<std::string>{});
    // Switches the stat boxes to the second stat set. In the file it comes after the first set
    // ":10..." and the separator byte, and the typed "12.5" is written as 12.
    w.optBD[1]->click();
    for (QLineEdit* box : w.txtStats) box->setText("2");
    w.txtStats[6]->setText("12.5");
    // Answers are queued in the order the window asks: the save path first, then Ok for the
    // "Vantor Created!" message.
    dialogs_->AnswerSave(Full("vantors/isle.mvv")).AnswerMessage(DialogAnswer::Ok);
    ASSERT_TRUE(w.cmdDone_Click());
    EXPECT_EQ(dialogs_->shown().back().text, "Vantor Created!");
    EXPECT_EQ(Read("vantors/isle.mvv"),
              "\"Isle\x83" "A small isle.\x83:\\config\\equip lists\\e.mvc:\\config\\item lists\\i.mvc"
              ":\\config\\skill lists\\s.mvc:\\config\\enemy lists\\n.mvc:\\maps\\start.mvm\x83:Human\x83"
              "0\x83" "5\x83:10:10:10:10:10:10:10\xA3:2:2:2:2:2:2:12\x83" "3\x83" "1\x83Hero\"\r\n");
    // Success both lists the vantor by name on the main window and closes the editor, so
    // Existing() becomes null.
    ASSERT_EQ(main_->lstVantors->count(), 1);
    EXPECT_EQ(main_->lstVantors->item(0)->text(), "Isle");
    EXPECT_EQ(RegVantor::Existing(), nullptr);
}

// A vantor is never longer than the game reads of a vantor file: "Create!"
// refuses one whose description would make it so and writes nothing, and a
// file that long is not opened for editing.
TEST_F(RegVantorWindow, AVantorLongerThanTheGameReadsIsNeitherWrittenNorEdited) {
    RegVantor& w = Filled();
    // The description alone already reaches the size limit, so the whole record is past it.
    w.txtDescription->setPlainText(QString(static_cast<qsizetype>(kVantorFileMaxBytes), u'd'));
    dialogs_->AnswerSave(Full("vantors/long.mvv")).AnswerMessage(DialogAnswer::Ok);
    EXPECT_FALSE(w.cmdDone_Click());
    EXPECT_EQ(dialogs_->shown().back().text,
              std::string("We encountered an error trying to create your vantor!\r\n") + kVantorTooLongText);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "vantors" / "long.mvv"));
    EXPECT_EQ(RegVantor::Existing(), &w);

    // A stored record exactly kVantorFileMaxBytes long is refused on edit as well. The open window
    // keeps its own long description rather than being overwritten.
    WriteFile("\\vantors\\long.mvv", FormatSingleItemFile(std::string(kVantorFileMaxBytes, 'x')));
    dialogs_->AnswerOpen(Full("vantors/long.mvv")).AnswerMessage(DialogAnswer::Ok);
    RegVantor::EditExisting();
    EXPECT_EQ(dialogs_->shown().back().text,
              "The vantor file \\vantors\\long.mvv cannot be edited! Its record is longer than any vantor file holds.");
    EXPECT_EQ(w.txtDescription->toPlainText().size(), static_cast<qsizetype>(kVantorFileMaxBytes));
}

TEST_F(RegVantorWindow, ANewWindowStartsFromEmptyStatSets) {
    RegVantor& first = Filled();
    first.optBD[1]->click();
    for (QLineEdit* box : first.txtStats) box->setText("9");
    dialogs_->AnswerSave(Full("vantors/one.mvv")).AnswerMessage(DialogAnswer::Ok);
    ASSERT_TRUE(first.cmdDone_Click());
    // The first window closed on success; flushing its deferred delete makes the next Filled()
    // open a fresh window. The zeros in the second file show the second stat set is not carried
    // over.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    RegVantor& second = Filled();
    dialogs_->AnswerSave(Full("vantors/two.mvv")).AnswerMessage(DialogAnswer::Ok);
    ASSERT_TRUE(second.cmdDone_Click());
    EXPECT_NE(Read("vantors/two.mvv").find("\xA3:0:0:0:0:0:0:0\x83"), std::string::npos);
}

TEST_F(RegVantorWindow, AFailedWriteIsReportedAndTheWindowStays) {
    RegVantor& w = Filled();
    WriteFile("\\vantors\\locked.mvv", "old");
    // A read-only target makes the write fail; the notice starts with the shared error text, and
    // the old bytes stay.
    std::filesystem::permissions(folder_ / "vantors" / "locked.mvv", std::filesystem::perms::owner_read);
    dialogs_->AnswerSave(Full("vantors/locked.mvv")).AnswerMessage(DialogAnswer::Ok);
    EXPECT_FALSE(w.cmdDone_Click());
    EXPECT_EQ(dialogs_->shown().back().text.rfind("We encountered an error trying to create your vantor!", 0), 0u);
    EXPECT_EQ(RegVantor::Existing(), &w);
    EXPECT_EQ(Read("vantors/locked.mvv"), "old");
}

TEST_F(RegVantorWindow, AnEditableStatOutOfRangeIsRefused) {
    RegVantor& w = Filled();
    w.optBD[1]->click();
    // 70000 is past the allowed range. The check runs when the stat set is switched: the notice
    // appears, the second set stays chosen, and Done refuses too.
    w.txtStats[0]->setText("70000");
    dialogs_->AnswerMessage(DialogAnswer::Ok);
    w.optBD[0]->click();
    EXPECT_EQ(dialogs_->shown().back().text, kVantorStatRangeText);
    EXPECT_TRUE(w.optBD[1]->isChecked());
    dialogs_->AnswerSave(Full("vantors/x.mvv")).AnswerMessage(DialogAnswer::Ok);
    EXPECT_FALSE(w.cmdDone_Click());
    EXPECT_FALSE(std::filesystem::exists(folder_ / "vantors" / "x.mvv"));
}

// A text the vantor or the saved games played with it cannot hold is refused
// before the save dialog, naming its box; no file is written.
TEST_F(RegVantorWindow, CreateRefusesWhatTheVantorCannotHold) {
    struct Case {
        // A null box stands for the description, which is a plain-text box and is set differently.
        std::function<QLineEdit*(RegVantor&)> box;  // nothing: the description
        QString text;
        std::string notice;
    };
    const Case cases[] = {
        {[](RegVantor& w) { return w.txtStatStart; }, QString::fromUtf8("5\u01922"),
         "The Stat Points Available at Start box cannot hold the character \"\x83\"!"},
        {[](RegVantor& w) { return w.txtStatLev; }, QStringLiteral("3|1"),
         "The Stat Points Available Per Level Up box cannot hold the character \"|\"!"},
        {[](RegVantor& w) { return w.txtLists[1]; }, QStringLiteral("\\config\\item lists\\a:b.mvc"),
         "The Item List box cannot hold the character \":\"!"},
        {[](RegVantor& w) { return w.txtLists[3]; }, QStringLiteral("\\config\\enemy lists\\\"n\".mvc"),
         "The Enemy List box cannot hold the character \"\"\"!"},
        {[](RegVantor& w) { return w.txtName; }, QString::fromUtf8("Isle \u0192 two"),
         "The Name box cannot hold the character \"\x83\"!"},
        {nullptr, QStringLiteral("say \"hi\""), "The Description box cannot hold the character \"\"\"!"},
        {[](RegVantor& w) { return w.txtDefName; }, QString::fromUtf8("Hero\u00A5"),
         "The Default Name box cannot hold the character \"\xA5\"!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        RegVantor& w = Filled();
        if (c.box) c.box(w)->setText(c.text);
        else w.txtDescription->setPlainText(c.text);
        // Only a message answer is queued and no save path, so each refusal must come before the
        // save dialog.
        dialogs_->AnswerMessage(DialogAnswer::Ok);
        EXPECT_FALSE(w.cmdDone_Click());
        EXPECT_EQ(dialogs_->shown().back().text, c.notice);
        EXPECT_EQ(RegVantor::Existing(), &w);
        EXPECT_TRUE(std::filesystem::is_empty(folder_ / "vantors"));
    }
}

// The description, the name and the default name are whole fields of the
// vantor: a colon is theirs to hold, and typing never brings up a notice.
TEST_F(RegVantorWindow, TheTextBoxesTakeAColonAsTyped) {
    RegVantor& w = Filled();
    w.txtName->setText("Isle: the return");
    w.txtDescription->setPlainText("vantor: walk east");
    w.txtDefName->setText("Tom: the brave");
    // Setting text never shows a dialog; all checks wait for Done or Add.
    EXPECT_TRUE(dialogs_->shown().empty());
    dialogs_->AnswerSave(Full("vantors/isle.mvv")).AnswerMessage(DialogAnswer::Ok);
    ASSERT_TRUE(w.cmdDone_Click());
    const std::string file = Read("vantors/isle.mvv");
    // rfind with position 0 tests that the file starts with the quote and the first two fields.
    EXPECT_EQ(file.rfind("\"Isle: the return\x83vantor: walk east\x83", 0), 0u) << file;
    EXPECT_NE(file.find("\x83Tom: the brave\"\r\n"), std::string::npos) << file;
}

// A race that would split its field is refused on Add and stays in its box
// to be mended; the race list is left as it was.
TEST_F(RegVantorWindow, AddRefusesARaceItsFieldCannotHold) {
    RegVantor& w = Filled();
    w.cmdRaces_Click(0);
    w.txtRName->setText("Elf:West");
    dialogs_->AnswerMessage(DialogAnswer::Ok);
    // Add with a colon is refused. The frame stays visible with the text kept, and the race list
    // keeps its single "Human".
    w.cmdRace_Click(1);
    EXPECT_EQ(dialogs_->shown().back().text, "The New Race box cannot hold the character \":\"!");
    EXPECT_EQ(w.txtRName->text(), "Elf:West");
    EXPECT_TRUE(w.RaceFrame->isVisibleTo(&w));
    ASSERT_EQ(w.lstRaces->count(), 1);
    w.txtRName->setText("Elf of the West");
    w.cmdRace_Click(1);
    ASSERT_EQ(w.lstRaces->count(), 2);
    EXPECT_EQ(w.lstRaces->item(1)->text(), "Elf of the West");
}

// The New Race frame takes the keys at its name box when Add opens it, and
// gives them back to Add when it closes, by its Add or its Cancel.
TEST_F(RegVantorWindow, TheNewRaceFrameTakesTheKeysAndGivesThemBack) {
    RegVantor& w = Filled();
    // Index 1 closes the frame by Add and index 0 by Cancel. Only the Add pass adds "Dwarf", hence
    // the final two lines.
    for (const std::size_t close : {std::size_t{1}, std::size_t{0}}) {
        SCOPED_TRACE(close == 1 ? "Add" : "Cancel");
        test::ClickInto(w.cmdRaces[0]);
        // Lets the queued focus changes run before focus is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(test::FocusFaults(w.txtRName), std::vector<std::string>{});
        w.txtRName->setText("Dwarf");
        test::ClickInto(w.cmdRace[close]);
        QCoreApplication::processEvents();
        EXPECT_EQ(test::FocusFaults(w.cmdRaces[0]), std::vector<std::string>{});
    }
    EXPECT_EQ(test::ListLines(w.lstRaces), (std::vector<std::string>{"Human", "Dwarf"}));
}

TEST_F(RegVantorWindow, TheChosenRaceIsTheListsToolTip) {
    test::ExpectTheToolTipFollowsTheChoice(Filled().lstRaces, "lstRaces");
}

TEST_F(RegVantorWindow, ABrowsedListFileTheVantorCannotHoldIsRefused) {
    RegVantor& w = Filled();
    // The file has to exist for the open dialog to return it. The refused path leaves the box at
    // its previous "i.mvc".
    WriteFile("\\config\\item lists\\a:b.mvc", "\"\"\r\n");
    dialogs_->AnswerOpen(Full("config/item lists/a:b.mvc")).AnswerMessage(DialogAnswer::Ok);
    w.cmdLists_Click(1);
    EXPECT_EQ(dialogs_->shown().back().text, "The Item List box cannot hold the character \":\"!");
    EXPECT_EQ(w.txtLists[1]->text(), QStringLiteral("\\config\\item lists\\i.mvc"));
}

TEST_F(RegVantorWindow, EditExistingFillsBothStatSets) {
    RegVantor& made = Filled();
    made.optBD[1]->click();
    for (QLineEdit* box : made.txtStats) box->setText("4");
    // Switching back to the first set (10s) before Done; on edit that set shows first, and the
    // second shows the 4s.
    made.optBD[0]->click();
    dialogs_->AnswerSave(Full("vantors/isle.mvv")).AnswerMessage(DialogAnswer::Ok);
    ASSERT_TRUE(made.cmdDone_Click());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    dialogs_->AnswerOpen(Full("vantors/isle.mvv"));
    RegVantor::EditExisting();
    RegVantor* w = RegVantor::Existing();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->txtName->text(), "Isle");
    EXPECT_EQ(w->txtLists[4]->text(), "\\maps\\start.mvm");
    EXPECT_EQ(w->lstRaces->count(), 1);
    EXPECT_EQ(w->txtStats[0]->text(), "10");
    w->optBD[1]->click();
    EXPECT_EQ(w->txtStats[0]->text(), "4");
}

TEST_F(RegVantorWindow, EditExistingReportsAFileThatIsNoVantorAndChangesNothing) {
    std::filesystem::create_directories(folder_ / "vantors");
    // One well-formed record without the outer quotes and CRLF. The bad cases below cut or replace
    // parts of it.
    const std::string good = "Isle\x83" "d\x83:\\a:\\b:\\c:\\d:\\e\x83:Human\x83" "0\x83" "5\x83"
                             ":1:1:1:1:1:1:1\xA3:0:0:0:0:0:0:0\x83" "3\x83" "1\x83Hero";
    struct Case {
        const char* what;
        std::string bytes;  // nullopt-like: "-" for no file at all
    };
    // "nine fields" cuts from the last separator onward. "four files" removes ":\e", three bytes.
    // "no second stat set" removes 15 bytes: the separator byte plus ":0" seven times. The 0/1
    // field is the "0" right after the race list.
    const std::vector<Case> cases = {
        {"missing file", "-"},
        {"empty file", ""},
        {"nine fields", "\"" + good.substr(0, good.rfind('\x83')) + "\"\r\n"},
        {"four files", "\"" + std::string(good).replace(good.find(":\\e"), 3, "") + "\"\r\n"},
        {"no second stat set", "\"" + std::string(good).replace(good.find('\xA3'), 15, "") + "\"\r\n"},
        {"check box field not 0 or 1", "\"" + std::string(good).replace(good.find("\x83" "0\x83") + 1, 1, "x") + "\"\r\n"},
        // Read up to the quote, the rest of the default name would be lost to "Create!".
        {"a double quote inside the record", "\"" + good + " \"the Brave\"\"\r\n"},
    };
    // The well-formed record opens, so each case fails for its own fault;
    // also with a note after it longer than any vantor, which is never read.
    for (const std::string& after : {std::string(), "\"" + std::string(70000, 'n') + "\"\r\n"}) {
        // A second quoted record of 70000 bytes after the first is never read, so the good file
        // still opens.
        std::ofstream(folder_ / "vantors/good.mvv", std::ios::binary) << "\"" << good << "\"\r\n" << after;
        dialogs_->AnswerOpen(Full("vantors/good.mvv"));
        RegVantor::EditExisting();
        ASSERT_NE(RegVantor::Existing(), nullptr);
        EXPECT_EQ(RegVantor::Existing()->txtName->text(), "Isle");
        RegVantor::Existing()->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = Full("vantors/bad.mvv");
        // Clears the previous case's file, so "-" really means no file.
        std::filesystem::remove(file);
        if (c.bytes != "-") std::ofstream(file, std::ios::binary) << c.bytes;
        // Not open: stays closed.
        dialogs_->AnswerOpen(file).AnswerMessage(DialogAnswer::Ok);
        RegVantor::EditExisting();
        // With no window open, a refused file opens none; the message names the file by its path
        // within the game folder.
        EXPECT_EQ(RegVantor::Existing(), nullptr);
        ASSERT_FALSE(dialogs_->shown().empty());
        EXPECT_TRUE(dialogs_->shown().back().text.starts_with("The vantor file \\vantors\\bad.mvv cannot be edited! "))
            << dialogs_->shown().back().text;
        // Open with work in it: the work stays.
        RegVantor& w = Filled();
        dialogs_->AnswerOpen(file).AnswerMessage(DialogAnswer::Ok);
        RegVantor::EditExisting();
        // With a window already filled, the refusal keeps that same window and its name, stats and
        // races.
        EXPECT_EQ(RegVantor::Existing(), &w);
        EXPECT_EQ(w.txtName->text(), "Isle");
        EXPECT_EQ(w.txtStats[0]->text(), "10");
        EXPECT_EQ(w.lstRaces->count(), 1);
        w.Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
}  // namespace mv
