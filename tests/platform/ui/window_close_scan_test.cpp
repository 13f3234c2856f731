// The window manager's close reaches every window through the one rule
// (platform/ui/window_close.h): no window takes a close request by a
// handler of its own, where it could end otherwise than its own Close.
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/source_scan.h"

namespace mv::platform {
namespace {

const std::regex& OwnCloseHandling() {
    static const std::regex handling(R"(\bcloseEvent\s*\(|QEvent::Close\b)");
    return handling;
}

TEST(WindowCloseScan, FindsACloseHandlerOfAWindowsOwn) {
    for (const char* line : {"void closeEvent(QCloseEvent* event) override;", "if (event->type() == QEvent::Close)",
                             "void Main::closeEvent (QCloseEvent* e) {"})
        EXPECT_TRUE(std::regex_search(line, OwnCloseHandling())) << line;
    for (const char* line : {"QEvent::CloseSoftwareInputPanel", "mnuFileClose_Click();", "#include <QCloseEvent>"})
        EXPECT_FALSE(std::regex_search(line, OwnCloseHandling())) << line;
}

TEST(WindowCloseScan, NoWindowTakesTheCloseOutsideTheRule) {
    const std::vector<std::string> found = test::SourcesMatching(
        MORVANE_SOURCE_DIR, OwnCloseHandling(),
        [](const std::string& path) { return path == "platform/ui/window_close.cpp"; });
    EXPECT_EQ(found, std::vector<std::string>{});
}

}  // namespace
}  // namespace mv::platform
