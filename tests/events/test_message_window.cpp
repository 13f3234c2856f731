// The message window, the prompt and the journal of the game window, on the
// virtual clock: typing in each mode, the keys that turn and close pages,
// answers that resume the waiting run or call events, and the journal.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "events/prompt_answers.h"
#include "formats/saved_event_file.h"
#include "platform/system/clock.h"
#include "platform/ui/long_text_box.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/rich_text_box.h"
#include "platform/ui/selected_line.h"
#include "state/game_state.h"
#include "state/popup_box.h"
#include "state/user_variables.h"
#include "tests/state/game_fixture.h"
#include "tests/support/typing.h"
#include "world/key_codes.h"

namespace mv::test {
namespace {

constexpr int kKeyM = LetterKey('M');
constexpr int kTick = 20;

// A Journal action, which the run does at once: shows whether a run went on.
std::string JournalAction(const std::string& title) { return "*" + title + ";body;v^9"; }

// A Call Activation event whose action adds a journal entry.
std::string CalledEvent(const std::string& name, const std::string& entry, const std::string& conditions = "") {
    return "\xDC" + name + "\xA3-2;-2\xA3" + conditions + "\xA3" + JournalAction(entry);
}

class MessageWindowTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        main_->show();
    }
    void Mode(int option) { main_->optmessage[static_cast<std::size_t>(option)]->setChecked(true); }
    std::string Box() const { return main_->txtmessage->text(); }
    bool Open() const { return main_->MessageFrame->isVisible(); }
    void Key(int code) { main_->Form_KeyDown(code, 0); }
    static void Ticks(int n) { platform::AdvanceVirtualClock(static_cast<std::int64_t>(n) * kTick); }
};

TEST_F(MessageWindowTest, TypedPagesWaitForSpaceWhichDoesNothingWhileAPageIsTyped) {
    Mode(0);
    main_->StartMessage("", "one&two");
    EXPECT_TRUE(Open());
    EXPECT_TRUE(Game().Flags.unloaded());
    EXPECT_EQ(main_->lblmsgsource->text(), QString());
    Key(kKeySpace);  // before the first tick the message takes no keys
    EXPECT_TRUE(Open());

    Ticks(2);
    EXPECT_EQ(Box(), "on");
    Key(kKeySpace);  // "Type Message": a page being typed ignores Space
    Ticks(2);
    EXPECT_EQ(Box(), "one <Next>");
    Ticks(10);
    EXPECT_EQ(Box(), "one <Next>");  // the page waits

    Key(kKeySpace);
    EXPECT_EQ(Box(), "");
    Ticks(3);
    EXPECT_EQ(Box(), "two");
    Key(kKeySpace);
    EXPECT_TRUE(Open());
    Ticks(1);  // the typewriter finds the end
    Key(kKeySpace);
    EXPECT_FALSE(Open());
    EXPECT_FALSE(Game().Flags.unloaded());
    EXPECT_FALSE(Game().Message.msging);
}

TEST_F(MessageWindowTest, PastedPagesShowAtOnceAndBothCompletesATypedPageOnSpace) {
    Mode(1);
    main_->StartMessage("Guard", "one&two");
    EXPECT_EQ(main_->lblmsgsource->text(), QStringLiteral("(Guard)"));
    EXPECT_EQ(Box(), "one <Next>");
    Key(kKeySpace);
    EXPECT_EQ(Box(), "two");
    Key(kKeySpace);
    EXPECT_FALSE(Open());

    Mode(2);
    main_->StartMessage("", "a longer line&next");
    Ticks(3);
    EXPECT_EQ(Box(), "a l");
    Key(kKeySpace);
    EXPECT_EQ(Box(), "a longer line <Next>");
    Key(kKeySpace);
    EXPECT_EQ(Box(), "");
    Ticks(2);
    EXPECT_EQ(Box(), "ne");
    Key(kKeySpace);  // completes the page; the text is all shown
    EXPECT_EQ(Box(), "next");
    Key(kKeySpace);
    EXPECT_FALSE(Open());
}

