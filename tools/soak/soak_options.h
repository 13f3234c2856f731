#pragma once
// The driver's command line, read without surprises: a seed, a number of
// minutes or seconds that is not one, or that lies beyond what a run can
// count with, is refused with a message naming it, and so is a replay that
// holds no action or a line that is neither a note nor an action the driver
// can send (named by its number). scripts/soak.sh asks this same reader (the driver's
// --check) for every run's options before it starts any desktop or run.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/soak/soak_actions.h"

namespace mv::soak {

struct SoakOptions {
    std::string program;
    SoakTarget target = SoakTarget::Game;
    std::uint64_t seed = 1;
    double minutes = 5;
    std::string out = ".";
    int hangSeconds = 30;   // a window's answer, a program's time without a window
    int startSeconds = 120; // a program's first window after its start
    int pauseMs = 60;
    std::string user;    // when run as root: the program runs as this user
    std::string replay;  // an actions.log to send instead of the generator's actions
};

// The options, or (when `options` is empty) what is wrong with them.
struct ReadOptions {
    std::optional<SoakOptions> options;
    std::string error;
};
ReadOptions ReadSoakOptions(const std::vector<std::string>& args);

// The bounds of the numbers: a run of up to a year, a window's answer
// awaited up to a day, a pause between actions of up to a minute (as a
// replay's pause, kMostPauseMs).
inline constexpr double kMostMinutes = 525600;
inline constexpr int kMostHangSeconds = 86400;

// A seed: decimal digits only, within 64 bits.
std::optional<std::uint64_t> ReadSeed(std::string_view text);

}  // namespace mv::soak
