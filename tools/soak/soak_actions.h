#pragma once
// The random input of a soak run: keys, typed texts and clicks drawn from a
// seeded generator, the same sequence for the same seed and target on every
// machine, each written as one line of text that reads back as the action.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mv::soak {

enum class SoakTarget { Game, Tools };

struct SoakAction {
    enum class Kind { Key, Type, Click, Pause };
    Kind kind = Kind::Key;
    std::string text;      // Key: xdotool key names ("ctrl+v"); Type: the text
    int button = 1;        // Click: the mouse button
    int count = 1;         // Click: 1, or 2 for a double click
    double x = 0, y = 0;   // Click: where, as fractions of the focused window
    int milliseconds = 0;  // Pause: how long

    // "key ctrl+v", "type Lake shore", "click 1x2 0.250 0.750", "pause 400".
    std::string Line() const;
    static std::optional<SoakAction> FromLine(std::string_view line);
    bool operator==(const SoakAction&) const = default;
};

// A small generator of its own, so that a seed draws the same numbers
// whatever the compiler and standard library.
class SoakRandom {
public:
    explicit SoakRandom(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    int Below(int n);  // 0 .. n-1
    double Fraction();  // [0, 1)

private:
    std::uint64_t state_;
};

// What brings the program to where the target's soak plays: for the game a
// new character in the first adventure, for the tools the level editor.
std::vector<SoakAction> StartActions(SoakTarget target);

class SoakActions {
public:
    SoakActions(std::uint64_t seed, SoakTarget target) : random_(seed), target_(target) {}
    SoakAction Next();

private:
    SoakRandom random_;
    SoakTarget target_;
};

// Whether a key chord is one the window manager keeps for itself (switching
// desktops, its window menu), which the soak never sends: it would take the
// keys from the program or move its windows out of reach.
bool WindowManagerChord(std::string_view keys);

}  // namespace mv::soak
