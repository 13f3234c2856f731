#include "tools/soak/soak_actions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

namespace mv::soak {

namespace {

constexpr std::array kPlainKeys = {
    "Return", "Escape", "Tab",  "shift+Tab", "BackSpace", "Delete", "space", "Up",   "Down", "Left", "Right",
    "Home",   "End",    "Prior", "Next",     "Menu",      "F1",     "F2",    "F5",   "F10",  "shift+Insert",
    "ctrl+v", "ctrl+c", "ctrl+x", "ctrl+z",  "ctrl+a",    "ctrl+s", "ctrl+Home", "ctrl+End", "alt+F4"};
constexpr std::array kArrows = {"Up", "Down", "Left", "Right"};
constexpr std::array kWords = {"Lake",  "shore", "Orc",   "Warrior", "gold", "100",  "-5",  "abc", "1e9",
                               "maps",  "\\",    ":",     "/",       "^",    "|",    "*",   "\"",  "%",
                               "#(Player Name)", "Ünter", "\xc3\xa9t\xc3\xa9", "\xce\xa9", "  ", "0", "All"};
constexpr const char* kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::array kHeldKeys = {"Up",        "Down",   "Left", "Right", "space", "Return",
                                  "BackSpace", "Delete", "Tab",  "a",     "x",     "1"};
// The letters of a long text: all on the keyboard, so that thousands type
// without the keyboard being remapped for each one.
constexpr std::string_view kLongTextLetters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,-;:!?()/'";

std::string Letter(SoakRandom& r) { return std::string(1, kLetters[r.Below(36)]); }

bool ChordKeptByWindowManager(std::string_view keys) {
    const bool ctrl = keys.find("ctrl+") != std::string_view::npos;
    const bool alt = keys.find("alt+") != std::string_view::npos;
    return (ctrl && alt) || keys.find("super+") != std::string_view::npos || keys == "alt+space" ||
           keys == "alt+Escape" || keys == "alt+Tab";
}

// A fraction rounded to the three decimals a log line keeps.
double Rounded(double fraction) { return static_cast<int>(fraction * 1000) / 1000.0; }

SoakAction Key(std::string keys) {
    SoakAction a;
    a.kind = SoakAction::Kind::Key;
    a.text = std::move(keys);
    return a;
}

}  // namespace

std::uint64_t SoakRandom::Next() {
    // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int SoakRandom::Below(int n) { return n <= 1 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

double SoakRandom::Fraction() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

std::string SoakAction::Line() const {
    char buffer[64];
    switch (kind) {
        case Kind::Key: return "key " + text;
        case Kind::Type: return "type " + text;
        case Kind::Click:
            std::snprintf(buffer, sizeof buffer, "click %dx%d %.3f %.3f", button, count, x, y);
            return buffer;
        case Kind::Pause: return "pause " + std::to_string(milliseconds);
        case Kind::Hold: return "hold " + text + " " + std::to_string(milliseconds);
        case Kind::Drag:
            std::snprintf(buffer, sizeof buffer, "drag %d %.3f %.3f %.3f %.3f", button, x, y, x2, y2);
            return buffer;
        case Kind::Resize:
            std::snprintf(buffer, sizeof buffer, "resize %.3f %.3f", x, y);
            return buffer;
        case Kind::CloseBox: return "close box";
        case Kind::Pixwright: return "pixwright";
    }
    return {};
}

std::optional<SoakAction> SoakAction::FromLogLine(std::string_view line) {
    // "  sent  time.s  action": two words, then the action after one space.
    const auto word = [&line]() {
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string_view::npos) return false;
        const std::size_t end = line.find_first_of(" \t", start);
        line = end == std::string_view::npos ? std::string_view() : line.substr(end);
        return true;
    };
    if (!word() || !word()) return std::nullopt;
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) return std::nullopt;
    return FromLine(line.substr(start));
}

std::optional<SoakAction> SoakAction::FromLine(std::string_view line) {
    SoakAction a;
    const auto rest = [&](std::string_view word) {
        return line.starts_with(word) ? std::optional(line.substr(word.size())) : std::nullopt;
    };
    if (auto keys = rest("key ")) {
        a.kind = Kind::Key;
        a.text = *keys;
        return a;
    }
    if (auto text = rest("type ")) {
        a.kind = Kind::Type;
        a.text = *text;
        return a;
    }
    if (auto ms = rest("pause ")) {
        a.kind = Kind::Pause;
        if (std::from_chars(ms->data(), ms->data() + ms->size(), a.milliseconds).ec != std::errc()) return std::nullopt;
        return a;
    }
    if (auto click = rest("click ")) {
        a.kind = Kind::Click;
        const std::string text(*click);
        if (std::sscanf(text.c_str(), "%dx%d %lf %lf", &a.button, &a.count, &a.x, &a.y) != 4) return std::nullopt;
        return a;
    }
    if (auto hold = rest("hold ")) {
        a.kind = Kind::Hold;
        const std::size_t space = hold->rfind(' ');
        if (space == std::string_view::npos || space == 0) return std::nullopt;
        a.text = hold->substr(0, space);
        const std::string_view ms = hold->substr(space + 1);
        if (std::from_chars(ms.data(), ms.data() + ms.size(), a.milliseconds).ec != std::errc()) return std::nullopt;
        return a;
    }
    if (auto drag = rest("drag ")) {
        a.kind = Kind::Drag;
        const std::string text(*drag);
        if (std::sscanf(text.c_str(), "%d %lf %lf %lf %lf", &a.button, &a.x, &a.y, &a.x2, &a.y2) != 5)
            return std::nullopt;
        return a;
    }
    if (auto size = rest("resize ")) {
        a.kind = Kind::Resize;
        const std::string text(*size);
        if (std::sscanf(text.c_str(), "%lf %lf", &a.x, &a.y) != 2) return std::nullopt;
        return a;
    }
    if (line == "close box") {
        a.kind = Kind::CloseBox;
        return a;
    }
    if (line == "pixwright") {
        a.kind = Kind::Pixwright;
        return a;
    }
    return std::nullopt;
}

