#pragma once
// The line the player chose in a list box, and a list box whose letters are
// the window's commands.
//
// A list marks a current row without selecting it when it is refilled or
// takes the focus from the keyboard; that row is not a line the player chose.
// A command that acts on "the selected line" asks these, so with nothing
// selected it finds nothing and does nothing.
#include <string>

#include <QListWidget>

namespace mv::platform {

// The current row's entry while it is also selected, else nothing.
QListWidgetItem* SelectedItem(const QListWidget* list);
// Its text in the program's own bytes; empty when no line is selected.
std::string SelectedLine(const QListWidget* list);

// A list box in a window whose letter keys run commands: a letter does not
// jump to a line that begins with it, and the first arrow key pressed while
// no line is selected selects the line the list marks, so the line a command
// acts on is the one the arrows chose.
class CommandKeyList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void keyboardSearch(const QString&) override {}
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace mv::platform
