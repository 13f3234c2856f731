#pragma once
// A list box over entries of one line each, as many as an adventure's lists
// hold (tens of thousands). The entries are kept as the program's own bytes
// and a row is drawn from its entry only when it comes into view: filling
// the box is one move of the entries, never a row made for each.
//
// It answers as a list box does: the count, the current row (selected, as a
// click leaves it) and an entry by its row. It chooses as a LineList does
// (platform/ui/selected_line.h): a chosen line stays chosen, and the first
// arrow selects the marked line. A handler of the player's choice is
// connected through OnLineChosen.
#include <string>
#include <vector>

#include <QListView>

namespace mv::platform {

class EntryListModel;

// Any list box as a refill leaves it: no row selected, scrolled to its top
// and left edge.
void ShowFromTheTop(QAbstractItemView& box);

class EntryList : public QListView {
    Q_OBJECT

public:
    explicit EntryList(QWidget* parent = nullptr);

    int count() const;
    const std::string& Entry(int row) const;
    const std::vector<std::string>& Entries() const;

    // Every row anew; no row current, the box scrolled to its top.
    void SetEntries(std::vector<std::string> entries);
    void clear() { SetEntries({}); }
    void InsertEntry(int row, std::string entry);
    void RemoveEntry(int row);
    void ReplaceEntry(int row, std::string entry);

    // The current row, -1 for none. Making a row current selects it alone,
    // as a click does; -1 leaves no row current or selected.
    int currentRow() const;
    void setCurrentRow(int row);
    // The current row when it is also selected (a click, or setCurrentRow),
    // else -1: a row left current after its selection was cleared is not
    // picked.
    int SelectedRow() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;

private:
    EntryListModel* model_;
};

}  // namespace mv::platform