std::vector<SoakAction> StartActions(SoakTarget target) {
    SoakAction wait;
    wait.kind = SoakAction::Kind::Pause;
    wait.milliseconds = 3000;
    if (target == SoakTarget::Tools) return {Key("c"), wait};
    // New game, the first adventure played, its character made.
    return {Key("n"), wait, Key("Return"), wait, Key("Return"), wait};
}

std::optional<SoakAction> SoakActions::Special(int roll) {
    SoakRandom& r = random_;
    const bool game = target_ == SoakTarget::Game;
    // Per thousand actions: the tools start Pixwright from the editor's
    // menu and take long texts; both close windows by the window manager's
    // close box, drag, resize windows and hold keys.
    const int pixwright = game ? 0 : 5;
    const int closeBox = pixwright + (game ? 4 : 12);
    const int drag = closeBox + (game ? 10 : 30);
    const int resize = drag + (game ? 4 : 8);
    const int hold = resize + (game ? 25 : 12);
    const int longText = hold + (game ? 0 : 6);
    SoakAction a;
    if (roll < pixwright) {
        a.kind = SoakAction::Kind::Pixwright;
    } else if (roll < closeBox) {
        a.kind = SoakAction::Kind::CloseBox;
    } else if (roll < drag) {
        a.kind = SoakAction::Kind::Drag;
        a.button = r.Below(5) == 0 ? 3 : 1;
        a.x = Rounded(r.Fraction()), a.y = Rounded(r.Fraction());
        a.x2 = Rounded(r.Fraction()), a.y2 = Rounded(r.Fraction());
    } else if (roll < resize) {
        a.kind = SoakAction::Kind::Resize;
        a.x = Rounded(0.2 + 0.8 * r.Fraction()), a.y = Rounded(0.2 + 0.8 * r.Fraction());
    } else if (roll < hold) {
        a.kind = SoakAction::Kind::Hold;
        a.text = game ? kArrows[r.Below(4)] : kHeldKeys[r.Below(static_cast<int>(kHeldKeys.size()))];
        a.milliseconds = 300 + r.Below(1700);
    } else if (roll < longText) {
        a.kind = SoakAction::Kind::Type;
        const int length = 1000 + r.Below(4001);
        for (int i = 0; i < length; ++i)
            a.text += kLongTextLetters[static_cast<std::size_t>(r.Below(static_cast<int>(kLongTextLetters.size())))];
    } else {
        return std::nullopt;
    }
    return a;
}

SoakAction SoakActions::Next() {
    SoakRandom& r = random_;
    if (std::optional<SoakAction> special = Special(r.Below(1000))) return *special;
    const int roll = r.Below(100);
    const bool game = target_ == SoakTarget::Game;
    // The game is walked and commanded with keys; the tools are clicked and
    // typed into.
    const int arrows = game ? 35 : 5;
    const int letters = arrows + (game ? 25 : 15);
    const int keys = letters + 15;
    const int menus = keys + 5;
    const int typed = menus + (game ? 5 : 20);
    if (roll < arrows) return Key(kArrows[r.Below(4)]);
    if (roll < letters) return Key(r.Below(8) == 0 ? "shift+" + Letter(r) : Letter(r));
    if (roll < keys) return Key(kPlainKeys[r.Below(static_cast<int>(kPlainKeys.size()))]);
    if (roll < menus) return Key("alt+" + Letter(r));
    if (roll < typed) {
        SoakAction a;
        a.kind = SoakAction::Kind::Type;
        const int words = 1 + r.Below(3);
        for (int i = 0; i < words; ++i) a.text += (i ? " " : "") + std::string(kWords[r.Below(static_cast<int>(kWords.size()))]);
        return a;
    }
    SoakAction a;
    a.kind = SoakAction::Kind::Click;
    const int button = r.Below(10);
    a.button = button < 7 ? 1 : button < 9 ? 3 : 2;
    a.count = r.Below(6) == 0 ? 2 : 1;
    a.x = Rounded(r.Fraction());
    a.y = Rounded(r.Fraction());
    return a;
}

std::vector<std::string> KeyNames(std::string_view keys) {
    std::vector<std::string> names;
    std::size_t at = 0;
    while (at < keys.size()) {
        const std::size_t end = std::min(keys.find(' ', at), keys.size());
        if (end > at) names.emplace_back(keys.substr(at, end - at));
        at = end + 1;
    }
    return names;
}

bool WindowManagerChord(std::string_view keys) {
    for (const std::string& name : KeyNames(keys))
        if (ChordKeptByWindowManager(name)) return true;
    return false;
}

}  // namespace mv::soak
