// Every window of the game, of the tools and of Pixwright, at each step of
// the walk through them (tests/tools/every_window.h): Tab and Backtab go
// round each shown window and stop only at what it shows.
#include <gtest/gtest.h>

#include <QApplication>

#include "tests/support/tab_walk.h"
#include "tests/tools/every_window.h"

namespace mv::test {
namespace {

class EveryWindowsKeys : public WindowWalk {
protected:
    void Look(const char* where) override {
        SCOPED_TRACE(where);
        QWidget* active = QApplication::activeWindow();
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || top->windowType() == Qt::Popup || top->windowType() == Qt::ToolTip) continue;
            SCOPED_TRACE(Describe(top));
            top->activateWindow();
            QApplication::setActiveWindow(top);
            if (top->focusWidget() == nullptr) top->setFocus();
            EXPECT_EQ(StopsOutOfSight(), std::vector<std::string>{});
        }
        if (active != nullptr) QApplication::setActiveWindow(active);
    }
};

TEST_F(EveryWindowsKeys, TabStopsOnlyAtWhatEachWindowShows) {
    PlayTheGame();
    OpenTheTools();
}

}  // namespace
}  // namespace mv::test
