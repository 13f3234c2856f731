#include <algorithm>

#include <QTextDocument>

#include "editor/objects/followed_text_box.h"
#include "editor/objects/shown_file_text.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/plain_text_box.h"

namespace mv {

void FollowEdits(platform::PlainTextBox& box, QObject& context, ShownFileText& shown) {
    QTextDocument& document = *box.document();
    // Undo takes a step off the document's undo steps before it tells its change.
    QObject::connect(&document, &QTextDocument::contentsChange, &context,
                     [&document, &shown, undoSteps = document.availableUndoSteps()](int at, int removed, int) mutable {
                         const int steps = document.availableUndoSteps();
                         const bool undone = steps < undoSteps;
                         undoSteps = steps;
                         // What now stands where the change was told.
                         const qsizetype before = shown.length();
                         const qsizetype taken =
                             at >= 0 && at <= before ? std::min<qsizetype>(std::max(removed, 0), before - at) : 0;
                         const qsizetype added = document.characterCount() - 1 - (before - taken);
                         const QString inserted =
                             added > 0 ? platform::DocumentTextBetween(document, at, at + added) : QString();
                         shown.Edited(at, removed, inserted, undone);
                     });
    box.SetCopiedText([&box, &shown](qsizetype from, qsizetype to) {
        return shown.Copied(platform::DocumentText(*box.document()), from, to);
    });
}

}  // namespace mv
