/*
 * Builds the About window: a menu with Close, a drawn picture and two labels. Get() creates it on
 * the first call, and the constructor records it in g_about, so later calls reuse that window. The
 * destructor clears g_about. Closing the window, from the menu or from its frame, only hides it.
 */
#include "state/about_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>

#include "platform/ui/plain_text.h"
#include "platform/ui/top_windows.h"
#include "platform/ui/window_close.h"
#include "platform/ui/window_keys.h"

namespace mv {

namespace {

// Set by the constructor and cleared by the destructor, but only while it still points at the
// window being destroyed.
About* g_about = nullptr;

// The window's picture: the program's initial on a framed dark field.
QPixmap AboutPicture() {
    // The size matches Image1's fixed 120 x 73.
    QPixmap picture(120, 73);
    picture.fill(QColor(24, 32, 64));
    QPainter painter(&picture);
    painter.setPen(QColor(200, 170, 80));
    painter.drawRect(2, 2, 115, 68);
    QFont font = painter.font();
    font.setPixelSize(40);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("M"));
    return picture;
}

}  // namespace

About& About::Get() {
    // The new window is not kept here: its constructor stores itself in g_about.
    if (!g_about) new About();
    return *g_about;
}

About::About(QWidget* parent) : QWidget(parent, Qt::Window) {
    // What the window does not show takes no key.
    platform::KeepKeysInSight(this);
    g_about = this;
    setWindowTitle(QStringLiteral("About 'Morvane'"));
    platform::KeepsPlace(this);  // hidden and shown again
    // Closing the window from its frame runs mnuClose_Click, the same as the Close menu item.
    platform::CloseRunsOwnClose(this, [this] {
        mnuClose_Click();
        return true;
    });

    auto* grid = new QGridLayout(this);
    menuBar = new QMenuBar(this);
    mnuClose = menuBar->addAction(QStringLiteral("&Close"));
    connect(mnuClose, &QAction::triggered, this, [this] { mnuClose_Click(); });
    grid->setMenuBar(menuBar);

    Image1 = platform::PlainLabel(this);
    Image1->setFixedSize(120, 73);
    Image1->setPixmap(AboutPicture());
    grid->addWidget(Image1, 0, 0, 2, 1);

    lblVersion = platform::PlainLabel(QStringLiteral("Morvane v0.86"), this);
    lblVersion->setToolTip(QStringLiteral("Morvane"));
    grid->addWidget(lblVersion, 0, 1);
    lblTools = platform::PlainLabel(QStringLiteral("Morvane Tools"), this);
    lblTools->setToolTip(QStringLiteral("Level Creator/NPC Creator/Tileset Creator/Negative Maker/Enemy Creator/"
                                        "Item Creator/Skill Creator/Equipment Creator"));
    grid->addWidget(lblTools, 1, 1);
}

About::~About() {
    if (g_about == this) g_about = nullptr;
}

void About::mnuClose_Click() { hide(); }

}  // namespace mv
