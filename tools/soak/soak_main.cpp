// morvane_soak: plays random keys, texts, clicks, drags and window closes
// into the program on the X display of $DISPLAY (a desktop of its own, see
// scripts/soak.sh), from a seeded generator, and reports the first crash or
// hang of any program it makes start, with its seed and the actions that led
// to it. Every action is written to actions.log as it is sent; the same seed
// sends the same actions again, and --replay sends the actions of a log.
// Exit codes: 0 a clean run, 1 a crash, 2 a hang, 3 a run that could not be made.
// With --check first, it only reads the options: it prints the seed as the
// number it reads and exits 0, or prints why they are refused and exits 2;
// scripts/soak.sh checks every run's options so before it starts any.
#include <signal.h>

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "tools/soak/soak_options.h"
#include "tools/soak/soak_session.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool check = !args.empty() && args.front() == "--check";
    if (check) args.erase(args.begin());
    const mv::soak::ReadOptions read = mv::soak::ReadSoakOptions(args);
    if (!read.options) {
        std::cerr << "morvane_soak: " << read.error << "\n"
                  << "usage: morvane_soak [--check] --program PATH --target game|tools --seed N [--minutes M] [--out DIR]\n"
                     "                    [--hang-seconds S] [--start-seconds S] [--pause-ms MS] [--user NAME]\n"
                     "                    [--replay ACTIONS.LOG]\n";
        return check ? 2 : mv::soak::kFailed;
    }
    if (check) {
        std::cout << read.options->seed << "\n";
        return 0;
    }
    signal(SIGPIPE, SIG_IGN);
    try {
        return mv::soak::SoakSession(*read.options).Play();
    } catch (const std::exception& e) {
        std::cerr << "morvane_soak: the run stopped: " << e.what() << "\n";
        return mv::soak::kFailed;
    }
}
