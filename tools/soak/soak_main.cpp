// morvane_soak: plays random keys, texts, clicks, drags and window closes
// into the program on the X display of $DISPLAY (a desktop of its own, see
// scripts/soak.sh), from a seeded generator, and reports the first crash or
// hang of any program it makes start, with its seed and the actions that led
// to it. Every action is written to actions.log as it is sent; the same seed
// sends the same actions again, and --replay sends the actions of a log.
// Exit codes: 0 a clean run, 1 a crash, 2 a hang, 3 a run that could not be made.
#include <signal.h>

#include <exception>
#include <iostream>

#include "tools/soak/soak_options.h"
#include "tools/soak/soak_session.h"

int main(int argc, char** argv) {
    const mv::soak::ReadOptions read = mv::soak::ReadSoakOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!read.options) {
        std::cerr << "morvane_soak: " << read.error << "\n"
                  << "usage: morvane_soak --program PATH --target game|tools --seed N [--minutes M] [--out DIR]\n"
                     "                    [--hang-seconds S] [--pause-ms MS] [--user NAME] [--replay ACTIONS.LOG]\n";
        return mv::soak::kFailed;
    }
    signal(SIGPIPE, SIG_IGN);
    try {
        return mv::soak::SoakSession(*read.options).Play();
    } catch (const std::exception& e) {
        std::cerr << "morvane_soak: the run stopped: " << e.what() << "\n";
        return mv::soak::kFailed;
    }
}
