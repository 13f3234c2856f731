/*
 * Drives the Pixwright main window through loading, scrolling, saving, the options frame and
 * leaving, using the PixwrightWindowTest fixture. Each test queues dialog answers on the scripted
 * dialogs before it calls a handler such as mnuFileLoad_Click, so the order of AnswerOpen,
 * AnswerMessage and AnswerInput calls must match the order in which the handler shows its dialogs.
 * Results are read back from the window's public fields (LoadDir, LoadedWidth, SpriteWidth,
 * SaveDir), from its widgets, and from the list of shown dialogs, whose message boxes Messages()
 * gives as "title: text".
 */
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QFile>

#include <sys/stat.h>

#include "platform/ui/picture_box.h"

#include "tests/pixwright/picture_fixtures.h"
#include "tests/pixwright/window_fixture.h"
#include "tests/support/label_fit.h"
#include "tests/support/larger_than_memory.h"

namespace mv::pixwright::test {
namespace {

using platform::DialogAnswer;
using platform::DialogKind;

// Three bitmap files from the PIXWRIGHT_FIXTURES folder, one with a palette, one at 24 bits and
// one at 32 bits stored top-down, must each load pixel for pixel as their colorAt describes.
TEST_F(PixwrightWindowTest, LoadsBitmapsWrittenByOtherPrograms) {
    const struct {
        const char* file;
        int w, h;
        std::function<QRgb(int, int)> colorAt;
    } cases[] = {
        {"palette8_16x12.bmp", 16, 12,
         [](int x, int y) {
             const QRgb palette[4] = {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(20, 20, 20)};
             return palette[(x + y) % 4];
         }},
        {"rgb24_13x9.bmp", 13, 9, [](int x, int y) { return qRgb(15 * x, 25 * y, 200); }},
        {"rgb32_10x6_topdown.bmp", 10, 6, [](int x, int y) { return qRgb(25 * x, 40 * y, 7); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = std::string(PIXWRIGHT_FIXTURES) + "/" + c.file;
        dialogs.AnswerOpen(path);
        window->mnuFileLoad_Click();
        // The label and its tooltip show only the file name, while LoadDir keeps the full path
        // that was chosen.
        EXPECT_EQ(window->lblCurImage()->text().toStdString(), c.file);
        EXPECT_EQ(window->lblCurImage()->toolTip().toStdString(), c.file);
        EXPECT_EQ(window->LoadDir, path);
        EXPECT_EQ(window->LoadedWidth, c.w);
        EXPECT_EQ(window->LoadedHeight, c.h);
        const QImage& picture = window->picPic1();
        ASSERT_EQ(picture.size(), QSize(c.w, c.h));
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) ASSERT_EQ(picture.pixel(x, y), c.colorAt(x, y)) << x << "," << y;
    }
    window->show();
    // With the window shown, each frame is shown in turn, and no label may be cut off; an empty
    // list from LabelsCutOff means every label fits.
    for (QWidget* frame : {static_cast<QWidget*>(window->OpsFrame()), static_cast<QWidget*>(window->NegFrame())}) {
        frame->show();
        EXPECT_EQ(mv::test::LabelsCutOff(*window), std::vector<std::string>{});
        frame->hide();
    }
    // The first dialog shown was the first open request; its start folder is the program folder,
    // which the fixture sets to the scratch folder, followed by "\\images\\".
    const auto& request = dialogs.shown().front().file;
    EXPECT_EQ(request.filter, "Windows Bitmap (*.bmp)|*.bmp");
    EXPECT_EQ(request.startFolder, dir.path().toStdString() + "\\images\\");
}

// The bar maxima are the picture size less the inner size, e.g. 195 - 181 = 14 and 300 - 205 = 95,
// yet a picture of exactly 185 x 209 shows neither bar.
TEST_F(PixwrightWindowTest, ScrollBarsFollowThePictureSize) {
    // The view is 185 x 209 outside and 181 x 205 inside its border.
    const struct {
        int w, h;
        bool hShown;
        int hMax;
        bool vShown;
        int vMax;
    } cases[] = {
        {100, 100, false, 0, false, 0},
        {185, 209, false, 0, false, 0},
        {195, 100, true, 14, false, 0},
        {186, 300, true, 5, true, 95},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Load(SpeckledPicture(c.w, c.h));
        // The stored maxima are checked even when a bar is hidden; a bar's own maximum is checked
        // only when it is shown.
        EXPECT_EQ(window->HScrollMax, c.hMax);
        EXPECT_EQ(window->VScrollMax, c.vMax);
        EXPECT_EQ(!window->HScroll1()->isHidden(), c.hShown);
        EXPECT_EQ(!window->VScroll1()->isHidden(), c.vShown);
        if (c.hShown) {
            EXPECT_EQ(window->HScroll1()->maximum(), c.hMax);
        }
        if (c.vShown) {
            EXPECT_EQ(window->VScroll1()->maximum(), c.vMax);
        }
    }
}

TEST_F(PixwrightWindowTest, ScrollingMovesTheViewAndALoadStartsAtTheTopLeftCorner) {
    const QImage big = SpeckledPicture(400, 300);
    Load(big);
    window->HScroll1()->setValue(30);
    window->VScroll1()->setValue(7);
    // The view's top-left pixel is the picture's pixel at the bars' values, here (30, 7).
    EXPECT_EQ(window->picPic()->picture().pixel(0, 0), big.pixel(30, 7));

    const QImage second = SpeckledPicture(300, 250);
    Load(second, "second.bmp");
    // A new load puts both bars back to zero.
    EXPECT_EQ(window->HScroll1()->value(), 0);
    EXPECT_EQ(window->VScroll1()->value(), 0);
    EXPECT_EQ(window->picPic()->picture().pixel(0, 0), second.pixel(0, 0));

    window->HScroll1()->setValue(30);
    window->VScroll1()->setValue(7);
    // Both bars hide; the operations that read them must not see the old values.
    const QImage small = SpeckledPicture(50, 50);
    Load(small, "small.bmp");
    EXPECT_TRUE(window->HScroll1()->isHidden());
    EXPECT_EQ(window->HScroll1()->value(), 0);
    EXPECT_EQ(window->VScroll1()->value(), 0);
    // The view shows the picture's top-left corner on grey.
    EXPECT_EQ(window->picPic()->picture().pixel(0, 0), small.pixel(0, 0));
    EXPECT_EQ(window->picPic()->picture().pixel(49, 0), small.pixel(49, 0));
    // At x = 60 the view lies beyond the 50-pixel-wide picture and shows grey 128.
    EXPECT_EQ(window->picPic()->picture().pixel(60, 0), qRgb(128, 128, 128));
}

TEST_F(PixwrightWindowTest, AFailedLoadKeepsThePreviousPictureAndTellsWhy) {
    const QImage first = SpeckledPicture(30, 20);
    Load(first, "first.bmp");
    QFile broken(dir.filePath("broken.bmp"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("this is not a picture");
    broken.close();

    // A failed load shows two message boxes, each closed with Ok; the picture, LoadDir and the
    // label must all stay as they were after the first load.
    dialogs.AnswerOpen(PathOf("broken.bmp")).AnswerMessage(DialogAnswer::Ok).AnswerMessage(DialogAnswer::Ok);
    window->mnuFileLoad_Click();
    EXPECT_EQ(window->picPic1(), first);
    EXPECT_EQ(window->LoadDir, PathOf("first.bmp"));
    EXPECT_EQ(window->lblCurImage()->text(), "first.bmp");
    const auto messages = Messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Pixwright: The picture could not be loaded!");
    EXPECT_EQ(messages[1].rfind("This was the error!: ", 0), 0u);
    EXPECT_EQ(dialogs.shown().back().icon, platform::MessageIcon::None);

    dialogs.CancelFile(DialogKind::OpenFile);  // cancel: nothing at all happens
    window->mnuFileLoad_Click();
    EXPECT_EQ(window->LoadDir, PathOf("first.bmp"));
    EXPECT_EQ(Messages().size(), 2u);
}

// A file larger than memory picked by mistake (here sparse, taking no disk),
// one beginning as a bitmap does and one as none, a video of half a
// gigabyte named as a bitmap, and a named pipe: each is refused from its
// first bytes with the load's notice, the picture in hand stays, and the
// memory taken does not grow with the file.
TEST_F(PixwrightWindowTest, AFileLargerThanMemoryOrAPipeIsRefusedFromItsFirstBytes) {
    const QImage first = SpeckledPicture(30, 20);
    Load(first, "first.bmp");
    using mv::test::WriteSparseFile;
    // Sparse files take no disk: "giant" starts as a bitmap does and "noise" does not, and both
    // claim more bytes than the machine's memory.
    WriteSparseFile(PathOf("giant.bmp"), "BM", mv::test::SizeLargerThanMemory());
    WriteSparseFile(PathOf("noise.bmp"), "XX", mv::test::SizeLargerThanMemory());
    // 512 << 20 bytes is 512 MiB, half a gigabyte, starting with "RIFF".
    WriteSparseFile(PathOf("video.bmp"), "RIFF", std::uintmax_t{512} << 20);
    ASSERT_EQ(::mkfifo(PathOf("pipe.bmp").c_str(), 0600), 0);  // opened without waiting

    const long peakBefore = mv::test::PeakMemoryKilobytes();
    for (const char* name : {"giant.bmp", "noise.bmp", "video.bmp", "pipe.bmp"}) {
        SCOPED_TRACE(name);
        // Counting per file makes each refused load add exactly two messages.
        const std::size_t before = Messages().size();
        dialogs.AnswerOpen(PathOf(name)).AnswerMessage(DialogAnswer::Ok).AnswerMessage(DialogAnswer::Ok);
        window->mnuFileLoad_Click();
        const auto messages = Messages();
        ASSERT_EQ(messages.size(), before + 2);
        EXPECT_EQ(messages[before], "Pixwright: The picture could not be loaded!");
        EXPECT_EQ(window->picPic1(), first);
        EXPECT_EQ(window->lblCurImage()->text(), "first.bmp");
    }
    // The peak may grow by less than 64 * 1024 kilobytes (64 MiB) over all four loads, so no file
    // may be read whole.
    EXPECT_LT(mv::test::PeakMemoryKilobytes() - peakBefore, 64 * 1024);
}

// Before any load, the empty working picture has the view's inner size.
TEST_F(PixwrightWindowTest, SavesTheWorkingPictureAsABitmap) {
    // Before any load the empty working picture is saved; a name without an
    // extension gets ".bmp".
    dialogs.AnswerSave(PathOf("empty"));
    window->mnuFileSave_Click();
    EXPECT_EQ(window->SaveDir, PathOf("empty.bmp"));
    auto saved = platform::LoadBitmap(PathOf("empty.bmp"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->size(), QSize(Main::kViewInnerWidth, Main::kViewInnerHeight));
    const auto& request = dialogs.shown().back().file;
    EXPECT_TRUE(request.overwritePrompt);
    EXPECT_EQ(request.filter, "Windows Bitmap (*.bmp)|*.bmp");

    const QImage picture = SpeckledPicture(21, 13);
    Load(picture);
    dialogs.AnswerSave(PathOf("out.bmp"));
    window->mnuFileSave_Click();
    saved = platform::LoadBitmap(PathOf("out.bmp"));
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, picture);
    // The next save dialog starts at SaveDir, the path last saved to.
    EXPECT_EQ(dialogs.shown().back().file.startFolder, PathOf("empty.bmp"));
}

TEST_F(PixwrightWindowTest, AFailedSaveIsReported) {
    // The missing folder makes the write fail after the dialog has answered.
    dialogs.AnswerSave(PathOf("no/such/folder/out.bmp"))
        .AnswerMessage(DialogAnswer::Ok)
        .AnswerMessage(DialogAnswer::Ok);
    window->mnuFileSave_Click();
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0], "Pixwright: The picture could not be saved!");

    // FailFile makes the save dialog itself fail; its text follows "This was the error!: " in the
    // second message.
    dialogs.FailFile(DialogKind::SaveFile, "no dialog today")
        .AnswerMessage(DialogAnswer::Ok)
        .AnswerMessage(DialogAnswer::Ok);
    window->mnuFileSave_Click();
    EXPECT_EQ(Messages().back(), "This was the error!: no dialog today");
}

// With the options frame open, triggering each menu action by its object name must show no dialog
// and must not enter colour-change mode.
TEST_F(PixwrightWindowTest, OptionsOpenBlocksEveryOtherCommand) {
    Load(SpeckledPicture(20, 20));
    window->mnuFileOptions_Click();
    ASSERT_FALSE(window->OpsFrame()->isHidden());
    const size_t before = dialogs.shown().size();
    // Any dialog here would fail the test: none is scripted.
    for (const char* name : {"mnuFileSave", "mnuFileLoad", "mnuFileExit", "mnuFileNeg", "mnuFileNPC",
                             "mnuFileArrange", "mnuFileChange"}) {
        ASSERT_NE(window->menuAction(name), nullptr) << name;
        window->menuAction(name)->trigger();
    }
    EXPECT_EQ(dialogs.shown().size(), before);
    EXPECT_FALSE(window->ChangeColorMode);
}

TEST_F(PixwrightWindowTest, OptionsReadTheLeadingNumbersAndRefuseSizesBelowOne) {
    window->mnuFileOptions_Click();
    // Only the leading number is read: "  30abc" gives 30 and "40.9" gives 40; cmdOps_Click(0)
    // accepts.
    window->txtDim(0)->setText("  30abc");
    window->txtDim(1)->setText("40.9");
    window->cmdOps_Click(0);
    EXPECT_EQ(window->SpriteWidth, 30);
    EXPECT_EQ(window->SpriteHeight, 40);
    EXPECT_TRUE(window->OpsFrame()->isHidden());

    // Each width that is not a whole number of at least one brings one message, keeps SpriteWidth
    // at 30 and leaves the frame open.
    for (const char* width : {"letters", "0", "-5"}) {
        window->mnuFileOptions_Click();
        window->txtDim(0)->setText(width);
        dialogs.AnswerMessage(DialogAnswer::Ok);
        window->cmdOps_Click(0);
        EXPECT_EQ(window->SpriteWidth, 30) << width;
        EXPECT_FALSE(window->OpsFrame()->isHidden()) << width;
        window->cmdOps_Click(1);  // Cancel puts the values in force back
        EXPECT_EQ(window->txtDim(0)->text(), "30");
        EXPECT_EQ(window->txtDim(1)->text(), "40");
        EXPECT_TRUE(window->OpsFrame()->isHidden());
    }
}

// Closing the window and the exit menu ask the same question; No keeps the window visible and not
// Ended, and Yes ends it and hides it.
TEST_F(PixwrightWindowTest, LeavingAsksFirst) {
    window->show();
    dialogs.AnswerMessage(DialogAnswer::No);
    window->close();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->Ended());
    dialogs.AnswerMessage(DialogAnswer::No);
    window->mnuFileExit_Click();
    EXPECT_FALSE(window->Ended());
    EXPECT_EQ(Messages().back(), "Pixwright: Are you sure you wish to exit the Pixwright?");
    EXPECT_EQ(dialogs.shown().back().buttons, platform::MessageButtons::YesNoDefaultNo);

    dialogs.AnswerMessage(DialogAnswer::Yes);
    window->mnuFileExit_Click();
    EXPECT_TRUE(window->Ended());
    EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace mv::pixwright::test
