// Texts from data shown as they stand by every control that could take them
// for markup: the labels, tool tips and standard dialogs, with markup that
// names a tall picture or a named pipe.
#include <gtest/gtest.h>

#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>

#include "platform/graphics/bitmap_file.h"
#include "platform/graphics/picture.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/plain_text.h"
#include "platform/ui/qt_dialogs.h"
#include "tests/platform/system/scratch_folder.h"
#include "tests/support/pipe_hang_guard.h"

namespace mv::platform {
namespace {

constexpr int kPictureHeight = 200;

class PlainText : public testing::Test {
protected:
    PlainText() : folder_(false), guard_(folder_.Path()) {
        SaveBitmap(NewPicture(40, kPictureHeight, Rgb(200, 0, 0)), folder_.Path() / "tall.bmp");
    }
    ~PlainText() override { EXPECT_FALSE(guard_.Hung()) << "a control read the named pipe"; }

    // Texts that Qt would take for markup, and some that it would not.
    std::vector<QString> Texts() const {
        return {QString::fromStdString("<img src=" + (folder_.Path() / "tall.bmp").string() + ">"),
                QString::fromStdString("<img src=" + guard_.path().string() + ">"),
                QStringLiteral("<h1>Orc"),
                QStringLiteral("<b>bold</b> &amp; <i>more</i>"),
                QStringLiteral("a < b && c > d"),
                QStringLiteral("Two  spaces\nand a line")};
    }

    test::ScratchFolder folder_;
    test::PipeHangGuard guard_;
};

// What a control that decides by itself shows for `text`, each line break
// "\n".
QString ShownByAutoDetection(const QString& text) {
    QTextDocument document;
    if (Qt::mightBeRichText(text)) document.setHtml(text);
    else document.setPlainText(text);
    return document.toPlainText().replace(QChar::LineSeparator, u'\n');
}

int TakenHeight(const QLabel& label) { return label.sizeHint().height(); }

TEST_F(PlainText, LabelsAndToolTipsShowTheTextAsItStands) {
    for (const QString& text : Texts()) {
        std::unique_ptr<QLabel> label(PlainLabel(text, nullptr));
        label->grab();
        EXPECT_EQ(label->text().toStdString(), text.toStdString());
        EXPECT_LT(TakenHeight(*label), kPictureHeight / 2) << text.toStdString();
        std::unique_ptr<QLabel> later(PlainLabel(nullptr));
        later->setText(text);
        EXPECT_EQ(TakenHeight(*later), TakenHeight(*label));

        // A tool tip decides by itself: what it shows is the text, its
        // spaces and line break included.
        QWidget tipped;
        SetPlainToolTip(&tipped, text);
        EXPECT_EQ(ShownByAutoDetection(tipped.toolTip()).toStdString(), text.toStdString());

        // Data put into the program's own markup stays text.
        std::unique_ptr<QLabel> link(
            OwnMarkupLabel(QStringLiteral("<a href=\"#\">") + MarkupEscaped(text) + QStringLiteral("</a>"), nullptr));
        link->grab();
        EXPECT_LT(TakenHeight(*link), kPictureHeight / 2) << text.toStdString();
    }
    // A text that Qt would show as it is goes in unchanged.
    EXPECT_EQ(LiteralText(QStringLiteral("plain words")), QStringLiteral("plain words"));
}

// The real dialogs, driven in place of their wait: the label of each box is
// drawn and measured.
class MeasuredDialogs : public QtDialogs {
public:
    std::vector<int> labelHeights;
    std::vector<QString> labelTexts;

protected:
    int Run(QDialog& dialog) override {
        dialog.grab();
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            if (label->text().isEmpty() || !label->pixmap().isNull()) continue;
            labelHeights.push_back(label->sizeHint().height());
            labelTexts.push_back(label->text());
        }
        return qobject_cast<QMessageBox*>(&dialog) ? QMessageBox::Ok : QDialog::Rejected;
    }
};

TEST_F(PlainText, MessageAndInputBoxesShowTheirTextsAsTheyStand) {
    for (const QString& text : Texts()) {
        const std::string bytes = ToWin1252(text);
        MeasuredDialogs dialogs;
        EXPECT_EQ(dialogs.ShowMessageBox(bytes, bytes, MessageButtons::Ok, MessageIcon::Information),
                  DialogAnswer::Ok);
        ASSERT_EQ(dialogs.labelTexts.size(), 1u) << text.toStdString();
        EXPECT_EQ(dialogs.labelTexts[0].toStdString(), text.toStdString());
        EXPECT_TRUE(dialogs.ShowInputBox(bytes, bytes, "").cancelled);
        ASSERT_EQ(dialogs.labelTexts.size(), 2u) << text.toStdString();
        EXPECT_EQ(ShownByAutoDetection(dialogs.labelTexts[1]).toStdString(), text.toStdString());
        for (int height : dialogs.labelHeights) EXPECT_LT(height, kPictureHeight / 2) << text.toStdString();
    }
}

}  // namespace
}  // namespace mv::platform
