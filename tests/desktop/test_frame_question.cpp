// The start-up under a window manager that lists the frame question and
// never answers it (silent_window_manager, started by with-x-desktop.sh
// --wm), which counts the questions it gets in a property of the root
// window. Each test starts the program as Morvane does, before any
// QApplication of its process, on a screen of its own size: run each alone.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

#include "platform/system/scaled_start.h"
#include "platform/system/window_manager_frame.h"

namespace mv::test {
namespace {

// The questions the window manager has counted; nothing when it keeps no
// count (another window manager runs).
std::optional<uint32_t> QuestionsCounted() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    std::optional<uint32_t> count;
    if (xcb_connection_has_error(c) == 0) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const char* name = "_MORVANE_FRAME_QUESTIONS";
        xcb_intern_atom_reply_t* atom =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        if (atom != nullptr && atom->atom != XCB_ATOM_NONE) {
            xcb_get_property_reply_t* reply = xcb_get_property_reply(
                c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
            if (reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply) == 4)
                count = *static_cast<const uint32_t*>(xcb_get_property_value(reply));
            std::free(reply);
        }
        std::free(atom);
    }
    xcb_disconnect(c);
    return count;
}

// The count once the window manager has taken a question of the test's own,
// asked after everything before it: the questions before it are the count
// less one. Nothing when the count does not grow within the bound.
std::optional<uint32_t> QuestionsBeforeOneOfOurOwn() {
    const std::optional<uint32_t> before = QuestionsCounted();
    if (!before) return std::nullopt;
    EXPECT_EQ(platform::AskWindowManagerForFrame(platform::kFrameAnswerBound), std::nullopt)
        << "the window manager answered";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        const std::optional<uint32_t> now = QuestionsCounted();
        if (now && *now > *before) return *now - 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));  // polling the window manager's count
    }
    return std::nullopt;
}

class FrameQuestionTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(QCoreApplication::instance(), nullptr);
        ASSERT_EQ(QuestionsCounted(), std::optional<uint32_t>(0))
            << "run under with-x-desktop.sh --wm silent_window_manager";
    }
    // Starts as Morvane does and answers how long it took.
    static std::chrono::milliseconds Start() {
        char name[] = "Morvane";
        char* argv[] = {name, nullptr};
        const auto start = std::chrono::steady_clock::now();
        platform::PrepareScaledStart(1, argv);
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    }
};

// 1280 x 1024: less than twice the window, 1 whatever the frame.
TEST_F(FrameQuestionTest, OnAScreenWhereTheFrameCannotChangeTheFactorNothingIsAsked) {
    Start();
    EXPECT_EQ(std::getenv("QT_SCALE_FACTOR"), nullptr);
    EXPECT_EQ(QuestionsBeforeOneOfOurOwn(), std::optional<uint32_t>(0));
}

// 1600 x 1200: twice the window only without a frame, so the frame is asked;
// the silence holds the start a fraction of a second (the bound and the
// probe's own start, well under a second however busy the machine), and the
// allowance stands in for the frame.
TEST_F(FrameQuestionTest, WhereTheFrameDecidesASilentWindowManagerHoldsTheStartOnlyTheBound) {
    static_assert(platform::kFrameAnswerBound <= std::chrono::milliseconds(250));
    const std::chrono::milliseconds took = Start();
    EXPECT_LT(took, std::chrono::seconds(1));
    EXPECT_EQ(std::getenv("QT_SCALE_FACTOR"), nullptr);
    EXPECT_EQ(QuestionsBeforeOneOfOurOwn(), std::optional<uint32_t>(1));
}

}  // namespace
}  // namespace mv::test

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (std::getenv("DISPLAY") == nullptr) {
        std::fprintf(stderr, "These tests need an X display: run them through tests/desktop/with-x-desktop.sh\n");
        return 1;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    return RUN_ALL_TESTS();
}
