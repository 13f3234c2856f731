/*
 * Shows a vector of byte strings in a QListView through a private list model. EntryList owns the
 * model and keeps the strings only in its entries field, and each row in sight is turned to text
 * with FromWin1252 when the view asks for it. Every edit goes through the model's Reset, Insert,
 * Remove or Replace so the view gets the matching signals, and EntryList clamps or drops
 * out-of-range rows before calling them. Key and click selection pass through the selected_line
 * helpers, and a refill ends in ShowFromTheTop.
 */
#include "platform/ui/entry_list.h"

#include <utility>

#include <QAbstractListModel>
#include <QKeyEvent>
#include <QScrollBar>

#include "platform/system/text_encoding.h"
#include "platform/ui/selected_line.h"

namespace mv::platform {

// The entries as rows of one column; a row's text is made when the view
// asks for it, which it does only for the rows in sight.
class EntryListModel final : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    std::vector<std::string> entries;

    int rowCount(const QModelIndex& parent) const override {
        // A valid parent asks for the children of a row, and a flat list has none; only the root
        // gets the entries' count.
        return parent.isValid() ? 0 : static_cast<int>(entries.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        // Any role but display, and any row at or past the count, gives an empty QVariant, so
        // entries is never read out of range here.
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount({})) return {};
        return FromWin1252(entries[static_cast<std::size_t>(index.row())]);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid()) return Qt::NoItemFlags;
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    }

    // The whole vector is moved in between the two reset signals: the view drops all its rows and
    // asks again only for those in sight, with no signal sent per row.
    void Reset(std::vector<std::string> all) {
        beginResetModel();
        entries = std::move(all);
        endResetModel();
    }
    void Insert(int row, std::string entry) {
        // The begin call must come before the vector changes so the view still sees the old count;
        // row must lie in 0..size, which InsertEntry ensures.
        beginInsertRows({}, row, row);
        entries.insert(entries.begin() + row, std::move(entry));
        endInsertRows();
    }
    void Remove(int row) {
        // row must lie in 0..size-1, which RemoveEntry checks before calling.
        beginRemoveRows({}, row, row);
        entries.erase(entries.begin() + row);
        endRemoveRows();
    }
    void Replace(int row, std::string entry) {
        entries[static_cast<std::size_t>(row)] = std::move(entry);
        // The count is unchanged, so only one dataChanged for that index is sent, limited to the
        // display role.
        const QModelIndex at = index(row);
        Q_EMIT dataChanged(at, at, {Qt::DisplayRole});
    }
};

EntryList::EntryList(QWidget* parent) : QListView(parent), model_(new EntryListModel(this)) {
    setModel(model_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every entry is one line of one font: the rows are laid out without
    // measuring each one.
    setUniformItemSizes(true);
}

int EntryList::count() const { return static_cast<int>(model_->entries.size()); }

// at() throws std::out_of_range for a bad row instead of returning a reference past the end.
const std::string& EntryList::Entry(int row) const { return model_->entries.at(static_cast<std::size_t>(row)); }

const std::vector<std::string>& EntryList::Entries() const { return model_->entries; }

void EntryList::SetEntries(std::vector<std::string> entries) {
    model_->Reset(std::move(entries));
    platform::ShowFromTheTop(*this);
}

void EntryList::InsertEntry(int row, std::string entry) {
    // A row outside 0..count() appends: with 3 entries, InsertEntry(-1, x) or InsertEntry(7, x)
    // both put x at row 3.
    if (row < 0 || row > count()) row = count();
    model_->Insert(row, std::move(entry));
}

void EntryList::RemoveEntry(int row) {
    // An out-of-range row is ignored without notice, as in ReplaceEntry.
    if (row >= 0 && row < count()) model_->Remove(row);
}

void EntryList::ReplaceEntry(int row, std::string entry) {
    if (row >= 0 && row < count()) model_->Replace(row, std::move(entry));
}

int EntryList::currentRow() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void EntryList::setCurrentRow(int row) {
    // As a click: the row current and the only one selected; an index out
    // of range leaves none.
    selectionModel()->setCurrentIndex(model_->index(row), QItemSelectionModel::ClearAndSelect);
}

int EntryList::SelectedRow() const { return platform::SelectedRow(this); }

void EntryList::keyPressEvent(QKeyEvent* event) {
    // When the helper takes the key (the first arrow selecting the marked line), the view's own
    // arrow handling is skipped.
    if (SelectMarkedLineFirst(this, event)) {
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

QItemSelectionModel::SelectionFlags EntryList::selectionCommand(const QModelIndex& index, const QEvent* event) const {
    // Qt's own flags for the click or key are passed to KeepingTheLine, which returns the flags
    // actually used.
    return KeepingTheLine(this, index, event, QListView::selectionCommand(index, event));
}

void ShowFromTheTop(QAbstractItemView& box) {
    box.selectionModel()->clear();
    box.scrollToTop();
    // scrollToTop moves only vertically, so the horizontal bar is set to its minimum separately.
    box.horizontalScrollBar()->setValue(box.horizontalScrollBar()->minimum());
}

}  // namespace mv::platform