TEST_F(MessageWindowTest, MClosesInTheMiddleOfAPage) {
    Mode(0);
    main_->StartMessage("", "a message cut short");
    Ticks(4);
    Key(kKeyM);
    EXPECT_FALSE(Open());
    EXPECT_FALSE(Game().Flags.unloaded());
    Ticks(50);
    EXPECT_EQ(Box(), "");
}

TEST_F(MessageWindowTest, PlaceholdersInTextAndSpeakerShowTheirValues) {
    Mode(1);
    Game().Player.PlayerGold = GameValue::Number(120);
    main_->StartMessage("#(Player Gold) and #(Player Gold)", "You carry #(Player Gold) gold.");
    EXPECT_EQ(main_->lblmsgsource->text(), QStringLiteral("(120 and #(Player Gold))"));
    EXPECT_EQ(Box(), "You carry 120 gold.");
}

TEST_F(MessageWindowTest, ClosingResumesTheWaitingRunOnlyWhenOneWaits) {
    Mode(1);
    // A message tile: nothing waits.
    Game().Message.leftoveractions = JournalAction("Stale");
    main_->StartMessage("", "sign");
    Key(kKeySpace);
    EXPECT_EQ(Game().Player.JournalText, "");

    // A Message action: the queued actions run when it closes.
    main_->EventActions("*Guard;Halt!^2" + JournalAction("After"));
    EXPECT_TRUE(Open());
    EXPECT_TRUE(Game().Message.eventinuse);
    EXPECT_EQ(Box(), "Halt!");
    Key(kKeySpace);
    EXPECT_FALSE(Open());
    EXPECT_FALSE(Game().Message.eventinuse);
    EXPECT_EQ(Game().Player.JournalText, "\xA3" "After;body;v");
}

class PromptTest : public MessageWindowTest {
protected:
    std::string CustomAnswer() const {
        return FindUserVariable(Game().Player.UserVariables.text(), "Custom Answer").value_or("<none>");
    }
};

TEST_F(PromptTest, AnIndexAnswerStoresItsPlaceAndResumesTheWaitingActions) {
    main_->EventActions("*Which door?;:Red (Index):Green (Index):Blue (Index)^8" + JournalAction("Resumed"));
    ASSERT_TRUE(main_->PromptFrame->isVisible());
    EXPECT_TRUE(Game().Message.eventinuse);
    EXPECT_TRUE(Game().Flags.unloaded());
    EXPECT_EQ(main_->txtAnswer->text(), QStringLiteral("Which door?"));
    ASSERT_EQ(main_->lstAnswers->count(), 3);
    EXPECT_EQ(main_->lstAnswers->currentRow(), 0);
    EXPECT_FALSE(main_->txtCAnswer->isVisible());

    main_->lstAnswers->clearSelection();
    main_->lblAnswer_Click();  // nothing chosen: nothing happens
    EXPECT_TRUE(main_->PromptFrame->isVisible());

    main_->lstAnswers->setCurrentRow(2);
    Key(LetterKey('A'));  // the answer key
    EXPECT_FALSE(main_->PromptFrame->isVisible());
    EXPECT_FALSE(Game().Message.eventinuse);
    EXPECT_FALSE(Game().Flags.unloaded());
    EXPECT_EQ(CustomAnswer(), "2");
    EXPECT_EQ(Game().Player.JournalText, "\xA3" "Resumed;body;v");
}

// A letter is the game's command, never a jump to an answer that begins
// with it: Y, W and N (New Game's key) leave the answer clicked chosen, and
// A gives it.
TEST_F(PromptTest, ALetterNeverChoosesAnAnswer) {
    main_->show();
    main_->EventActions("*Which way?;:North (Index):West (Index):Yes (Index):No (Index)^8");
    ASSERT_TRUE(main_->PromptFrame->isVisible());
    test::ClickLine(main_->lstAnswers, 0);
    for (const char letter : {'Y', 'W', 'N'}) test::PressLetter(letter);
    EXPECT_EQ(platform::SelectedRow(main_->lstAnswers), 0);
    test::PressLetter('A');
    EXPECT_FALSE(main_->PromptFrame->isVisible());
    EXPECT_EQ(CustomAnswer(), "0");
}

