/*
 * Runs the one notice window and the watches that wait for it to close. Get makes the window on
 * first use and keeps it in g_popup; it has no parent and is never deleted, only hidden by
 * cmdclosepopup_Click and shown again by ShowNotice. Text goes in and out as Windows-1252 and is
 * turned to and from QString at each crossing. A PopupWatch polls IsOpen on each tick of its
 * timer: while the window shows, the watch raises it, and the first tick that finds it hidden
 * stops the timer and runs the closed callback.
 */
#include "state/popup_box.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/system/text_encoding.h"
#include "platform/ui/plain_text_box.h"
#include "platform/ui/top_windows.h"
#include "platform/ui/typed_caption.h"
#include "platform/ui/window_close.h"
#include "platform/ui/window_keys.h"

namespace mv {

namespace {

PopupBox* g_popup = nullptr;

QString ToDisplayText(std::string_view text) { return platform::LinesFromWin1252(text); }

}  // namespace

// The window is made here and nowhere else, since the constructor is private, so every caller
// shares the one instance.
PopupBox& PopupBox::Get() {
    if (!g_popup) g_popup = new PopupBox();
    return *g_popup;
}

bool PopupBox::IsOpen() { return g_popup && g_popup->isVisible(); }

PopupBox::PopupBox() : QWidget(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    // What the window does not show takes no key.
    platform::KeepKeysInSight(this);
    setWindowTitle(QStringLiteral("Morvane"));
    platform::KeepsPlace(this);  // hidden and shown again
    // The close box is OK.
    platform::CloseRunsOwnClose(this, [this] {
        cmdclosepopup_Click();
        return true;
    });
    setFixedSize(360, 220);

    auto* outer = new QVBoxLayout(this);
    PopupFrame = new QGroupBox(this);
    outer->addWidget(PopupFrame);
    auto* inner = new QVBoxLayout(PopupFrame);

    // The decorative lines above and below the text.
    auto line = [this, inner] {
        auto* l = new QFrame(PopupFrame);
        l->setFrameShape(QFrame::HLine);
        l->setFrameShadow(QFrame::Sunken);
        inner->addWidget(l);
    };
    line();
    txtmessagepopup = new platform::PlainTextBox(PopupFrame);
    txtmessagepopup->setReadOnly(true);
    // Routes the text box's events through eventFilter below, which is where a FocusIn gets moved
    // to OK.
    txtmessagepopup->installEventFilter(this);
    inner->addWidget(txtmessagepopup);
    line();
    cmdclosepopup = new QPushButton(QStringLiteral("OK"), PopupFrame);
    cmdclosepopup->setDefault(true);
    inner->addWidget(cmdclosepopup, 0, Qt::AlignHCenter);
    connect(cmdclosepopup, &QPushButton::clicked, this, [this] { cmdclosepopup_Click(); });
}

void PopupBox::ShowNotice(std::string_view text, std::string_view caption) {
    show();
    txtmessagepopup->setPlainText(ToDisplayText(text));
    PopupFrame->setTitle(platform::TypedCaption(ToDisplayText(caption)));
    raise();
    activateWindow();
    cmdclosepopup->setFocus();
}

std::string PopupBox::text() const {
    QString s = platform::DocumentText(*txtmessagepopup->document());
    // Line breaks in the document come back as CR LF, the form in which ShowNotice takes its text.
    s.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return platform::ToWin1252(s);
}

std::string PopupBox::caption() const { return platform::ToWin1252(PopupFrame->title()); }

void PopupBox::cmdclosepopup_Click() { hide(); }

bool PopupBox::eventFilter(QObject* watched, QEvent* event) {
    // The text never keeps the focus: clicking into it puts it on "OK".
    if (watched == txtmessagepopup && event->type() == QEvent::FocusIn) cmdclosepopup->setFocus();
    return QWidget::eventFilter(watched, event);
}

// The timer's ticks call Tick. Start enables the timer, and Tick disables it again once the notice
// is gone.
PopupWatch::PopupWatch(std::function<void()> closed) : closed_(std::move(closed)), timer_({}, 1, false) {
    timer_.SetTickHandler([this] { Tick(); });
}

void PopupWatch::Start() { timer_.SetEnabled(true); }

// The watch keeps running for as long as the window shows. closed_ runs once per close that a
// running watch sees, and not at all when it is empty.
void PopupWatch::Tick() {
    if (PopupBox::IsOpen()) {
        PopupBox::Get().raise();
        return;
    }
    timer_.SetEnabled(false);
    if (closed_) closed_();
}

}  // namespace mv
