/*
 * Connects a plain text box to a ShownFileText: each edit of its document is followed, a dropped
 * drag is reported as letters moved from one span to another, and copying from the box takes its
 * text from ShownFileText::Copied.
 */
#include "editor/objects/followed_text_box.h"
#include "editor/objects/shown_file_text.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/plain_text_box.h"

namespace mv {

void FollowEdits(platform::PlainTextBox& box, QObject& context, ShownFileText& shown) {
    FollowDocument(*box.document(), context, shown, [&box]() -> std::optional<MovedLetters> {
        const std::optional<platform::DroppedMove> drop = box.MoveBeingDropped();
        if (!drop) return std::nullopt;
        return MovedLetters{drop->from, drop->to, drop->at};
    });
    box.SetCopiedText([&box, &shown](qsizetype from, qsizetype to) {
        return shown.Copied(platform::DocumentText(*box.document()), from, to);
    });
}

}  // namespace mv
