/*
 * Builds the event editor's Qt controls at fixed pixel positions and converts texts between the
 * files' Windows-1252 bytes and QString. MakeFrame alone takes twips, dividing each by 15, while
 * Label, Edit, Radio and Button take pixels and fix the height. BrowseStored chains the open
 * dialog, FileDialogPath and StoredPathOf, so callers get a path relative to the program folder or
 * nothing.
 */
#include "editor/events/event_creator_widgets.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "platform/system/stored_path.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/entry_list.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/plain_text.h"
#include "state/shared_services.h"

namespace mv {

QGroupBox* MakeFrame(QWidget* parent, const char* caption, int xTwips, int yTwips, int wTwips, int hTwips) {
    auto* frame = new QGroupBox(QString::fromLatin1(caption), parent);
    // Integer division by 15 turns twips into pixels; for example, 4500 twips gives 300 pixels,
    // and remainders are dropped.
    frame->setGeometry(xTwips / 15, yTwips / 15, wTwips / 15, hTwips / 15);
    frame->setAutoFillBackground(true);
    return frame;
}

QLabel* Label(QWidget* parent, const char* text, int x, int y, int w) {
    auto* label = platform::PlainLabel(QString::fromLatin1(text), parent);
    label->setGeometry(x, y, w, 16);
    return label;
}

QLineEdit* Edit(QWidget* parent, int x, int y, int w, int maxLength) {
    auto* edit = new QLineEdit(parent);
    edit->setGeometry(x, y, w, 20);
    edit->setMaxLength(maxLength);
    return edit;
}

QRadioButton* Radio(QWidget* parent, const char* text, int x, int y, int w) {
    auto* radio = new QRadioButton(QString::fromLatin1(text), parent);
    radio->setGeometry(x, y, w, 18);
    return radio;
}

QPushButton* Button(QWidget* parent, const char* text, int x, int y, int w, std::function<void()> onClick) {
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setGeometry(x, y, w, 24);
    // The button is the connection's context, so the connection ends when the button is destroyed;
    // clicked's checked argument is ignored.
    QObject::connect(button, &QPushButton::clicked, button, [onClick = std::move(onClick)] { onClick(); });
    return button;
}

QString Text(std::string_view bytes) { return platform::FromWin1252(bytes); }
std::string Bytes(const QString& text) { return platform::ToWin1252(text); }

void Notice(std::string_view text) {
    platform::CurrentDialogs().ShowMessageBox(text, "Morvane", platform::MessageButtons::Ok,
                                              platform::MessageIcon::None);
}

std::optional<std::string> StoredPathOf(std::string_view fullPathText) {
    return platform::ToStoredPath(platform::FullPathFromText(fullPathText));
}

std::optional<std::string> BrowseStored(const char* title, std::string_view startFolder, const char* filter,
                                        const char* failure) {
    const std::string result =
        OpenFileDialog(title, "", platform::ProgramFolderText() + std::string(startFolder), filter, failure);
    const std::string path = FileDialogPath(result);
    // An empty path means the dialog was cancelled, so nothing is returned and no notice is shown.
    if (path.empty()) return std::nullopt;
    auto stored = StoredPathOf(path);
    // Only a file outside the program folder shows this notice; the empty result still goes back
    // to the caller.
    if (!stored) Notice("You can only use files from your 'Morvane' folder!");
    return stored;
}

}  // namespace mv
