#pragma once
// The intro screen's rules: its ten lines and the tune chosen by a draw.
#include <array>
#include <string_view>

namespace mv {

inline constexpr int kIntroTimerMs = 4500;
// The entry after the ten lines: never set, so its tick empties the line.
inline constexpr int kIntroLastEntry = 11;

// Entries 1 to 10 hold the intro lines; entries 0 and 11 are empty.
const std::array<std::string_view, 12>& IntroLineTexts();

// The intro tune for a draw r from [0, 1): up to 0.3 "\sfx\intro.mid", up to
// 0.6 "\sfx\intro1.mid", above that "\sfx\intro2.mid".
std::string_view IntroTuneFor(double r);

// One tick of the intro timer: the entry `intromsgnum` to show now; the
// count moves on until the empty eleventh entry, whose tick stops the timer.
struct IntroTick {
    int entry = 0;
    bool stop = false;
};
IntroTick NextIntroTick(int& intromsgnum);

}  // namespace mv
