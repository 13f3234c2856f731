// The event engine and the messages of the game window, as the least the
// game needs until they land: no event fires, and a message is shown whole
// in a plain window over the map view until Space or M closes it. While an
// action run waits, a scan holds its whole list back for later, as the
// engine does.
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/system/text_encoding.h"
#include "state/game_state.h"
#include "state/main_window.h"

namespace mv {

void Main::CheckEvents(bool, const GameValue&, const GameValue&, const std::string& SelEventList) {
    MessageState& m = Game().Message;
    if (m.eventinuse) m.leftoverevents = SelEventList;
}

void Main::EventActions(const std::string&) {}

void Main::StartMessage(const std::string& MsgSource, const std::string& Message) {
    if (!MessageFrame) {
        MessageFrame = new QFrame(this);
        MessageFrame->setObjectName("MessageFrame");
        MessageFrame->setFrameShape(QFrame::Box);
        MessageFrame->setAutoFillBackground(true);
        MessageFrame->setGeometry(16, 328, 432, 120);
        auto* layout = new QVBoxLayout(MessageFrame);
        auto* source = new QLabel(MessageFrame);
        source->setObjectName("lblmsgsource");
        auto* text = new QLabel(MessageFrame);
        text->setObjectName("txtmessage");
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        layout->addWidget(source);
        layout->addWidget(text, 1);
    }
    MessageFrame->findChild<QLabel*>("lblmsgsource")->setText(platform::FromWin1252(MsgSource));
    MessageFrame->findChild<QLabel*>("txtmessage")->setText(platform::FromWin1252(Message));
    MessageFrame->show();
    MessageFrame->raise();

    // The whole text is on screen at once: Space or M closes it.
    MessageState& m = Game().Message;
    m.msging = true;
    m.MessageWaiting = true;
    m.moremsg = false;
    Game().Flags.unloaded = true;
}

}  // namespace mv
