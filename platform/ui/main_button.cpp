#include "platform/ui/main_button.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include "platform/ui/window_keys.h"

namespace mv::platform {

namespace {

// Sees the Return keys that the focused control of the area left unused:
// they travel on to its parents and so reach the area.
class MainButtonKey : public QObject {
public:
    MainButtonKey(QWidget* area, QPushButton* button) : QObject(area), button_(button) {
        area->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
        // A button out of sight (a frame over it) is pressed by nothing.
        if (button_ == nullptr || !InSight(button_) || !button_->isEnabled()) return false;
        button_->click();
        return true;
    }

private:
    QPointer<QPushButton> button_;
};

}  // namespace

void MakeMainButton(QWidget* area, QPushButton* button) {
    // A button with the focus answers Return itself, as in a dialog.
    for (QPushButton* other : area->findChildren<QPushButton*>()) other->setAutoDefault(true);
    button->setDefault(true);
    new MainButtonKey(area, button);
}

}  // namespace mv::platform
