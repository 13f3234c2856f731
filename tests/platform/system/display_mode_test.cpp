#include "platform/system/display_mode.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/system/scaled_start.h"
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

TEST(DisplayMode, ScaleFactorIsTheLargestWholeFitOf800x600) {
    struct Case {
        int width, height, factor;
    };
    const Case cases[] = {
        {800, 600, 1}, {640, 480, 1}, {1599, 1200, 1}, {1600, 1199, 1}, {1600, 1200, 2},
        {1920, 1080, 1}, {2560, 1440, 2}, {3840, 2160, 3}, {7680, 1200, 2}, {0, 0, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WindowScaleFactor(c.width, c.height), c.factor) << c.width << "x" << c.height;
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
    // An offscreen screen of 1920 x 1280: 800 x 600 fits twice.
    test::ScratchFolder folder(false);
    const auto config = folder.Write(
        "screen.json",
        R"({"screens": [{"name": "big", "x": 0, "y": 0, "width": 1920, "height": 1280, "logicalDpi": 96, "dpr": 1}]})");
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
    EXPECT_EQ(CurrentDisplayMode(), (DisplayMode{1920, 1280, 32}));
}

}  // namespace
}  // namespace mv::platform
