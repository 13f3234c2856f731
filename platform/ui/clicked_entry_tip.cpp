/*
 * Each overload connects a list's click to a handler that shows the clicked entry's whole text as
 * the list's plain tool tip.
 */
#include "platform/ui/clicked_entry_tip.h"

#include <QListWidget>

#include "platform/system/text_encoding.h"
#include "platform/ui/entry_list.h"
#include "platform/ui/plain_text.h"

namespace mv::platform {

void ShowClickedEntryAsToolTip(QListWidget* list) {
    QObject::connect(list, &QListWidget::itemClicked, list, [list](QListWidgetItem* item) {
        if (item) SetPlainToolTip(list, item->text());
    });
}

void ShowClickedEntryAsToolTip(EntryList* list) {
    QObject::connect(list, &EntryList::rowClicked, list, [list](int row) {
        // Rows outside 0 to count()-1 are ignored; the entry's Windows-1252 bytes are converted
        // before they are shown.
        if (row >= 0 && row < list->count()) SetPlainToolTip(list, FromWin1252(list->Entry(row)));
    });
}

}  // namespace mv::platform
