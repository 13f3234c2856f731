#include "platform/ui/selected_line.h"

#include <utility>
#include <vector>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

#include "platform/system/text_encoding.h"
#include "platform/ui/entry_list.h"
#include "platform/ui/plain_text.h"

namespace mv::platform {

int SelectedRow(const QAbstractItemView* list) {
    if (list == nullptr || list->selectionModel() == nullptr) return -1;
    const QModelIndex current = list->currentIndex();
    return current.isValid() && list->selectionModel()->isSelected(current) ? current.row() : -1;
}

QListWidgetItem* SelectedItem(const QListWidget* list) {
    const int row = SelectedRow(list);
    return row >= 0 ? list->item(row) : nullptr;
}

std::string SelectedLine(const QListWidget* list) {
    const QListWidgetItem* item = SelectedItem(list);
    return item != nullptr ? ToWin1252(item->text()) : std::string();
}

std::string SelectedLine(const EntryList* list) {
    const int row = SelectedRow(list);
    return row >= 0 ? list->Entry(row) : std::string();
}

bool SelectMarkedLineFirst(QAbstractItemView* list, const QKeyEvent* key) {
    const bool arrow = key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
    QItemSelectionModel* selection = list->selectionModel();
    if (!arrow || selection == nullptr || selection->hasSelection()) return false;
    const QModelIndex marked = list->currentIndex();
    if (!marked.isValid()) return false;
    selection->setCurrentIndex(marked, QItemSelectionModel::ClearAndSelect);
    return true;
}

QItemSelectionModel::SelectionFlags KeepingTheLine(const QAbstractItemView* list, const QModelIndex& index,
                                                   const QEvent* event, QItemSelectionModel::SelectionFlags asked) {
    const QItemSelectionModel* selection = list->selectionModel();
    if (event == nullptr || list->selectionMode() != QAbstractItemView::SingleSelection || selection == nullptr ||
        !selection->hasSelection())
        return asked;
    const bool unselects = asked.testFlag(QItemSelectionModel::Deselect) || asked.testFlag(QItemSelectionModel::Toggle);
    if (!index.isValid() || unselects) return QItemSelectionModel::NoUpdate;
    return asked;
}

void LineList::keyPressEvent(QKeyEvent* event) {
    if (SelectMarkedLineFirst(this, event)) {
        event->accept();
        return;
    }
    QListWidget::keyPressEvent(event);
}

QItemSelectionModel::SelectionFlags LineList::selectionCommand(const QModelIndex& index, const QEvent* event) const {
    return KeepingTheLine(this, index, event, QListWidget::selectionCommand(index, event));
}

namespace {

// What the player's choice is made of: the current row and whether it is
// selected. A change of either, made by a click or a key, is a choice.
struct Choice {
    int current = -1;
    bool selected = false;
    bool operator==(const Choice&) const = default;
};

Choice ChoiceOf(const QAbstractItemView* list) {
    const QModelIndex current = list->currentIndex();
    return {current.isValid() ? current.row() : -1, SelectedRow(list) >= 0};
}

// Watches one list's keys and its viewport's clicks, and runs the handlers
// once the list has taken a choice in. One per list, its child.
class LineChoiceWatch : public QObject {
public:
    explicit LineChoiceWatch(QAbstractItemView* list) : QObject(list), list_(list), viewport_(list->viewport()) {
        list->installEventFilter(this);
        viewport_->installEventFilter(this);
    }

    static LineChoiceWatch& Of(QAbstractItemView* list) {
        for (QObject* child : list->children())
            if (auto* watch = dynamic_cast<LineChoiceWatch*>(child)) return *watch;
        return *new LineChoiceWatch(list);
    }

    void Add(std::function<void()> handler, bool clicksOnly) {
        handlers_.push_back({std::move(handler), clicksOnly});
    }

protected:
    // Only the event's kind and the watched object's address are looked at
    // first: the list sends events of its own while it is being destroyed.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
                if (watched != list_) return false;
                TakeKey(static_cast<QKeyEvent*>(event));
                return true;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                if (watched != viewport_ || delivering_) return false;
                pressedOnLine_ = list_->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()).isValid();
                atPress_ = ChoiceOf(list_);
                pressed_ = true;
                return false;
            case QEvent::MouseButtonRelease:
                if (watched != viewport_ || delivering_) return false;
                return pressed_ && TakeRelease(watched, static_cast<QMouseEvent*>(event));
            default:
                return false;
        }
    }

private:
    // The list takes the key as it would without the watch (its own event
    // handling, the first arrow's rule included: a key it leaves unaccepted
    // travels on to its parents as before); then a changed choice is the
    // player's.
    void TakeKey(QKeyEvent* key) {
        const Choice before = ChoiceOf(list_);
        QPointer<QAbstractItemView> list = list_;
        static_cast<QObject*>(list_)->event(key);
        if (list && ChoiceOf(list) != before) Run(list, false);
    }

    // The view takes the release first (it ends its press there), so a
    // handler that opens a box leaves no press held; the click chose a line
    // when it began on one or moved the choice.
    bool TakeRelease(QObject* viewport, QMouseEvent* release) {
        pressed_ = false;
        const bool onLine = pressedOnLine_;
        QPointer<QAbstractItemView> list = list_;
        QPointer<LineChoiceWatch> self = this;
        delivering_ = true;
        QCoreApplication::sendEvent(viewport, release);
        if (!self) return true;
        delivering_ = false;
        release->accept();  // delivered, and passed on to the parents if the view left it
        if (list && (onLine || ChoiceOf(list) != atPress_)) Run(list, true);
        return true;
    }

    void Run(const QPointer<QAbstractItemView>& list, bool byClick) {
        const std::vector<Handler> handlers = handlers_;  // a handler may add one
        for (const Handler& handler : handlers) {
            if (!list) return;
            if (byClick || !handler.clicksOnly) handler.run();
        }
    }

    struct Handler {
        std::function<void()> run;
        bool clicksOnly = false;
    };

    QAbstractItemView* list_;
    QWidget* viewport_;
    std::vector<Handler> handlers_;
    Choice atPress_;
    bool pressed_ = false;
    bool pressedOnLine_ = false;
    bool delivering_ = false;
};

}  // namespace

void OnLineChosen(QAbstractItemView* list, std::function<void()> handler) {
    LineChoiceWatch::Of(list).Add(std::move(handler), false);
}

void OnLineClicked(QAbstractItemView* list, std::function<void()> handler) {
    LineChoiceWatch::Of(list).Add(std::move(handler), true);
}

void OnEntryChosen(QComboBox* box, std::function<void()> handler) {
    QObject::connect(box, &QComboBox::activated, box, [handler = std::move(handler)](int) { handler(); });
}

void ShowChosenEntryAsToolTip(QAbstractItemView* list) {
    OnLineChosen(list, [list] {
        const int row = SelectedRow(list);
        if (row >= 0) SetPlainToolTip(list, list->model()->index(row, 0).data().toString());
    });
}

}  // namespace mv::platform