TEST_F(PromptTest, ATypedAnswerIsStoredAndReplacesTheLastOne) {
    Game().Player.UserVariables.Assign("|Keys=3");
    main_->ShowPrompt("Your name?;");
    ASSERT_TRUE(main_->txtCAnswer->isVisible());
    main_->txtCAnswer->setText(QStringLiteral("Bob the Brave"));
    main_->lblAnswer_Click();
    EXPECT_EQ(CustomAnswer(), "Bob the Brave");
    EXPECT_FALSE(main_->PromptFrame->isVisible());

    main_->ShowPrompt("Again?;");
    EXPECT_EQ(main_->txtCAnswer->text(), QString());
    main_->txtCAnswer->setText(QStringLiteral("Ayla"));
    main_->lblAnswer_Click();
    EXPECT_EQ(Game().Player.UserVariables.text(), "|Keys=3|Custom Answer=Ayla");
}

TEST_F(PromptTest, ATypedAnswerThatAVariableCannotHoldIsRefusedAndTheBoxStaysOpen) {
    const std::pair<const char*, std::string_view> cases[] = {
        {"a|b", kAnswerSeparatorsNotice},
        {"x=1", kAnswerSeparatorsNotice},
        {"say \"hi\"", kAnswerQuoteNotice},
        // A letter the saved game could not spell is never stored as a "?".
        {"Z\u0142oto", "The Answer box cannot hold the letter U+0142 (letter 2 of its text): Morvane's files keep "
                       "only Western European letters. Please write it another way."}};
    for (const auto& [refused, notice] : cases) {
        SCOPED_TRACE(refused);
        Game().Player.UserVariables.Assign("|Keys=3");
        main_->EventActions("*Your name?;^8" + JournalAction("Resumed"));
        main_->txtCAnswer->setText(QString::fromUtf8(refused));
        main_->lblAnswer_Click();
        ASSERT_TRUE(PopupBox::IsOpen());
        EXPECT_EQ(PopupBox::Get().text(), notice);
        PopupBox::Get().hide();
        EXPECT_TRUE(main_->PromptFrame->isVisible());
        EXPECT_TRUE(main_->txtCAnswer->isVisible());
        EXPECT_TRUE(Game().Message.eventinuse);
        EXPECT_EQ(Game().Player.UserVariables.text(), "|Keys=3");
        EXPECT_EQ(Game().Player.JournalText, "");

        main_->txtCAnswer->setText(QStringLiteral("Bob"));
        main_->lblAnswer_Click();
        EXPECT_FALSE(main_->PromptFrame->isVisible());
        EXPECT_EQ(CustomAnswer(), "Bob");
        EXPECT_EQ(Game().Player.JournalText, "\xA3" "Resumed;body;v");
        Game().Player.JournalText.clear();
    }
}

TEST_F(PromptTest, TheAnswerBoxTakesEveryLetterAndEnterAnswers) {
    // In a running game, where F hands the keys to the item list, X asks to
    // leave the game and A answers: typed into the box they are text.
    Game().Flags.GameRunning = true;
    main_->activateWindow();
    QApplication::setActiveWindow(main_.get());
    main_->ShowPrompt("Your name?;");
    ASSERT_TRUE(main_->txtCAnswer->hasFocus());
    const auto press = [&](int key, const QString& text) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(main_->txtCAnswer, &event);
    };
    const QString name = QStringLiteral("Ayla Felix of Jasper Glen");
    for (const QChar c : name) press(c.isLetter() ? c.toUpper().unicode() : Qt::Key_Space, c);
    EXPECT_FALSE(main_->PromptFrame->isHidden());
    EXPECT_TRUE(main_->txtCAnswer->hasFocus());
    EXPECT_FALSE(Game().Flags.ListFocus);
    press(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(main_->PromptFrame->isHidden());
    EXPECT_EQ(CustomAnswer(), "Ayla Felix of Jasper Glen");
}

