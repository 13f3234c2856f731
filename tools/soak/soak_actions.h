#pragma once
// The random input of a soak run: keys, typed texts, clicks, drags and the
// window manager's close box drawn from a seeded generator, the same
// sequence for the same seed and target on every machine, each written as
// one line of text that reads back as the action.
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mv::soak {

// The whole text as a number of type T, or nothing: no sign, nothing after
// the digits ("5abc" is none), within the type's range.
template <class T>
std::optional<T> WholeNumber(std::string_view text) {
    T value{};
    if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

enum class SoakTarget { Game, Tools };

struct SoakAction {
    enum class Kind { Key, Type, Click, Pause, Hold, Drag, Resize, CloseBox, Pixwright };
    Kind kind = Kind::Key;
    std::string text;      // Key: xdotool key names, one or more ("ctrl+v", "alt+t Up"); Type: the text;
                           // Hold: the key held
    int button = 1;        // Click, Drag: the mouse button
    int count = 1;         // Click: 1, or 2 for a double click
    double x = 0, y = 0;   // Click, Drag: where (from), as fractions of the window's own area;
                           // Resize: the new width and height, as fractions of the screen
    double x2 = 0, y2 = 0; // Drag: where to
    int milliseconds = 0;  // Pause: how long; Hold: how long the key is held

    // "key ctrl+v", "type Lake shore", "click 1x2 0.250 0.750", "pause 400",
    // "hold Left 800", "drag 1 0.100 0.200 0.800 0.900", "resize 0.500 0.400",
    // "close box", "pixwright".
    std::string Line() const;
    static std::optional<SoakAction> FromLine(std::string_view line);
    bool operator==(const SoakAction&) const = default;
};

// The bounds of what an action asks, the same for the generator's actions,
// a replay's and the command line's: a pause or a key held up to a minute,
// a typed text of up to ten thousand letters, up to sixteen keys in a row.
inline constexpr int kMostPauseMs = 60000;
inline constexpr int kMostHoldMs = 60000;
inline constexpr std::size_t kMostTypedLetters = 10000;
inline constexpr std::size_t kMostKeys = 16;

// Why the driver cannot send `action` as it stands (a place off the window,
// a mouse button it has not, a pause beyond the bound, no key or no text),
// or nothing when it can.
std::optional<std::string> WhyUnsendable(const SoakAction& action);

// A line of an actions.log ("     12    3.40s click 1x1 0.250 0.750"): a note (a blank line, a "# ..." line, the line
// a run's end writes), an action the driver can send, or neither, with why.
struct ReplayLine {
    enum class Kind { Note, Action, Refused };
    Kind kind = Kind::Note;
    SoakAction action;
    std::string why;
};
ReplayLine ReadReplayLine(std::string_view line);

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

// The keys that open the level editor's Tools menu and choose its last
// entry, Pixwright.
inline constexpr const char* kPixwrightMenuKeys = "alt+t Up Return";
// The level editor's caption, whose window the Pixwright action activates.
inline constexpr const char* kLevelEditorCaption = "Morvane Level Creator";

class SoakActions {
public:
    SoakActions(std::uint64_t seed, SoakTarget target) : random_(seed), target_(target) {}
    SoakAction Next();

private:
    std::optional<SoakAction> Special(int roll);

    SoakRandom random_;
    SoakTarget target_;
};

// Whether a key chord is one the window manager keeps for itself (switching
// desktops, its window menu), which the soak never sends: it would take the
// keys from the program or move its windows out of reach.
bool WindowManagerChord(std::string_view keys);

// The key names of an action's text ("alt+t Up Return": three).
std::vector<std::string> KeyNames(std::string_view keys);

}  // namespace mv::soak
