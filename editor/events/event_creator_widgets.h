#pragma once
// Small builders for the event editor window's controls (pixel geometry;
// frames are given in twips as the window's layout names them) and the
// conversions between its Windows-1252 texts and Qt.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QString;
class QWidget;

namespace mv::platform {
class EntryList;
}

namespace mv {

QGroupBox* MakeFrame(QWidget* parent, const char* caption, int xTwips, int yTwips, int wTwips, int hTwips);
QLabel* Label(QWidget* parent, const char* text, int x, int y, int w);
QLineEdit* Edit(QWidget* parent, int x, int y, int w, int maxLength = 32767);
QRadioButton* Radio(QWidget* parent, const char* text, int x, int y, int w);
QPushButton* Button(QWidget* parent, const char* text, int x, int y, int w, std::function<void()> onClick);

QString Text(std::string_view bytes);
// A text that came from the files (a list's line, a label set from a
// record), read back byte for byte. Typed texts are read through
// platform::TypedTexts, with the names of their boxes.
std::string Bytes(const QString& text);
// A message box with the OK button, titled "Morvane".
void Notice(std::string_view text);

// A file chosen in the open dialog (starting in the program folder's
// `startFolder`), as its stored path ("\maps\x.mvm"); nothing when cancelled,
// or when the file lies outside the program folder (the refusal shown).
std::optional<std::string> BrowseStored(const char* title, std::string_view startFolder, const char* filter,
                                        const char* failure);
// The stored path of a full path the dialogs returned; nothing when it lies
// outside the program folder.
std::optional<std::string> StoredPathOf(std::string_view fullPathText);

}  // namespace mv
