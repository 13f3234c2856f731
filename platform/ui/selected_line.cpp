#include "platform/ui/selected_line.h"

#include <QKeyEvent>

#include "platform/system/text_encoding.h"

namespace mv::platform {

QListWidgetItem* SelectedItem(const QListWidget* list) {
    QListWidgetItem* item = list != nullptr ? list->currentItem() : nullptr;
    return item != nullptr && item->isSelected() ? item : nullptr;
}

std::string SelectedLine(const QListWidget* list) {
    const QListWidgetItem* item = SelectedItem(list);
    return item != nullptr ? ToWin1252(item->text()) : std::string();
}

void CommandKeyList::keyPressEvent(QKeyEvent* event) {
    const bool arrow = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    if (arrow && currentItem() != nullptr && selectedItems().isEmpty()) {
        setCurrentItem(currentItem());  // selects the marked line, as a click would
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

}  // namespace mv::platform
