#include "platform/system/random.h"

#include <chrono>
#include <deque>
#include <random>

#include "platform/system/clock.h"

namespace mv::platform {
namespace {

struct Dice {
    // A fixed start, so draws made before any Randomize are the same each run.
    std::mt19937_64 generator{0};
    bool seeded = false;
    std::deque<double> script;
    std::size_t unscripted = 0;
};

Dice& TheDice() {
    static Dice dice;
    return dice;
}

}  // namespace

void Randomize() {
    auto& dice = TheDice();
    if (dice.seeded) return;
    dice.seeded = true;
    std::uint64_t seed;
    if (VirtualClockActive()) {
        seed = static_cast<std::uint64_t>(Now());
    } else {
        // Nanoseconds of two clocks, so two runs started together still differ.
        seed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()) ^
               static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    dice.generator.seed(seed);
}

double Rnd() {
    auto& dice = TheDice();
    if (!dice.script.empty()) {
        double value = dice.script.front();
        dice.script.pop_front();
        return value;
    }
    ++dice.unscripted;
    // The top 53 bits as a fraction: never 1.0, unlike some library
    // distributions that can round up to it.
    return static_cast<double>(dice.generator() >> 11) * 0x1.0p-53;
}

void ScriptRandom(std::vector<double> draws) {
    auto& dice = TheDice();
    dice.script.assign(draws.begin(), draws.end());
    dice.unscripted = 0;
}

std::size_t ScriptedDrawsLeft() { return TheDice().script.size(); }

std::size_t UnscriptedDraws() { return TheDice().unscripted; }

void ClearRandomScript() { ScriptRandom({}); }

}  // namespace mv::platform
