/*
 * Holds the intro screen's texts, its tune draw and the step of its timer over the entries.
 * NextIntroTick is called once per tick and advances the caller's count in place.
 */
#include "state/intro_sequence.h"

namespace mv {

const std::array<std::string_view, 12>& IntroLineTexts() {
    static const std::array<std::string_view, 12> lines = {
        "",
        "Welcome to Morvane",
        "This is a place where anything is possible...",
        "A place where new vantors are discovered all the time...",
        "A place where your worst nightmares become realities...",
        "Or your most treasured dream is fulfilled.",
        "Do not be fooled, Morvane is not for the weak.",
        "There are more dangers than rewards in these lands...",
        "But the rewards are still there, for those who dare seek them.",
        "Explore, Quest, Hunt, Build yourself up... The choice is yours.",
        "I wish you luck, and bid you safe journey in the Morvane",
        "",
    };
    return lines;
}

std::string_view IntroTuneFor(double r) {
    // For example r = 0.3 gives intro.mid, 0.45 gives intro1.mid and 0.61 gives intro2.mid.
    if (r <= 0.3) return "\\sfx\\intro.mid";
    if (r <= 0.6) return "\\sfx\\intro1.mid";
    return "\\sfx\\intro2.mid";
}

IntroTick NextIntroTick(int& intromsgnum) {
    // A count out of range, such as 0 or 12, jumps to 11, so that tick shows the empty entry and
    // stops.
    if (intromsgnum < 1 || intromsgnum > kIntroLastEntry) intromsgnum = kIntroLastEntry;
    IntroTick tick{intromsgnum, false};
    // For example count 10 shows entry 10 and becomes 11; the next tick shows 11, stops, and
    // leaves the count at 11.
    if (intromsgnum < kIntroLastEntry)
        ++intromsgnum;
    else
        tick.stop = true;
    return tick;
}

}  // namespace mv
