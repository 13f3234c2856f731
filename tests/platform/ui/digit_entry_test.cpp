// A number box takes digits only, and a digit typed into a full box
// replaces what it holds.
#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/ui/digit_entry.h"
#include "tests/support/typing.h"

namespace mv::platform {
namespace {

struct DigitCase {
    const char* held;
    int length;
    const char* typed;
    const char* shown;
};

TEST(DigitEntryTest, OnlyDigitsGoInAndAFullBoxTakesTheNewDigit) {
    const DigitCase cases[] = {
        {"", 1, " ", ""},        // the battle's "go on" key, pressed as the window opened
        {"", 1, "a", ""},        // the battle's Attack key
        {"", 1, " 3", "3"},      // the digit after it still goes in
        {"0", 1, "3", "3"},      // a full box: the digit replaces the figure
        {"7", 1, "x2", "2"},
        {"1", 2, "2", "12"},     // room left: the digit is added
        {"12", 2, "5", "5"},
        {"", 2, "-4", "4"},
    };
    for (const DigitCase& c : cases) {
        SCOPED_TRACE(std::string(c.held) + " + " + c.typed);
        QWidget window;
        auto* box = new QLineEdit(&window);
        box->setMaxLength(c.length);
        TakesDigitsOnly(box);
        box->setText(QString::fromLatin1(c.held));
        window.show();
        test::GiveFocus(box, Qt::TabFocusReason);
        box->deselect();
        box->end(false);
        test::TypeText(QString::fromLatin1(c.typed));
        EXPECT_EQ(box->text().toStdString(), c.shown);
    }
}

}  // namespace
}  // namespace mv::platform
