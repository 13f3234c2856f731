/*
 * Checks the picture operations of the Pixwright window (negative, NPC-compatible, re-arrange and
 * colour change), each reached through its menu handler on the fixture window. A handler refuses
 * to run before a picture is loaded, asks for its numbers through scripted input dialogs, and on
 * success replaces picPic1, hides NegFrame and leaves OperationRunning false. A cancel or an empty
 * first answer changes nothing and shows nothing, while a bad answer is reported in two message
 * boxes. Commands that arrive while an operation runs are refused.
 */
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>

#include "pixwright/npc_compatible.h"
#include "platform/ui/picture_box.h"
#include "tests/pixwright/picture_fixtures.h"
#include "tests/pixwright/window_fixture.h"

namespace mv::pixwright::test {
namespace {

using platform::DialogAnswer;
using platform::DialogKind;

TEST_F(PixwrightWindowTest, OperationsNeedALoadedPicture) {
    // Each handler is called through a member-function pointer and shows one message, closed with
    // Ok, so four handlers give four messages.
    void (Main::*handlers[])() = {&Main::mnuFileNeg_Click, &Main::mnuFileNPC_Click,
                                  &Main::mnuFileArrange_Click, &Main::mnuFileChange_Click};
    for (auto handler : handlers) {
        dialogs.AnswerMessage(DialogAnswer::Ok);
        (window.get()->*handler)();
        EXPECT_EQ(Messages().back(), "Pixwright: You must have an image loaded first!");
    }
    EXPECT_EQ(Messages().size(), 4u);
    EXPECT_FALSE(window->ChangeColorMode);
}

TEST_F(PixwrightWindowTest, MakeNegativeAsksForColumnsAndDoublesThePicture) {
    Load(SpeckledPicture(72, 192));
    dialogs.AnswerInput("3");
    window->mnuFileNeg_Click();
    const auto& asked = dialogs.shown().back();
    EXPECT_EQ(asked.text, "How many Animation Columns are present?");
    EXPECT_EQ(asked.title, "Animation Columns");
    // The 72-pixel width doubles to 144 for the three columns; the height stays 192.
    EXPECT_EQ(window->picPic1().size(), QSize(144, 192));
    EXPECT_EQ(window->LoadedWidth, 72);  // kept: only a load records the size
    EXPECT_EQ(window->Label1()->text(), "Negatizing...");
    EXPECT_TRUE(window->NegFrame()->isHidden());
    // 192 rows fit in the view's 205 inner rows, so there is no vertical scrolling.
    EXPECT_EQ(window->VScrollMax, 0);
    EXPECT_FALSE(window->OperationRunning());
}

TEST_F(PixwrightWindowTest, MakeNpcCompatibleAsksTwiceAndResetsTheBars) {
    const QImage picture = SpeckledPicture(360, 400);
    Load(picture);
    window->HScroll1()->setValue(20);
    // 4 sprites in 3 columns give a 72 x 192 sheet, 3 frames of 24 by 4 frames of 48; the
    // horizontal bar, set to 20, must drop to 0 and hide because 72 fits.
    dialogs.AnswerInput("4").AnswerInput("3");
    window->mnuFileNPC_Click();
    const auto& shown = dialogs.shown();
    // The sprite count is asked second to last, before the column count.
    EXPECT_EQ(shown[shown.size() - 2].text, "How many sprites are in this image?");
    EXPECT_EQ(shown[shown.size() - 2].title, "Sprite Count");
    EXPECT_EQ(shown.back().text, "How many Animation Columns are in this image?");
    EXPECT_EQ(window->picPic1().size(), QSize(72, 192));
    EXPECT_FALSE(AnyPureBlack(window->picPic1()));
    EXPECT_EQ(window->HScroll1()->value(), 0);
    EXPECT_TRUE(window->HScroll1()->isHidden());
    EXPECT_TRUE(window->NegFrame()->isHidden());
}

TEST_F(PixwrightWindowTest, EmptyAnswersAndFailuresLeaveThePictureAsItWas) {
    const QImage picture = SpeckledPicture(40, 30);
    Load(picture);
    const struct {
        void (Main::*handler)();
        std::vector<const char*> answers;  // nullptr: Cancel
        bool failure;
    } cases[] = {
        {&Main::mnuFileNeg_Click, {nullptr}, false},
        {&Main::mnuFileNeg_Click, {"3abc"}, true},
        {&Main::mnuFileNeg_Click, {"50"}, true},  // more columns than pixels
        {&Main::mnuFileNPC_Click, {""}, false},
        {&Main::mnuFileNPC_Click, {"2", nullptr}, false},
        {&Main::mnuFileNPC_Click, {"2x"}, true},
        {&Main::mnuFileNPC_Click, {"2", "-3"}, true},
        {&Main::mnuFileNPC_Click, {"100000000", "1"}, true},  // a result no machine can hold
        {&Main::mnuFileArrange_Click, {nullptr}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.answers.size() << " answers, first " << (c.answers[0] ? c.answers[0] : "cancel"));
        for (const char* answer : c.answers) {
            if (answer) dialogs.AnswerInput(answer);
            else dialogs.CancelInput();
        }
        if (c.failure) dialogs.AnswerMessage(DialogAnswer::Ok).AnswerMessage(DialogAnswer::Ok);
        // Counting after scripting makes a failure add exactly two messages.
        const size_t before = Messages().size();
        (window.get()->*c.handler)();
        EXPECT_EQ(window->picPic1(), picture);
        EXPECT_TRUE(window->NegFrame()->isHidden());
        EXPECT_FALSE(window->OperationRunning());
        if (c.failure) {
            const auto messages = Messages();
            ASSERT_EQ(messages.size(), before + 2);
            EXPECT_EQ(messages[before], "Pixwright: We encountered an error!");
            EXPECT_EQ(messages[before + 1].rfind("This was the error!: ", 0), 0u);
        } else {
            EXPECT_EQ(Messages().size(), before);
        }
    }
}

TEST_F(PixwrightWindowTest, CommandsArrivingDuringAnOperationAreRefused) {
    Load(SpeckledPicture(40, 30));
    bool ranDuringOperation = false;
    // Queued work runs when the operation processes pending events.
    QMetaObject::invokeMethod(
        window.get(),
        [&] {
            ranDuringOperation = window->OperationRunning();
            window->mnuFileLoad_Click();  // would show an unscripted open dialog
            window->mnuFileOptions_Click();
            window->mnuFileExit_Click();
            window->close();
        },
        Qt::QueuedConnection);
    dialogs.AnswerInput("2");
    window->mnuFileNeg_Click();
    EXPECT_TRUE(ranDuringOperation);
    EXPECT_TRUE(window->OpsFrame()->isHidden());
    EXPECT_FALSE(window->Ended());
    // Every command was refused and the negative still finished: 40 x 30 with 2 columns becomes 80
    // x 30.
    EXPECT_EQ(window->picPic1().size(), QSize(80, 30));
}

TEST_F(PixwrightWindowTest, ReArrangeSwapsRowsAndRefusesOrdersOutsideThePicture) {
    const QImage picture = PictureOf(8, 10, [](int, int y) { return y < 5 ? qRgb(200, 0, 0) : qRgb(0, 0, 200); });
    Load(picture);
    // An order with no rows is refused with one message, and "1,3" names a row that the two bands
    // do not have.
    dialogs.AnswerInput(",").AnswerMessage(DialogAnswer::Ok);
    window->mnuFileArrange_Click();
    EXPECT_EQ(window->picPic1(), picture);
    EXPECT_EQ(Messages().back().rfind("Pixwright: ", 0), 0u);
    dialogs.AnswerInput("1,3").AnswerMessage(DialogAnswer::Ok);
    window->mnuFileArrange_Click();
    EXPECT_EQ(window->picPic1(), picture);

    dialogs.AnswerInput("2,1");
    window->mnuFileArrange_Click();
    EXPECT_EQ(dialogs.shown().back().text,
              "Enter new order for sprites seperated by commas *IMPORTANT* (EG: 3,1,4,2):");
    // After "2,1" the blue lower half is on top and the red upper half at the bottom.
    EXPECT_EQ(window->picPic1().pixel(0, 0), qRgb(0, 0, 200));
    EXPECT_EQ(window->picPic1().pixel(0, 9), qRgb(200, 0, 0));
    EXPECT_EQ(window->Label1()->text(), "Arranging...");
    EXPECT_TRUE(window->NegFrame()->isHidden());
}

TEST_F(PixwrightWindowTest, ChangeAColorReplacesTheClickedColour) {
    const QRgb magenta = qRgb(255, 0, 255);
    const QImage picture = PictureOf(20, 10, [&](int x, int) { return x < 10 ? magenta : qRgb(9, 9, 9); });
    Load(picture);

    window->picPic_MouseDown(2, 2);  // no mode: nothing happens
    dialogs.AnswerMessage(DialogAnswer::Ok);
    // The menu only shows the instruction and sets the mode; the change waits for a click on the
    // view.
    window->mnuFileChange_Click();
    EXPECT_EQ(Messages().back(), "Pixwright: Please click on the color you would like changed!");
    EXPECT_TRUE(window->ChangeColorMode);

    // The same colour as clicked changes nothing and ends the mode.
    dialogs.AnswerColor(platform::Rgb(255, 0, 255));
    window->picPic_MouseDown(2, 2);
    // The first colour dialog starts at black, and choosing the colour that was clicked ends the
    // mode without changing a pixel.
    EXPECT_EQ(dialogs.shown().back().initialColor, platform::Rgb(0, 0, 0));
    EXPECT_FALSE(window->ChangeColorMode);
    EXPECT_EQ(window->picPic1(), picture);

    // A real press on the view, then pure black.
    dialogs.AnswerMessage(DialogAnswer::Ok).AnswerColor(platform::Rgb(0, 0, 0));
    window->mnuFileChange_Click();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 4), QPointF(3, 4), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // A real mouse press sent to the view reaches the same click handler; the dialog now starts at
    // the last chosen colour.
    QApplication::sendEvent(window->picPic(), &press);
    EXPECT_EQ(dialogs.shown().back().initialColor, platform::Rgb(255, 0, 255));  // the last chosen
    // Every magenta pixel (x < 10) became black, the others kept their colour, and the view shows
    // the change too.
    EXPECT_EQ(window->picPic1().pixel(5, 5), qRgb(0, 0, 0));
    EXPECT_EQ(window->picPic1().pixel(15, 5), qRgb(9, 9, 9));
    EXPECT_EQ(window->picPic()->picture().pixel(5, 5), qRgb(0, 0, 0));
    EXPECT_EQ(window->Label1()->text(), "Changing...");
    EXPECT_TRUE(window->NegFrame()->isHidden());

    // Cancel ends the mode with nothing changed; the grey around the picture
    // is a colour like any other and matches nothing in it.
    dialogs.AnswerMessage(DialogAnswer::Ok).AnswerColor(std::nullopt);
    window->mnuFileChange_Click();
    // (100, 100) lies outside the 20 x 10 picture, on the grey around it.
    window->picPic_MouseDown(100, 100);
    EXPECT_FALSE(window->ChangeColorMode);
    dialogs.AnswerMessage(DialogAnswer::Ok).AnswerColor(platform::Rgb(1, 2, 3));
    window->mnuFileChange_Click();
    window->picPic_MouseDown(100, 100);
    EXPECT_EQ(window->picPic1().pixel(15, 5), qRgb(9, 9, 9));
}

}  // namespace
}  // namespace mv::pixwright::test
