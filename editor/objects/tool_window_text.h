#pragma once
// Small helpers the object tools' handlers share: record text to and from
// the controls, the notices, and list refills.
#include <string>
#include <string_view>
#include <vector>

#include <QString>

#include "editor/objects/object_notice.h"
#include "platform/ui/selected_line.h"

class QAbstractItemView;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QLabel;

namespace mv {

namespace platform {
class EntryList;
class TypedTexts;
}

class LevelMaker;

QString Shown(std::string_view text);
// The text of a box that goes into a record, read with the name of its box:
// a letter the files cannot keep refuses it (see platform::TypedTexts).
std::string Typed(platform::TypedTexts& typed, const QLineEdit* box, std::string_view boxName);
std::string Typed(platform::TypedTexts& typed, const QPlainTextEdit* box, std::string_view boxName);
// A text that came from the files (a list's line, a caption set from a
// record), read back byte for byte.
std::string Entry(const QString& text);
// A box's text for a check that stores nothing of it (a number clamped as
// it is typed).
std::string TextToCheck(const QLineEdit* box);
void SetBox(QLineEdit* box, std::string_view text);
void SetCaption(QLabel* label, std::string_view text);  // caption and tool tip

// A refusal's message box; nothing when `notice` refuses nothing.
void Say(const ObjectNotice& notice);
// A failure: the sentence (title "Morvane"), then the system's text.
void SayFailure(std::string_view sentence, std::string_view error, bool criticalIcon = true);

// The list emptied and filled with the lines; nothing chosen, at its top.
void ShowLines(QListWidget* list, const std::vector<std::string>& lines);
void ShowLines(platform::EntryList* list, std::vector<std::string> lines);
// What ShowLines leaves in a list that it would fill with the lines it
// shows: nothing chosen, scrolled to its top.
void ShowAsRefilled(QAbstractItemView* list);
// The selected line of a list, empty when none is selected.
using platform::SelectedLine;

// The rate box's text kept as the level's rate, as typed (RateToStore). A
// text the map cannot hold is not kept; when the frame closes
// (`sayRefusal`) a notice names it and the box shows the kept rate again.
// While the box is typed into, or loses the focus, nothing is said: a
// notice then would take the keys that follow, or close a menu the focus
// went to.
void KeepEncounterRate(LevelMaker& editor, bool sayRefusal);

}  // namespace mv
