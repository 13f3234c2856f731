// Every window of the game, of the tools and of Pixwright opened on data
// whose texts are all markup (tests/tools/every_window.h). No label of any
// window takes its text for markup (each is plain, or holds only the
// program's own markup), no tool tip shows data as markup, and drawing each
// window reads nothing: the texts that may hold a path name a named pipe,
// which would hold the program for good.
#include <gtest/gtest.h>

#include <set>

#include <QApplication>
#include <QLabel>

#include "tests/tools/every_window.h"

namespace mv::test {
namespace {

bool HoldsData(const QString& text) {
    return text.contains(QLatin1String("<h1>")) || text.contains(QLatin1String("<img"));
}

class EveryWindow : public WindowWalk {
protected:
    void Look(const char* where) override { ExpectNoMarkupShown(where); }

    // Draws every window on screen and looks at every label and tool tip of
    // every window there is.
    void ExpectNoMarkupShown(const char* where) {
        SCOPED_TRACE(where);
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible()) top->grab();
        std::vector<std::string> faults;
        for (QWidget* w : QApplication::allWidgets()) {
            if (const auto* label = qobject_cast<const QLabel*>(w)) {
                const bool plain = label->textFormat() == Qt::PlainText;
                const bool own = label->textFormat() == Qt::RichText && !HoldsData(label->text());
                const std::string text = label->text().toStdString();
                if (!plain && !own) faults.push_back(Describe(w) + " may take \"" + text + "\" for markup");
                else if (plain && HoldsData(label->text())) dataLabels_.insert(Describe(w) + ": " + text);
            }
            if (Qt::mightBeRichText(w->toolTip()) && HoldsData(w->toolTip()))
                faults.push_back(Describe(w) + "'s tool tip shows \"" + w->toolTip().toStdString() + "\" as markup");
        }
        // The first few say enough.
        if (faults.size() > 8) {
            const std::size_t more = faults.size() - 8;
            faults.resize(8);
            faults.push_back("and " + std::to_string(more) + " more");
        }
        EXPECT_EQ(faults, std::vector<std::string>{});
    }

    std::set<std::string> dataLabels_;  // the labels found showing markup from the data, as text
};

TEST_F(EveryWindow, ShowsMarkupInItsDataAsText) {
    PlayTheGame();
    OpenTheTools();
    // The data reached the windows: many labels show it, as text.
    EXPECT_GE(dataLabels_.size(), 10u) << dataLabels_.size();
}

}  // namespace
}  // namespace mv::test
