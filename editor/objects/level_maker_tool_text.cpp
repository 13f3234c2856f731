// Helpers of the object tools' handlers (see tool_window_text.h).
#include <algorithm>
#include <utility>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include "editor/map/level_maker.h"
#include "editor/objects/level_enemies.h"
#include "editor/objects/tool_window_text.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/entry_list.h"
#include "platform/ui/plain_text.h"

namespace mv {

// Shown turns the Windows-1252 bytes the level keeps into the text a control shows; Entry and
// TextToCheck turn a control's text back into those bytes.
QString Shown(std::string_view text) { return platform::FromWin1252(text); }

std::string Entry(const QString& text) { return platform::ToWin1252(text); }
std::string TextToCheck(const QLineEdit* box) { return platform::ToWin1252(box->text()); }
// Callers read every box of one action through a single TypedTexts and then check its refused()
// and notice() once; `boxName` goes along to Read with the text.
std::string Typed(platform::TypedTexts& typed, const QLineEdit* box, std::string_view boxName) {
    return typed.Read(box->text(), boxName);
}
std::string Typed(platform::TypedTexts& typed, const QPlainTextEdit* box, std::string_view boxName) {
    // Line breaks as the files keep them.
    std::string text = typed.Read(platform::DocumentText(*box->document()), boxName);
    // A '\r' is put before each line feed, so "a\nb" becomes "a\r\nb".
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

void SetBox(QLineEdit* box, std::string_view text) { box->setText(Shown(text)); }

void SetCaption(QLabel* label, std::string_view text) {
    label->setText(Shown(text));
    // The tooltip repeats the caption's whole text.
    platform::SetPlainToolTip(label, Shown(text));
}

void Say(const ObjectNotice& notice) {
    // Only a refusal shows a box; an empty notice, a change that went through, shows nothing.
    if (!notice.refused()) return;
    platform::CurrentDialogs().ShowMessageBox(notice.text, notice.title, platform::MessageButtons::Ok,
                                              platform::MessageIcon::None);
}

// Two boxes follow one another: the sentence under the title "Morvane", then the error under its
// own title. Only the second can carry the critical icon.
void SayFailure(std::string_view sentence, std::string_view error, bool criticalIcon) {
    auto& d = platform::CurrentDialogs();
    d.ShowMessageBox(sentence, "Morvane", platform::MessageButtons::Ok, platform::MessageIcon::None);
    d.ShowMessageBox(error, "This was the error", platform::MessageButtons::Ok,
                     criticalIcon ? platform::MessageIcon::Critical : platform::MessageIcon::None);
}

void ShowLines(QListWidget* list, const std::vector<std::string>& lines) {
    list->clear();
    QStringList shown;
    shown.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) shown.push_back(Shown(line));
    // All rows in one insertion, so the box lays itself out once.
    list->addItems(shown);
}

void ShowLines(platform::EntryList* list, std::vector<std::string> lines) { list->SetEntries(std::move(lines)); }

void ShowAsRefilled(QAbstractItemView* list) { platform::ShowFromTheTop(*list); }

// The rate box goes into the level when it reads cleanly and RateToStore accepts it. On a refusal,
// and only when `sayRefusal` is set, the notice is shown and the box is put back to the level's
// rate. Otherwise the box keeps its text and nothing is said.
void KeepEncounterRate(LevelMaker& editor, bool sayRefusal) {
    platform::TypedTexts typed;
    const std::string box = Typed(typed, editor.txtencounter, kRateBox);
    std::string stored;
    // A refusal from reading the box wins, and RateToStore is not called then.
    const ObjectNotice refused = typed.refused() ? ObjectNotice::Of(typed.notice()) : RateToStore(box, stored);
    if (!refused.refused()) {
        // LChanged is set only when the stored rate differs, so rewriting the same rate leaves the
        // level unchanged.
        if (stored != editor.state.level.EncounterRate) editor.LChanged = true;
        editor.state.level.EncounterRate = stored;
        return;
    }
    if (!sayRefusal) return;
    Say(refused);
    SetBox(editor.txtencounter, editor.state.level.EncounterRate);
}

}  // namespace mv