TEST_F(PromptTest, ClosingAPromptOrAMessageGivesTheKeysBackToTheMapView) {
    main_->activateWindow();
    QApplication::setActiveWindow(main_.get());
    Mode(1);
    Game().Level.CellEvents.Set(-2, -2, CalledEvent("Open", "Opened"));
    struct Case {
        const char* what;
        std::string actions;
        const char* typed;  // a typed answer, else the first listed one
    };
    const Case cases[] = {
        {"listed answer", "*Which door?;:Red (Index)^8", nullptr},
        {"typed answer", "*Your name?;^8", "Ayla"},
        {"answer calling events", "*Well?;:Open it (Open)^8", nullptr},
        {"message", "*Guard;Halt!^2", nullptr},
    };
    for (const Case& c : cases) {
        main_->lstPItems->setFocus();
        main_->EventActions(c.actions);
        if (main_->PromptFrame->isVisible()) {
            if (c.typed != nullptr) main_->txtCAnswer->setText(QString::fromLatin1(c.typed));
            main_->lblAnswer_Click();
        } else {
            Key(kKeySpace);
        }
        ASSERT_FALSE(main_->PromptFrame->isVisible()) << c.what;
        ASSERT_FALSE(Open()) << c.what;
        EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(main_->background)) << c.what;
    }
}

TEST_F(PromptTest, AnAnswerWithReferencesScansThoseEventsAndDropsTheWaitingActions) {
    WriteFile("\\events\\saved.mve", FormatSavedEventFile(EventRecord::Parse(
                                         "Saved\xA3-2;-2\xA3\xA3" + JournalAction("FromFile"))));
    Game().Level.CellEvents.Set(-2, -2, CalledEvent("Open", "Opened") + CalledEvent("Open", "Twin") +
                                            CalledEvent("Later", "Later"));
    main_->EventActions("*Well?;:Open it (Open, Later, \\events\\saved.mve):Leave (Index)^8" +
                        JournalAction("Dropped"));
    main_->lstAnswers->setCurrentRow(0);
    main_->lblAnswer_Click();
    EXPECT_FALSE(main_->PromptFrame->isVisible());
    EXPECT_FALSE(Game().Flags.unloaded());
    // One event per scan, in reference order; the same-named twin is never
    // collected and the actions that waited for the prompt never run.
    EXPECT_EQ(Game().Player.JournalText,
              "\xA3" "Opened;body;v\xA3" "Later;body;v\xA3" "FromFile;body;v");
    EXPECT_EQ(CustomAnswer(), "<none>");
}

// An answer whose event file is missing is not taken: the player, still
// waiting, may choose another answer, which then goes on with the actions
// that waited.
TEST_F(PromptTest, AMissingEventFileShowsItsNoticeAndLeavesThePromptOpenForAnotherAnswer) {
    Game().Level.CellEvents.Set(-2, -2, CalledEvent("Open", "Opened"));
    main_->EventActions(std::string("*Well?;:Try (Open, \\events\\gone.mve):Leave (Index)^8") +
                        JournalAction("Queued"));
    main_->lblAnswer_Click();
    ASSERT_TRUE(PopupBox::IsOpen());
    EXPECT_EQ(PopupBox::Get().text(), "The path: \\events\\gone.mve is missing!");
    EXPECT_EQ(PopupBox::Get().caption(), kPromptErrorCaption);
    EXPECT_TRUE(main_->PromptFrame->isVisible());
    EXPECT_TRUE(Game().Message.eventinuse);
    EXPECT_EQ(Game().Player.JournalText, "");
    main_->popupdisplay_Timer();
    PopupBox::Get().hide();
    main_->popupdisplay_Timer();
    EXPECT_TRUE(Game().Flags.unloaded());

    main_->lstAnswers->setCurrentRow(1);
    main_->lblAnswer_Click();
    EXPECT_FALSE(main_->PromptFrame->isVisible());
    EXPECT_FALSE(Game().Flags.unloaded());
    EXPECT_EQ(CustomAnswer(), "1");
    EXPECT_EQ(Game().Player.JournalText, "\xA3" "Queued;body;v");
}

