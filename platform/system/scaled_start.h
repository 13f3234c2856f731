#pragma once

namespace mv::platform {

// What a program hands to its QApplication: only the program's own name, so
// no option from the user's command line reaches Qt.
struct ApplicationArgs {
    int argc = 1;
    char* argv[2] = {nullptr, nullptr};
};

// Run first thing in main(), before the QApplication exists. Finds the
// primary screen's available size with a short-lived probe application,
// records the real display mode (display_mode.h) and, when 800 x 600 fits the
// screen two or more whole times, sets Qt's scale factor for this process to
// the largest such factor, so the game's 800 x 600 windows fill the screen as
// the switched display did. A user's own QT_SCALE_FACTOR is not used.
//
//   int main(int argc, char** argv) {
//       auto args = mv::platform::PrepareScaledStart(argc, argv);
//       QApplication app(args.argc, args.argv);
ApplicationArgs PrepareScaledStart(int argc, char** argv);

// The largest whole factor (at least 1) at which 800 x 600 fits width x height.
int WindowScaleFactor(int availableWidth, int availableHeight);

}  // namespace mv::platform
