#include "platform/system/display_mode.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/scaled_start.h"
#include "platform/system/window_manager_frame.h"
#include "tests/platform/system/scratch_folder.h"

namespace mv::platform {
namespace {

TEST(DisplayMode, ChangesAreRecordedAndAccepted) {
    SetStartingDisplayMode({1024, 768, 32});
    EXPECT_EQ(CurrentDisplayMode(), (DisplayMode{1024, 768, 32}));
    EXPECT_TRUE(ChangeDisplayMode(800, 600, 16, true));
    EXPECT_EQ(CurrentDisplayMode(), (DisplayMode{800, 600, 16}));
    EXPECT_TRUE(ChangeDisplayMode(1024, 768, 32, true));
    EXPECT_EQ(CurrentDisplayMode(), (DisplayMode{1024, 768, 32}));
}

// The game window is 800 x 600 times the factor, under the window manager's
// frame; the screen's available area is what a panel leaves of it.
TEST(DisplayMode, ScaleFactorIsTheLargestAtWhichTheFramedWindowLiesOnTheScreen) {
    constexpr WindowFrame kNone{};
    constexpr WindowFrame kTitled{1, 1, 20, 5};  // a 20-pixel title bar, thin borders
    constexpr int kPanel = 30;                   // a panel along the screen's foot
    struct Case {
        int width, height, panel;
        WindowFrame frame;
        int factor;
    };
    const Case cases[] = {
        // The screens the game meets, with and without a panel, under a
        // window manager's frame.
        {800, 600, 0, kTitled, 1},
        {800, 600, kPanel, kTitled, 1},
        {1600, 1200, 0, kTitled, 1},  // twice only without the frame
        {1600, 1200, kPanel, kTitled, 1},
        {1600, 1240, 0, kTitled, 1},  // tall enough, but the borders are 2 pixels too wide
        {1600, 1240, kPanel, kTitled, 1},
        {1920, 1080, 0, kTitled, 1},
        {1920, 1080, kPanel, kTitled, 1},
        {1920, 1200, 0, kTitled, 1},
        {1920, 1200, kPanel, kTitled, 1},
        {3200, 2400, 0, kTitled, 3},
        {3200, 2400, kPanel, kTitled, 3},
        {2560, 1440, 0, kTitled, 2},
        {3840, 2160, kPanel, kTitled, 3},
        // Just room for the frame at twice the size, and a pixel short.
        {1602, 1225, 0, kTitled, 2},
        {1601, 1225, 0, kTitled, 1},
        {1602, 1224, 0, kTitled, 1},
        {1602, 1255, kPanel, kTitled, 2},
        // No frame (the offscreen platform): the window alone.
        {1600, 1200, 0, kNone, 2},
        {1600, 1200, kPanel, kNone, 1},
        {1920, 1200, 0, kNone, 2},
        {3200, 2400, 0, kNone, 4},
        {3200, 2400, kPanel, kNone, 3},
        {7680, 1200, 0, kNone, 2},
        // The allowance where the window manager does not say.
        {1600, 1240, 0, kFrameAllowance, 1},
        {1616, 1256, 0, kFrameAllowance, 2},
        {3200, 2400, 0, kFrameAllowance, 3},
        // Never less than 1, however little room there is.
        {640, 480, 0, kTitled, 1},
        {0, 0, 0, kNone, 1},
        {10, 10, 0, kFrameAllowance, 1},
    };
    for (const auto& c : cases) {
        const WindowFrame& f = c.frame;
        EXPECT_EQ(WindowScaleFactor(c.width, c.height - c.panel, f), c.factor)
            << c.width << " x " << c.height << ", panel " << c.panel << ", frame " << f.left << " " << f.right << " "
            << f.top << " " << f.bottom;
    }
}

// The window manager is asked for its frame only on a screen where the
// frame can change the factor, and then waits at most the bound; where it
// says nothing the allowance stands in.
TEST(DisplayMode, TheFrameIsAskedOnlyWhereItCanChangeTheFactor) {
    constexpr WindowFrame kTitled{1, 1, 20, 5};
    struct Case {
        const char* screen;
        int width, height;
        double ratio;
        std::optional<WindowFrame> said;  // the window manager's answer
        bool asked;
        int factor;
    };
    const Case cases[] = {
        // Less than twice the window: 1 whatever the frame.
        {"1280 x 1024", 1280, 1024, 1.0, kTitled, false, 1},
        {"1920 x 1080", 1920, 1080, 1.0, kTitled, false, 1},
        {"800 x 600", 800, 600, 1.0, std::nullopt, false, 1},
        // Twice the window only without a frame: the frame decides.
        {"1600 x 1200", 1600, 1200, 1.0, kTitled, true, 1},
        {"1600 x 1200, no frame said", 1600, 1200, 1.0, WindowFrame{}, true, 2},
        {"1600 x 1200, silent", 1600, 1200, 1.0, std::nullopt, true, 1},
        {"1610 x 1240, small frame", 1610, 1240, 1.0, kTitled, true, 2},
        // Room for the allowance at the largest factor without a frame.
        {"2560 x 1440", 2560, 1440, 1.0, kTitled, false, 2},
        {"3840 x 2160", 3840, 2160, 1.0, std::nullopt, false, 3},
        {"1700 x 1300", 1700, 1300, 1.0, kTitled, false, 2},
        // Twice the device pixels to each of Qt's: the allowance is half as
        // large in Qt's units.
        {"1610 x 1240 at 2", 1610, 1240, 2.0, std::nullopt, false, 2},
        {"1610 x 1220 at 2", 1610, 1220, 2.0, std::nullopt, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        std::vector<std::chrono::milliseconds> bounds;
        const FrameQuestion ask = [&](std::chrono::milliseconds bound) {
            bounds.push_back(bound);
            return c.said;
        };
        EXPECT_EQ(ScaleFactorUnderWindowManager(c.width, c.height, c.ratio, ask), c.factor);
        EXPECT_EQ(bounds, c.asked ? std::vector{kFrameAnswerBound} : std::vector<std::chrono::milliseconds>{});
    }
}

// Restores an environment variable when the test ends.
class SavedVariable {
public:
    explicit SavedVariable(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) saved_ = value;
    }
    ~SavedVariable() {
        if (saved_) {
            setenv(name_, saved_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(ScaledStart, MeasuresTheScreenAndSetsOurOwnScaleFactor) {
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    SavedVariable platform("QT_QPA_PLATFORM");
    SavedVariable scale("QT_SCALE_FACTOR");
    // An offscreen screen of 1600 x 1200: windows there have no frame, so
    // 800 x 600 fits twice.
    test::ScratchFolder folder(false);
    const auto config = folder.Write(
        "screen.json",
        R"({"screens": [{"name": "big", "x": 0, "y": 0, "width": 1600, "height": 1200, "logicalDpi": 96, "dpr": 1}]})");
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config.string()).c_str(), 1);
    setenv("QT_SCALE_FACTOR", "5", 1);  // the user's own value is not used
    char name[] = "Morvane";
    char option[] = "-reverse";  // nor the command line
    char* argv[] = {name, option, nullptr};

    const ApplicationArgs args = PrepareScaledStart(2, argv);

    EXPECT_EQ(args.argc, 1);
    EXPECT_EQ(args.argv[0], name);
    EXPECT_EQ(args.argv[1], nullptr);
    EXPECT_EQ(QCoreApplication::instance(), nullptr);  // the probe is gone
    ASSERT_NE(std::getenv("QT_SCALE_FACTOR"), nullptr);
    EXPECT_STREQ(std::getenv("QT_SCALE_FACTOR"), "2");
    EXPECT_EQ(CurrentDisplayMode(), (DisplayMode{1600, 1200, 32}));
}

TEST(WindowManagerFrame, WithoutAnXDisplayNothingIsSaid) {
    SavedVariable display("DISPLAY");
    for (const char* name : {static_cast<const char*>(nullptr), ":999", "no display"}) {
        SCOPED_TRACE(name != nullptr ? name : "no DISPLAY");
        if (name != nullptr) {
            setenv("DISPLAY", name, 1);
        } else {
            unsetenv("DISPLAY");
        }
        EXPECT_EQ(AskWindowManagerForFrame(std::chrono::seconds(5)), std::nullopt);
    }
}

}  // namespace
}  // namespace mv::platform
