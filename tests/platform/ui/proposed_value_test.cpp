// A box that proposes a value selects it when it takes the focus, so typing
// replaces it; what the author typed is not a proposal.
#include <ostream>

#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/ui/proposed_value.h"
#include "tests/support/typing.h"

namespace mv::platform {
namespace {

struct ProposalCase {
    const char* name;
    void (*focus)(QWidget*);
};

void PrintTo(const ProposalCase& c, std::ostream* os) { *os << c.name; }

class ProposedValueTest : public testing::TestWithParam<ProposalCase> {
protected:
    ProposedValueTest() {
        window.resize(200, 80);
        box->setGeometry(10, 10, 120, 22);
        other->setGeometry(10, 40, 120, 22);
        ProposesValues(box);
        window.show();
    }
    QWidget window;
    // The other box comes first: it takes the focus when the window is activated.
    QLineEdit* other = new QLineEdit(&window);
    QLineEdit* box = new QLineEdit(&window);
};

TEST_P(ProposedValueTest, TypingReplacesTheProposalAndAddsToTheAuthorsOwnText) {
    box->setText(QStringLiteral("500"));
    GetParam().focus(box);
    test::TypeText(QStringLiteral("100"));
    EXPECT_EQ(box->text(), QStringLiteral("100"));

    // Back into the box: the author's own figure is typed on.
    test::ClickInto(other);
    GetParam().focus(box);
    box->end(false);
    test::TypeText(QStringLiteral("5"));
    EXPECT_EQ(box->text(), QStringLiteral("1005"));

    // A new proposal is selected again.
    test::ClickInto(other);
    box->setText(QStringLiteral("263"));
    GetParam().focus(box);
    test::TypeText(QStringLiteral("9"));
    EXPECT_EQ(box->text(), QStringLiteral("9"));
}

INSTANTIATE_TEST_SUITE_P(Focus, ProposedValueTest,
                         testing::Values(ProposalCase{"Click", test::ClickInto},
                                         ProposalCase{"Tab", [](QWidget* w) { test::GiveFocus(w, Qt::TabFocusReason); }},
                                         ProposalCase{"Program",
                                                      [](QWidget* w) { test::GiveFocus(w, Qt::OtherFocusReason); }}),
                         [](const testing::TestParamInfo<ProposalCase>& info) { return info.param.name; });

}  // namespace
}  // namespace mv::platform
