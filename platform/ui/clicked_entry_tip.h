#pragma once
// A list box whose entries may be wider than the box shows the entry last
// clicked whole, as its tool tip.
class QListWidget;

namespace mv::platform {

class EntryList;

void ShowClickedEntryAsToolTip(QListWidget* list);
void ShowClickedEntryAsToolTip(EntryList* list);

}  // namespace mv::platform
