// The message window of the game window: a speaker line and a text shown
// page by page, typed one character every 20 ms or pasted at once as the
// options say. The keys that turn and close the pages are the keyboard's
// (world/main_keyboard.cpp); the page rules are events/message_pages.h.
#include <QFrame>
#include <QLabel>
#include <QRadioButton>

#include "events/message_pages.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/rich_text_box.h"
#include "state/game_state.h"
#include "state/main_window.h"
#include "state/shared_services.h"
#include "world/key_table.h"

namespace mv {

namespace {

constexpr platform::Color kMessageColor = platform::Rgb(220, 220, 220);

MessageMode ChosenMode(const Main& m) {
    for (int i = 0; i < 3; ++i) {
        const QRadioButton* option = m.optmessage[static_cast<std::size_t>(i)];
        if (option != nullptr && option->isChecked()) return static_cast<MessageMode>(i);
    }
    return MessageMode::Both;
}

}  // namespace

void Main::StartMessage(const std::string& MsgSource, const std::string& Message) {
    MessageState& m = Game().Message;
    PlaySoundEffect("message.wav");
    MessageFrame->show();
    MessageFrame->raise();
    lblmsgsource->setText(MsgSource.empty()
                              ? QString()
                              : platform::FromWin1252("(" + ReplaceFirstPlaceholder(MsgSource, GameValueText) + ")"));
    messagePager.Start(m, Message);
    txtmessage->setText("");
    Game().Flags.Block.Open(Blocker::Message);
    if (ChosenMode(*this) == MessageMode::Paste)
        PasteText();
    else
        typemessage.SetEnabled(true);
}

void Main::typemessage_Timer() {
    const MessagePager::Step step = messagePager.Tick(Game().Message);
    if (step.stopTimer) typemessage.SetEnabled(false);
    if (step.show) ShowMessageText(*step.show);
}

void Main::PasteText() {
    typemessage.SetEnabled(false);
    const MessageMode mode = ChosenMode(*this);
    if (mode == MessageMode::Paste) {
        // The page appears in one piece.
        txtmessage->hide();
        MessageFrame->repaint();
    }
    const MessagePager::Pasted pasted = messagePager.Paste(Game().Message);
    ShowMessageText(pasted.show);
    if (pasted.pageMark) return;
    if (mode == MessageMode::Both) typemessage.SetEnabled(true);
}

void Main::StartMessagePage() {
    messagePager.NewPage(Game().Message);
    txtmessage->setText("");
}

void Main::ShowMessageText(const std::string& text) {
    txtmessage->setText(text);
    txtmessage->selectAll();
    txtmessage->setSelColor(kMessageColor);
    txtmessage->setSelStart(txtmessage->textLength());
    txtmessage->show();
}

}  // namespace mv
