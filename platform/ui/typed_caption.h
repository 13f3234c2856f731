#pragma once
// A text an author or player typed (a shop's name, a file's name, a
// character's name), for a control that reads "&" as the mark of its
// shortcut key: buttons, check and radio boxes, group boxes, menu items and
// labels with a buddy. Every "&" is doubled, so the control shows the text
// as typed and takes no shortcut key from it. Controls that show text as it
// is (line edits, lists, labels without a buddy) get the text unchanged.
#include <QString>
#include <string_view>

namespace mv::platform {

QString TypedCaption(const QString& text);
// The same for record text (Windows-1252).
QString TypedCaption(std::string_view win1252);

}  // namespace mv::platform
