// The frames of the event engine over the map view: the message window, the
// prompt and the journal, each hidden until it is used.
#include <functional>
#include <utility>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "platform/ui/long_text_box.h"
#include "platform/ui/plain_text.h"
#include "platform/ui/rich_text_box.h"
#include "platform/ui/selected_line.h"
#include "state/main_window.h"

namespace mv {

namespace {

// A command label: its caption is a link, so a click on it runs the handler.
// The caption is the program's own.
QLabel* CommandLabel(const char* caption, QWidget* parent, std::function<void()> onClick) {
    const QString link = QStringLiteral("<a href=\"#\" style=\"color: blue; font-weight: bold; text-decoration: none;\">") +
                         platform::MarkupEscaped(QString::fromLatin1(caption)) + QStringLiteral("</a>");
    auto* label = platform::OwnMarkupLabel(link, parent);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    label->setFocusPolicy(Qt::NoFocus);
    QObject::connect(label, &QLabel::linkActivated, parent, [handler = std::move(onClick)] { handler(); });
    label->adjustSize();
    return label;
}

QFrame* HiddenFrame(QWidget* parent, const QRect& where) {
    auto* frame = new QFrame(parent);
    frame->setGeometry(where);
    frame->setFrameShape(QFrame::Box);
    frame->setAutoFillBackground(true);
    frame->hide();
    return frame;
}

}  // namespace

void Main::BuildMessageControls() {
    // The message window along the bottom of the map view.
    MessageFrame = HiddenFrame(this, QRect(16, 328, 432, 120));
    MessageFrame->setObjectName(QStringLiteral("MessageFrame"));
    MessageFrame->setStyleSheet(QStringLiteral("QFrame#MessageFrame { background: black; border: 2px solid rgb(128, 128, 128); }"));
    lblmsgsource = platform::PlainLabel(MessageFrame);
    lblmsgsource->setObjectName(QStringLiteral("lblmsgsource"));
    lblmsgsource->setGeometry(8, 4, 416, 18);
    lblmsgsource->setStyleSheet(QStringLiteral("color: rgb(255, 255, 160); font-weight: bold;"));
    txtmessage = new platform::RichTextBox(MessageFrame);
    txtmessage->setObjectName(QStringLiteral("txtmessage"));
    txtmessage->setGeometry(8, 24, 416, 90);
    txtmessage->setReadOnly(true);
    // The box never holds a caret: the focus stays with the window.
    txtmessage->setFocusPolicy(Qt::NoFocus);
    txtmessage->setFrameShape(QFrame::NoFrame);
    txtmessage->setStyleSheet(QStringLiteral("background: black;"));
    txtmessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    typemessage.SetTickHandler([this] { typemessage_Timer(); });

    // The prompt, over the middle of the map view.
    PromptFrame = HiddenFrame(this, QRect(56, 120, 352, 240));
    PromptFrame->setObjectName(QStringLiteral("QFrame"));
    txtAnswer = platform::PlainLabel(PromptFrame);
    txtAnswer->setGeometry(12, 8, 328, 60);
    txtAnswer->setWordWrap(true);
    txtAnswer->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    lstAnswers = new platform::CommandKeyList(PromptFrame);
    lstAnswers->setGeometry(12, 72, 328, 124);
    txtCAnswer = new QLineEdit(PromptFrame);
    txtCAnswer->setGeometry(12, 72, 328, 24);
    txtCAnswer->hide();
    connect(txtCAnswer, &QLineEdit::returnPressed, this, [this] { lblAnswer_Click(); });
    lblAnswer = CommandLabel("(A)nswer", PromptFrame, [this] { lblAnswer_Click(); });
    lblAnswer->move(140, 208);

    // The journal.
    journalframe = HiddenFrame(this, QRect(40, 56, 384, 376));
    (platform::PlainLabel(QStringLiteral("Journal"), journalframe))->move(8, 4);
    txtJE = new platform::LongTextBox(journalframe);
    txtJE->setGeometry(12, 28, 360, 308);
    lblj = CommandLabel("(C)lose", journalframe, [this] { lblj_Click(0); });
    lblj->move(164, 346);
}

}  // namespace mv
