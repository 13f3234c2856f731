/*
 * Builds the help window, a list of topic names beside a read-only text box with a Close menu, and
 * shows the chosen topic's text. Get creates the one instance on first use: the constructor
 * records itself in g_help and the destructor clears it. Closing only hides the window, so the
 * chosen topic stays. Texts are kept as Windows-1252 and converted to show them, and ShownText
 * converts them back.
 */
#include "state/help_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>

#include "platform/system/text_encoding.h"
#include "platform/ui/plain_text.h"
#include "platform/ui/plain_text_box.h"
#include "platform/ui/selected_line.h"
#include "platform/ui/top_windows.h"
#include "platform/ui/window_close.h"
#include "platform/ui/window_keys.h"

namespace mv {

namespace {
Help* g_help = nullptr;
}

Help& Help::Get() {
    // The constructor stores itself in g_help, so the new window need not be kept here; with no
    // parent it is a top-level window.
    if (!g_help) new Help();
    return *g_help;
}

Help::Help(QWidget* parent) : QWidget(parent, Qt::Window) {
    // What the window does not show takes no key.
    platform::KeepKeysInSight(this);
    g_help = this;
    setWindowTitle(QStringLiteral("Morvane Help"));
    platform::KeepsPlace(this);  // hidden and shown again
    // A close from the title bar hides the window as the Close menu does, so it and its chosen
    // topic live on.
    platform::CloseRunsOwnClose(this, [this] {
        mnuClose_Click();
        return true;
    });
    resize(560, 400);

    auto* grid = new QGridLayout(this);
    menuBar = new QMenuBar(this);
    mnuClose = menuBar->addAction(QStringLiteral("&Close"));
    connect(mnuClose, &QAction::triggered, this, [this] { mnuClose_Click(); });
    grid->setMenuBar(menuBar);

    grid->addWidget(platform::PlainLabel(QStringLiteral("Topics"), this), 0, 0);
    grid->addWidget(platform::PlainLabel(QStringLiteral("Material"), this), 0, 1);
    lstTopics = new platform::LineList(this);
    for (const HelpTopic& topic : HelpTopics()) lstTopics->addItem(platform::FromWin1252(topic.topic));
    grid->addWidget(lstTopics, 1, 0);
    txtMaterial = new platform::PlainTextBox(this);
    txtMaterial->setReadOnly(true);
    txtMaterial->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid->addWidget(txtMaterial, 1, 1);
    grid->setColumnStretch(1, 1);
    platform::OnLineChosen(lstTopics, [this] { lstTopics_Click(); });

    Form_Load();
}

Help::~Help() {
    // Only the recorded instance clears the pointer, so removing another Help leaves Get's window
    // in place.
    if (g_help == this) g_help = nullptr;
}

void Help::Form_Load() {
    // Material follows the order of HelpTopics, the same order the list was filled in, so a list
    // row indexes its text.
    for (std::size_t i = 0; i < kHelpTopicCount; ++i) Material[i] = HelpTopics()[i].text;
}

void Help::lstTopics_Click() {
    const int row = platform::SelectedRow(lstTopics);
    // The list always holds the twelve topics; a click that leaves none
    // selected keeps the text shown.
    if (row < 0 || row >= static_cast<int>(kHelpTopicCount)) return;
    txtMaterial->setPlainText(platform::LinesFromWin1252(Material[row]));
}

void Help::mnuClose_Click() { hide(); }

std::string Help::ShownText() const {
    // The document joins lines with LF; each becomes CR LF again, e.g. "a\nb" gives "a\r\nb", to
    // match the stored form.
    return platform::ToWin1252(platform::DocumentText(*txtMaterial->document()).replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
}

}  // namespace mv
