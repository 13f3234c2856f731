#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include "platform/system/window_manager_frame.h"

namespace mv::platform {

// What a program hands to its QApplication: only the program's own name, so
// no option from the user's command line reaches Qt.
struct ApplicationArgs {
    int argc = 1;
    char* argv[2] = {nullptr, nullptr};
};

// Run first thing in main(), before the QApplication exists. Finds the
// primary screen's available size with a short-lived probe application and
// the frame the window manager will give a window (none on the offscreen
// platform; kFrameAllowance where the window manager does not say; asked
// only where it can change the factor, see ScaleFactorUnderWindowManager), records
// the real display mode (display_mode.h) and, when the 800 x 600 game window
// with its frame fits the screen at two or more whole times its size, sets
// Qt's scale factor for this process to the largest such factor, so the
// game's windows fill the screen as the switched display did, each wholly on
// it. A user's own QT_SCALE_FACTOR is not used.
//
//   int main(int argc, char** argv) {
//       auto args = mv::platform::PrepareScaledStart(argc, argv);
//       QApplication app(args.argc, args.argv);
ApplicationArgs PrepareScaledStart(int argc, char** argv);

// The largest whole factor (at least 1) at which an 800 x 600 window, drawn
// that many times its size, lies with its frame wholly within an available
// area of width x height. The frame is the window manager's and is not
// scaled. Only whole factors: a fractional one would draw the pixel art
// unevenly.
int WindowScaleFactor(int availableWidth, int availableHeight, const WindowFrame& frame);

// How long start-up waits for the window manager to say which frame it
// gives. It answers at once when it answers at all; one that lists the
// question and never answers costs this much of every start where the frame
// is asked.
inline constexpr std::chrono::milliseconds kFrameAnswerBound{250};

// Asks the window manager which frame it gives, waiting at most the bound:
// nothing when it does not say (AskWindowManagerForFrame).
using FrameQuestion = std::function<std::optional<WindowFrame>(std::chrono::milliseconds bound)>;

// The factor for an available area of width x height (in Qt's units, on a
// screen of `ratio` device pixels to each) under a window manager whose frame
// `ask` tells. The frame can change the factor only where a window without
// one gets a larger factor than a window with kFrameAllowance: elsewhere
// (every screen less than twice the window's size, and most larger ones)
// the window manager is not asked. Where it is asked and says nothing,
// kFrameAllowance stands in for its frame.
int ScaleFactorUnderWindowManager(int availableWidth, int availableHeight, double ratio, const FrameQuestion& ask);

}  // namespace mv::platform
