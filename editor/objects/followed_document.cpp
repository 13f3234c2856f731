#include <algorithm>

#include <QTextDocument>

#include "editor/objects/followed_text_box.h"
#include "editor/objects/shown_file_text.h"
#include "platform/system/text_encoding.h"

namespace mv {

void FollowDocument(QTextDocument& document, QObject& context, ShownFileText& shown,
                    std::function<std::optional<MovedLetters>()> moving) {
    // Undo takes steps off the document's undo steps before it tells its
    // change; a new edit and Redo add them.
    QObject::connect(&document, &QTextDocument::contentsChange, &context,
                     [&document, &shown, moving = std::move(moving),
                      undoSteps = document.availableUndoSteps()](int at, int removed, int) mutable {
                         const UndoSteps steps{undoSteps, document.availableUndoSteps()};
                         undoSteps = steps.after;
                         // What now stands where the change was told.
                         const qsizetype before = shown.length();
                         const qsizetype taken =
                             at >= 0 && at <= before ? std::min<qsizetype>(std::max(removed, 0), before - at) : 0;
                         const qsizetype added = document.characterCount() - 1 - (before - taken);
                         const QString inserted =
                             added > 0 ? platform::DocumentTextBetween(document, at, at + added) : QString();
                         // A drop of the document's own letters within it is told as one
                         // change over the whole stretch between where they were and where
                         // they went.
                         shown.Edited(at, removed, inserted, steps, moving ? moving() : std::nullopt);
                     });
}

}  // namespace mv