// When no answer is left that could be taken, the prompt closes with the
// notice rather than keep the player at it for good.
TEST_F(PromptTest, APromptWhoseAnswersAllCallMissingFilesClosesWithTheNotice) {
    main_->EventActions(std::string("*Well?;:Try (\\events\\gone.mve):Or (\\events\\lost.mve)^8") +
                        JournalAction("Dropped"));
    main_->lstAnswers->setCurrentRow(1);
    main_->lblAnswer_Click();
    ASSERT_TRUE(PopupBox::IsOpen());
    EXPECT_EQ(PopupBox::Get().text(), "The path: \\events\\lost.mve is missing!");
    EXPECT_FALSE(main_->PromptFrame->isVisible());
    EXPECT_FALSE(Game().Message.eventinuse);
    main_->popupdisplay_Timer();
    PopupBox::Get().hide();
    main_->popupdisplay_Timer();
    EXPECT_FALSE(Game().Flags.unloaded());
    // The actions that waited never run.
    EXPECT_EQ(Game().Player.JournalText, "");
    EXPECT_EQ(Game().Message.leftoveractions, "");
}

TEST_F(PromptTest, AnAnswerWithoutReferencesKeepsTheOthersInPlace) {
    Game().Level.CellEvents.Set(-2, -2, CalledEvent("Open", "Opened"));
    main_->ShowPrompt("Well?;:Nothing:Open (Open)");
    main_->lstAnswers->setCurrentRow(1);
    main_->lblAnswer_Click();
    EXPECT_EQ(Game().Player.JournalText, "\xA3" "Opened;body;v");
}

TEST_F(MessageWindowTest, TheJournalListsEntriesNewestFirstWithTheirMarks) {
    main_->ShowJournal();
    EXPECT_TRUE(main_->journalframe->isVisible());
    EXPECT_TRUE(Game().Flags.unloaded());
    EXPECT_EQ(main_->txtJE->toPlainText(), QStringLiteral("- Empty -"));

    // "True" is the truth value true, as Change Variable stores it.
    Game().Player.UserVariables.Assign("|one=1|two=true|three=True|four=yes");
    Game().Player.JournalText = "\xA3" "A;first;one\xA3" "B;second;&two\xA3" "C;third;three\xA3" "D;fourth;four"
                                "\xA3" "E;fifth;fresh";
    main_->ShowJournal();
    EXPECT_EQ(main_->txtJE->toPlainText(),
              QStringLiteral("E -  [NOT COMPLETED]\nfifth\n\n"
                             "D -  [NOT COMPLETED]\nfourth\n\n"
                             "C -  [COMPLETED]\nthird\n\n"
                             "B -  [COMPLETED]\nsecond\n\n"
                             "A -  [COMPLETED]\nfirst\n"));
    // A variable the journal names for the first time is created as 0.
    EXPECT_EQ(FindUserVariable(Game().Player.UserVariables.text(), "fresh"), "0");

    // A journal longer than its box, scrolled and opened again, shows its
    // newest entry at the top once more.
    for (int i = 0; i < 40; ++i) Game().Player.JournalText += "\xA3" "Q" + std::to_string(i) + ";body;v";
    main_->ShowJournal();
    main_->txtJE->scrollRows(4);
    ASSERT_GT(main_->txtJE->firstShownLine(), 0);
    main_->ShowJournal();
    EXPECT_EQ(main_->txtJE->firstShownLine(), 0);
    EXPECT_TRUE(main_->txtJE->toPlainText().startsWith(QStringLiteral("Q39 - ")));
}

}  // namespace
}  // namespace mv::test
