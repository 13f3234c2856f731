#include "platform/ui/command_key_menus.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>

namespace mv::platform {

namespace {

// The bar's style without keyboard navigation of the bar: neither Escape
// from a menu nor a menu's shortcut leaves the bar holding the keys.
class NoBarNavigationStyle : public QProxyStyle {
public:
    // Drawn as the program's own style draws (a style of the same name: the
    // proxy would take the program's own style object for its own).
    NoBarNavigationStyle() : QProxyStyle(QApplication::style()->name()) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_MenuBar_AltKeyNavigation) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// A letter typed in an open menu closes it and is passed on to the control
// of the bar's window that has the focus, as the window's command.
class LettersLeaveTheMenu : public QObject {
public:
    LettersLeaveTheMenu(QMenuBar* bar, QMenu* menu) : QObject(menu), bar_(bar), menu_(menu) {}

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() < Qt::Key_A || key->key() > Qt::Key_Z) return false;
        // Alt or Ctrl with a letter is the menus' own chord.
        if (key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)) return false;
        menu_->hide();
        QWidget* window = bar_->window();
        QWidget* target = window->focusWidget() != nullptr ? window->focusWidget() : window;
        QKeyEvent passed(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                         static_cast<ushort>(key->count()));
        QApplication::sendEvent(target, &passed);
        return true;
    }

private:
    QMenuBar* bar_;
    QMenu* menu_;
};

}  // namespace

void MakeCommandKeyMenuBar(QMenuBar* bar) {
    auto* style = new NoBarNavigationStyle;
    style->setParent(bar);
    bar->setStyle(style);
    for (QAction* title : bar->actions())
        if (QMenu* menu = title->menu()) menu->installEventFilter(new LettersLeaveTheMenu(bar, menu));
}

}  // namespace mv::platform
