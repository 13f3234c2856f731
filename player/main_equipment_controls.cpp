// The controls of the equipment commands and of the shop: the "Un-Equip
// Area" inside the inventory frame, and the shop's greeting and trading
// frames over the map view.
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/ui/picture_box.h"
#include "platform/ui/plain_text.h"
#include "platform/ui/plain_text_box.h"
#include "platform/ui/selected_line.h"
#include "player/panel_colours.h"
#include "state/main_window.h"

namespace mv {

namespace {

QFrame* Frame(QWidget* parent, const char* name, const QRect& where) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setGeometry(where);
    SetPanelGround(frame);
    frame->hide();
    return frame;
}

QLabel* Caption(QWidget* parent, const char* text, int x, int y) {
    auto* label = platform::PlainLabel(QString::fromLatin1(text), parent);
    label->adjustSize();
    label->move(x, y);
    return label;
}

// A command caption that the mouse clicks and the keyboard reaches through
// the game window's keys; it never takes the focus.
QPushButton* Command(QWidget* parent, const char* text, int x, int y) {
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(QStringLiteral("QPushButton { color: rgb(96, 160, 255); font-weight: bold; border: none; }"
                                         " QPushButton:disabled { color: rgb(140, 140, 140); }"));
    button->adjustSize();
    button->move(x, y);
    return button;
}

QPlainTextEdit* ShownText(QWidget* parent, const QRect& where) {
    auto* text = new platform::PlainTextBox(parent);
    text->setGeometry(where);
    text->setReadOnly(true);
    text->setFocusPolicy(Qt::NoFocus);  // only displays: the keys stay the game's
    return text;
}

}  // namespace

void Main::BuildEquipmentAndShopControls() {
    // A line chosen by mouse or arrow key, also the line already selected,
    // shows the details or the quote.
    if (inventorylistbox) platform::OnLineChosen(inventorylistbox, [this] { inventorylistbox_Click(); });

    // The Un-Equip Area, over the skills side of the inventory frame.
    unequipframe = Frame(inventoryframe, "unequipframe", QRect(220, 20, 204, 300));
    Caption(unequipframe, "Un-Equip Area", 8, 4);
    Caption(unequipframe, "What do you want Un-Equiped?", 8, 28);  // Label2
    const char* slotCaptions[6] = {"(W)eapon", "(A)rmour", "(S)hield", "(H)elmet", "(B)oots", "(G)loves"};
    for (int i = 0; i < 6; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(slotCaptions[i]), unequipframe);
        button->setGeometry(8 + (i % 2) * 96, 56 + (i / 2) * 36, 88, 28);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [this, i] { cmdunequip_Click(i); });
        cmdunequip[static_cast<std::size_t>(i)] = button;
    }
    cmdcloseunequip = new QPushButton(QStringLiteral("(C)ancel"), unequipframe);
    cmdcloseunequip->setGeometry(56, 176, 88, 28);
    cmdcloseunequip->setFocusPolicy(Qt::NoFocus);
    connect(cmdcloseunequip, &QPushButton::clicked, this, [this] { cmdcloseunequip_Click(); });

    // Both shop frames open over the map view.
    const QRect view = background->geometry();

    // The greeting frame and the trading frame share the command array.
    ShopFrame = Frame(this, "ShopFrame", view);
    opframe = Frame(this, "opframe", view);
    const char* captions[8] = {"(D)o Business", "(B)uy", "(S)ell", "Leave Shop(C)",
                               "",              "(R)epair", "Leave Shop(C)", "B(a)rter"};
    const QPoint places[8] = {{8, 372},  {8, 372},   {72, 372},  {320, 372},
                              {8, 8},    {136, 372}, {320, 372}, {224, 372}};
    for (int i = 0; i < 8; ++i) {
        QWidget* parent = i == 0 || i == 3 || i == 4 ? ShopFrame : opframe;
        lblshop[static_cast<std::size_t>(i)] = Command(parent, captions[i], places[i].x(), places[i].y());
    }
    lblshop[4]->setStyleSheet(QStringLiteral("QPushButton { color: white; font-weight: bold; border: none; }"));
    lblshop[4]->setGeometry(8, 8, 416, 24);
    picstoreguy = new platform::PictureBox(ShopFrame);
    picstoreguy->setGeometry(8, 40, 128, 160);
    txtshopmessage = ShownText(ShopFrame, QRect(144, 40, 280, 160));

    // The trading frame.
    Caption(opframe, "Buy/Sell/Repair", 8, 4);
    Caption(opframe, "Shop Goods:", 8, 26);             // lblshopg(0)
    Caption(opframe, "Your Inventory Goods:", 224, 26);  // lblshopg(1)
    for (int i = 0; i < 2; ++i) {
        auto* list = new platform::CommandKeyList(opframe);
        list->setGeometry(8 + i * 216, 44, 200, 160);
        platform::OnLineChosen(list, [this, i] { lstbusiness_Click(i); });
        lstbusiness[static_cast<std::size_t>(i)] = list;
    }
    picstoreguy1 = new platform::PictureBox(opframe);
    picstoreguy1->setGeometry(8, 212, 96, 120);
    txtcomment = ShownText(opframe, QRect(112, 212, 312, 120));
    Caption(opframe, "Your Gold:", 8, 344);  // Label7
    lblyourgold = platform::PlainLabel(opframe);
    lblyourgold->setGeometry(80, 344, 120, 18);
    lblyourgold->setStyleSheet(QStringLiteral("color: rgb(255, 255, 0);"));
    for (int i = 0; i < 8; ++i) {
        if (i == 4) continue;
        connect(lblshop[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [this, i] { lblshop_Click(i); });
    }
}

}  // namespace mv
