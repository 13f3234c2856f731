// Text typed with real keys into the vantor registration window: every key
// lands in its box as typed, a colon included; a refusal comes only when the
// text is taken, and the keys typed after its notice is closed go on into the
// box it names.
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <vector>

#include "creators/reg_vantor.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/qt_dialogs.h"
#include "tests/desktop/desktop_fixture.h"

namespace mv::test {
namespace {

class TypedTextTest : public DesktopFixture {
protected:
    void TearDown() override {
        platform::SetDialogs(dialogs_.get());
        if (RegVantor* w = RegVantor::Existing()) delete w;
        DesktopFixture::TearDown();
    }
    // Types the text with real keys into whatever has the focus.
    static bool Type(const std::string& text) { return Xdo("type --delay 20 \"" + text + "\""); }
};

TEST_F(TypedTextTest, TheVantorDescriptionTakesAColonAndARefusalLosesNoKeys) {
    platform::QtDialogs qtDialogs;
    platform::SetDialogs(&qtDialogs);
    // Every notice opens inside a handler of the keys or clicks: a timer,
    // which keeps running in the box's own wait, notes it and closes it with
    // Return once it has the focus.
    std::vector<QString> notices;
    QPointer<QMessageBox> handled;
    bool busy = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (busy || box == nullptr || box == handled) return;
        busy = true;
        if (SettlesActive(box)) {
            handled = box;
            notices.push_back(box->text());
            PressKeys("Return");
        }
        busy = false;
    });
    poll.start();
    RegVantor& w = RegVantor::Open();
    ASSERT_TRUE(Activate(&w));

    ASSERT_TRUE(Click(w.txtDescription));
    ASSERT_TRUE(WaitFor([&] { return w.txtDescription->hasFocus(); }));
    ASSERT_TRUE(Type("vantor: walk east"));
    EXPECT_TRUE(WaitFor([&] { return platform::DocumentText(*w.txtDescription->document()) == "vantor: walk east"; },
                        10000))
        << platform::DocumentText(*w.txtDescription->document()).toStdString();

    // A race holding ":" is typed whole, and refused on Add.
    ASSERT_TRUE(Click(w.cmdRaces[0]));
    ASSERT_TRUE(WaitFor([&] { return w.txtRName->hasFocus(); }));
    ASSERT_TRUE(Type("Elf:West"));
    EXPECT_TRUE(WaitFor([&] { return w.txtRName->text() == "Elf:West"; }, 10000)) << w.txtRName->text().toStdString();
    EXPECT_TRUE(notices.empty()) << "a notice while typing: " << notices.front().toStdString();
    ASSERT_TRUE(Click(w.cmdRace[1]));
    EXPECT_TRUE(WaitFor([&] { return !notices.empty() && QApplication::activeModalWidget() == nullptr; }));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices.back(), QStringLiteral("The New Race box cannot hold the character \":\"!"));
    EXPECT_EQ(w.lstRaces->count(), 0);

    // The keys after the notice mend the race in its box.
    ASSERT_TRUE(WaitFor([&] { return w.txtRName->hasFocus() && SettlesActive(&w); }));
    ASSERT_TRUE(PressKeys("BackSpace BackSpace BackSpace BackSpace BackSpace"));
    ASSERT_TRUE(Type(" of the West"));
    EXPECT_TRUE(WaitFor([&] { return w.txtRName->text() == "Elf of the West"; }, 10000))
        << w.txtRName->text().toStdString();
    ASSERT_TRUE(Click(w.cmdRace[1]));
    EXPECT_TRUE(WaitFor([&] { return w.lstRaces->count() == 1; }));
    if (w.lstRaces->count() == 1) EXPECT_EQ(w.lstRaces->item(0)->text(), QStringLiteral("Elf of the West"));
    EXPECT_EQ(platform::DocumentText(*w.txtDescription->document()), QStringLiteral("vantor: walk east"));
    EXPECT_EQ(notices.size(), 1u);
    poll.stop();
}

}  // namespace
}  // namespace mv::test
