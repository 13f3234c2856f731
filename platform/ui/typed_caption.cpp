/*
 * Doubles every ampersand of typed text, converting record text from Windows-1252 first.
 */
#include "platform/ui/typed_caption.h"

#include "platform/system/text_encoding.h"

namespace mv::platform {

QString TypedCaption(const QString& text) {
    QString shown = text;
    // "R&D" becomes "R&&D", which the control shows as "R&D".
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return shown;
}

QString TypedCaption(std::string_view win1252) { return TypedCaption(FromWin1252(win1252)); }

}  // namespace mv::platform
