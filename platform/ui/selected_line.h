#pragma once
// The line the player chose in a list box or a drop-down, the list boxes of
// the program's windows, and a list box whose letters are the window's
// commands.
//
// The toolkit changes a list's current line by itself: when the program
// fills, clears or refills it, and when it takes the focus (a line marked
// current, not selected); and it stays silent when the selected line is
// clicked again. None of that is a choice. A handler that means "the player
// chose this line" is connected with OnLineChosen (a list) or OnEntryChosen
// (a drop-down), the one way to connect one. A command that acts on "the
// selected line" asks SelectedRow, SelectedItem or SelectedLine, which find
// nothing while no line is selected, so the command does nothing: a line
// that is only current is no line.
#include <functional>
#include <string>

#include <QItemSelectionModel>
#include <QListWidget>

class QAbstractItemView;
class QComboBox;
class QKeyEvent;

namespace mv::platform {

class EntryList;

// The current row while it is also selected, else -1.
int SelectedRow(const QAbstractItemView* list);
// The current row's entry while it is also selected, else nothing.
QListWidgetItem* SelectedItem(const QListWidget* list);
// Its text in the program's own bytes; empty when no line is selected.
std::string SelectedLine(const QListWidget* list);
std::string SelectedLine(const EntryList* list);

// Runs `handler` each time the player chooses a line of the list: after a
// click that began on a line (the selected one included, whichever button,
// a drag from line to line too) and after a key that moved the current line
// or changed what is selected. Never when the program fills, clears, refills
// or selects, nor when the list takes the focus. The handler runs once the
// list has taken the click or key in, so it reads the line chosen; it asks
// SelectedRow (or its kin) for it. In the program's lists (LineList,
// EntryList) a Ctrl+click on the selected line keeps it selected, and the
// handler finds it still chosen; the first arrow after the list took the
// focus chooses the line it marks.
void OnLineChosen(QAbstractItemView* list, std::function<void()> handler);
// The same for a choice by the mouse only: a list whose arrows stay with it
// (the handler hands the keys elsewhere) chooses with them all the same.
void OnLineClicked(QAbstractItemView* list, std::function<void()> handler);

// Runs `handler` each time the player chooses an entry of the drop-down: a
// click in its list (the entry shown included), an arrow key or the wheel
// on the closed box. Never when the program fills, clears or sets it.
void OnEntryChosen(QComboBox* box, std::function<void()> handler);

// The list's tool tip shows its selected line whole, as the player chooses
// it by the mouse or the keys, so a line wider than the box can be read; a
// refill keeps the tip.
void ShowChosenEntryAsToolTip(QAbstractItemView* list);

// The first Up or Down in a list with a marked but unselected line selects
// that line, as a click on it would, and takes the key. False for any other
// key, or when a line is selected or none is marked.
bool SelectMarkedLineFirst(QAbstractItemView* list, const QKeyEvent* key);

// What a click or a key (`event`) may do to the selection of a
// single-choice list (`asked`, as the toolkit would do it for the line
// `index`): anything but leave it without a line once one is selected. A
// Ctrl+click or Ctrl+Space on the selected line, and a click below the last
// line, change nothing. The program's own selections (no event), clears and
// refills still may leave no line.
QItemSelectionModel::SelectionFlags KeepingTheLine(const QAbstractItemView* list, const QModelIndex& index,
                                                   const QEvent* event, QItemSelectionModel::SelectionFlags asked);

// The list box of the program's windows (EntryList is its twin over many
// entries): one line is chosen at a time and, once chosen, stays chosen
// until another is (KeepingTheLine), so what a handler kept of the choice
// is always the line the list shows; and the first Up or Down after the
// list took the focus selects the line it marks (SelectMarkedLineFirst),
// with a handler or without one, so the line a command acts on is the one
// the arrows chose. The toolkit's own list boxes are made nowhere else.
class LineList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
};

// A list box in a window whose letter keys run commands: a letter does not
// jump to a line that begins with it.
class CommandKeyList : public LineList {
public:
    using LineList::LineList;

protected:
    void keyboardSearch(const QString&) override {}
};

}  // namespace mv::platform
