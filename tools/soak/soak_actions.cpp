/*
 * Draws a soak run's actions from a seeded splitmix64 generator, writes each one as a log line,
 * and reads such lines back. Next first draws a roll out of a thousand for a rare action
 * (Special), then a roll out of a hundred for keys, typed words or clicks. The shares differ
 * between the game and the tools. Every draw is made in a fixed order, so one seed always gives
 * one sequence. ReadReplayLine strips an actions.log line's count and time, then hands the rest to
 * FromLine and then to WhyUnsendable. A replayed action therefore meets the same bounds as a
 * generated one.
 */
#include "tools/soak/soak_actions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>

#include "tools/soak/key_names.h"

namespace mv::soak {

namespace {

// Keys sent alone, each with an equal chance.
constexpr std::array kPlainKeys = {
    "Return", "Escape", "Tab",  "shift+Tab", "BackSpace", "Delete", "space", "Up",   "Down", "Left", "Right",
    "Home",   "End",    "Prior", "Next",     "Menu",      "F1",     "F2",    "F5",   "F10",  "shift+Insert",
    "ctrl+v", "ctrl+c", "ctrl+x", "ctrl+z",  "ctrl+a",    "ctrl+s", "ctrl+Home", "ctrl+End", "alt+F4"};
constexpr std::array kArrows = {"Up", "Down", "Left", "Right"};
// Short words typed one to three at a time: plain words, numbers, path and pattern signs, letters
// beyond ASCII, and a run of blanks.
constexpr std::array kWords = {"Lake",  "shore", "Orc",   "Warrior", "gold", "100",  "-5",  "abc", "1e9",
                               "maps",  "\\",    ":",     "/",       "^",    "|",    "*",   "\"",  "%",
                               "#(Player Name)", "Ünter", "\xc3\xa9t\xc3\xa9", "\xce\xa9", "  ", "0", "All"};
// The 36 letters and digits that Letter's Below(36) picks from.
constexpr const char* kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::array kHeldKeys = {"Up",        "Down",   "Left", "Right", "space", "Return",
                                  "BackSpace", "Delete", "Tab",  "a",     "x",     "1"};
// The letters of a long text: all on the keyboard, so that thousands type
// without the keyboard being remapped for each one.
constexpr std::string_view kLongTextLetters =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,-;:!?()/'";

std::string Letter(SoakRandom& r) { return std::string(1, kLetters[r.Below(36)]); }

// A fraction rounded to the three decimals a log line keeps.
double Rounded(double fraction) { return static_cast<int>(fraction * 1000) / 1000.0; }

// sscanf of the whole text: every field read and nothing after them.
template <class... T>
bool ScanWhole(std::string_view text, const char* format, T*... fields) {
    // Copied so that the text ends in a NUL, as sscanf needs.
    const std::string whole(text);
    int used = -1;
    // %n stores how many characters were used and adds nothing to sscanf's count. So read must
    // equal the number of fields, and used must equal the whole length. With "%dx%d %lf %lf", "1x1
    // 0.25 0.75" passes, while "1x1 0.25 0.75 x" fails with used 13 of 15.
    const std::string withEnd = std::string(format) + "%n";
    const int read = std::sscanf(whole.c_str(), withEnd.c_str(), fields..., &used);
    return read == static_cast<int>(sizeof...(T)) && used == static_cast<int>(whole.size());
}

bool IsFraction(double f) { return f >= 0 && f <= 1; }  // false for NaN too

// %g keeps a reason's number short: 1.5 is written "1.5", not "1.500000".
std::string Number(double f) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", f);
    return buffer;
}

// The letters (code points) of a UTF-8 text, as xdotool types them; none
// when the text is not UTF-8 (a stray byte, a letter cut short, one spelled
// longer than it needs, a surrogate or beyond Unicode), `bad` then being
// the first wrong byte.
std::optional<std::size_t> Utf8Letters(std::string_view text, std::size_t& bad) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    std::size_t letters = 0;
    for (std::size_t i = 0; i < text.size(); ++letters) {
        const unsigned char lead = byte(i);
        std::size_t length = 0;
        // The lead byte gives the letter's length; bytes 0x80 to 0xC1 and 0xF5 upward lead
        // nothing, so length stays 0.
        if (lead < 0x80) length = 1;
        else if (lead >= 0xC2 && lead <= 0xDF) length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
        else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
        // The second byte's range that keeps a letter at its shortest, off
        // the surrogates and within Unicode.
        const unsigned char low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
        // bad points at the lead byte until a later byte proves wrong, so a byte that cannot lead
        // is reported by itself.
        bad = i;
        if (length == 0) return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            bad = i + k;
            // A letter cut off by the end of the text.
            if (i + k >= text.size()) return std::nullopt;
            // Only the second byte uses the narrowed range; later bytes need only the 10xxxxxx
            // form. E0 80 80 fails at its second byte, which is under A0.
            if (k == 1 ? byte(i + k) < low || byte(i + k) > high : (byte(i + k) & 0xC0) != 0x80) return std::nullopt;
        }
        i += length;
    }
    return letters;
}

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

// An n of 1 or less gives 0 without drawing, so such a call leaves the sequence where it was.
int SoakRandom::Below(int n) { return n <= 1 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

// The top 53 bits of a draw, divided by 2 to the 53rd, so the result runs from 0 up to just under
// 1.
double SoakRandom::Fraction() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

// Places are written to three decimals, all that Rounded leaves, so a generated action's line
// reads back equal to it.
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

// Each form is known by its first word and one space. The rest must be exactly that form's fields,
// so "pause 40x" and "click 1x1 0.5" both give nothing.
std::optional<SoakAction> SoakAction::FromLine(std::string_view line) {
    SoakAction a;
    const auto rest = [&](std::string_view word) {
        return line.starts_with(word) ? std::optional(line.substr(word.size())) : std::nullopt;
    };
    if (auto keys = rest("key ")) {
        a.kind = Kind::Key;
        // Key and type texts are taken as they stand, even when empty; WhyUnsendable refuses
        // those.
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
        const std::optional<int> number = WholeNumber<int>(*ms);
        if (!number) return std::nullopt;
        a.milliseconds = *number;
        return a;
    }
    if (auto click = rest("click ")) {
        a.kind = Kind::Click;
        if (!ScanWhole(*click, "%dx%d %lf %lf", &a.button, &a.count, &a.x, &a.y)) return std::nullopt;
        return a;
    }
    if (auto hold = rest("hold ")) {
        a.kind = Kind::Hold;
        // The duration is the last word, so the key text before it keeps its spaces: "hold a b
        // 800" gives "a b", which WhyUnsendable refuses as more than one key. A space at position
        // 0 leaves no key at all.
        const std::size_t space = hold->rfind(' ');
        if (space == std::string_view::npos || space == 0) return std::nullopt;
        a.text = hold->substr(0, space);
        const std::optional<int> number = WholeNumber<int>(hold->substr(space + 1));
        if (!number) return std::nullopt;
        a.milliseconds = *number;
        return a;
    }
    if (auto drag = rest("drag ")) {
        a.kind = Kind::Drag;
        if (!ScanWhole(*drag, "%d %lf %lf %lf %lf", &a.button, &a.x, &a.y, &a.x2, &a.y2)) return std::nullopt;
        return a;
    }
    if (auto size = rest("resize ")) {
        a.kind = Kind::Resize;
        if (!ScanWhole(*size, "%lf %lf", &a.x, &a.y)) return std::nullopt;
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

std::optional<std::string> WhyUnsendable(const SoakAction& a) {
    using Kind = SoakAction::Kind;
    const auto keys = [](std::string_view text) -> std::optional<std::string> {
        const std::vector<std::string> names = KeyNames(text);
        if (names.empty()) return "no key is named";
        if (names.size() > kMostKeys) return "more than " + std::to_string(kMostKeys) + " keys in a row";
        for (const std::string& name : names) {
            const KeyChord chord = ReadKeyName(name);
            // Every name must read as a chord, must not be kept by the window manager, and must
            // act only within the program; the first name that fails gives the reason.
            if (!chord.read()) return chord.why;
            if (KeptByWindowManager(chord)) return name + " is kept by the window manager";
            if (const std::string acts = ActsBeyondTheProgram(chord); !acts.empty())
                return name + " is no key of the program's: " + acts;
        }
        return std::nullopt;
    };
    const auto button = [](int b) -> std::optional<std::string> {
        if (b >= 1 && b <= 3) return std::nullopt;
        return "the mouse button " + std::to_string(b) + " is not 1, 2 or 3";
    };
    const auto places = [](std::initializer_list<double> fractions) -> std::optional<std::string> {
        for (double f : fractions)
            if (!IsFraction(f)) return "the place " + Number(f) + " is not a fraction of the window from 0 to 1";
        return std::nullopt;
    };
    // Durations run from 1 to the kind's bound; zero and negative values are refused.
    const auto milliseconds = [](int ms, int most, const char* what) -> std::optional<std::string> {
        if (ms >= 1 && ms <= most) return std::nullopt;
        return std::string(what) + " of " + std::to_string(ms) + " ms is not from 1 to " + std::to_string(most) + " ms";
    };
    switch (a.kind) {
        case Kind::Key: return keys(a.text);
        case Kind::Type: {
            if (a.text.empty()) return "no text is typed";
            std::size_t bad = 0;
            const std::optional<std::size_t> letters = Utf8Letters(a.text, bad);
            // bad counts from 0 and the reason counts from 1, so a bad first byte is reported as
            // "its byte 1".
            if (!letters) return "the text is not UTF-8 (its byte " + std::to_string(bad + 1) + ")";
            // The bound counts letters (code points), not bytes.
            if (*letters > kMostTypedLetters)
                return "a text of " + std::to_string(*letters) + " letters is longer than " +
                       std::to_string(kMostTypedLetters);
            return std::nullopt;
        }
        case Kind::Click:
            if (auto why = button(a.button)) return why;
            if (a.count != 1 && a.count != 2) return "a click of " + std::to_string(a.count) + " presses is not 1 or 2";
            return places({a.x, a.y});
        case Kind::Pause: return milliseconds(a.milliseconds, kMostPauseMs, "a pause");
        case Kind::Hold:
            // Checked before keys, so "a b" is refused as two keys held rather than for another
            // reason.
            if (KeyNames(a.text).size() != 1) return "a hold names one key, not \"" + a.text + "\"";
            if (auto why = keys(a.text)) return why;
            return milliseconds(a.milliseconds, kMostHoldMs, "a hold");
        case Kind::Drag:
            if (auto why = button(a.button)) return why;
            return places({a.x, a.y, a.x2, a.y2});
        case Kind::Resize:
            // A size must be above 0, unlike a place: a width of 0 is refused while a click at 0
            // is not. Written as a negation so that NaN is refused too.
            if (!(a.x > 0 && a.x <= 1 && a.y > 0 && a.y <= 1))
                return "the size " + Number(a.x) + " x " + Number(a.y) + " is not a fraction of the screen above 0 and up to 1";
            return std::nullopt;
        case Kind::CloseBox:
        case Kind::Pixwright: return std::nullopt;
    }
    // Reached only by a kind outside the enum's named values.
    return "an unknown action";
}

ReplayLine ReadReplayLine(std::string_view line) {
    ReplayLine read;
    if (const std::size_t nul = line.find('\0'); nul != std::string_view::npos) {
        // xdotool would be handed the line's text only up to it.
        read.kind = ReplayLine::Kind::Refused;
        read.why = "it holds a NUL byte (byte " + std::to_string(nul + 1) + " of the line)";
        return read;
    }
    // A CRLF line's carriage return is dropped so that its last field still reads.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t first = line.find_first_not_of(" \t");
    // Blank lines and "#" lines are notes, the kind a ReplayLine starts as.
    if (first == std::string_view::npos || line[first] == '#') return read;
    // "  sent  time.s  action": the count, the time, then the action after one space.
    std::string_view rest = line.substr(first);
    // Takes one blank-free word and skips every blank after it, so the action starts at its first
    // non-blank character.
    const auto word = [&rest]() {
        const std::size_t end = std::min(rest.find_first_of(" \t"), rest.size());
        const std::string_view w = rest.substr(0, end);
        rest = rest.substr(end);
        const std::size_t next = rest.find_first_not_of(" \t");
        rest = next == std::string_view::npos ? std::string_view() : rest.substr(next);
        return w;
    };
    // For "     12    3.40s click 1x1 0.250 0.750" the count is "12", the time is "3.40s" (3.4
    // seconds), and rest is "click 1x1 0.250 0.750".
    const std::string_view count = word(), time = word();
    double seconds = 0;
    // Needs an all-digit count and a time ending in s whose text before the s reads wholly as a
    // number. "3.40s" passes; "s" and "3.4x" do not.
    const bool stamped = !count.empty() && count.find_first_not_of("0123456789") == std::string_view::npos &&
                         time.size() > 1 && time.back() == 's' &&
                         ScanWhole(time.substr(0, time.size() - 1), "%lf", &seconds);
    // The line stays Refused from here on until the action passes every check.
    read.kind = ReplayLine::Kind::Refused;
    if (!stamped) {
        read.why = "it is no line of an actions.log (the count, the time, then the action)";
        return read;
    }
    // The run's notes and the line its end writes.
    if (rest.starts_with('#') || rest.starts_with("CRASH: ") || rest.starts_with("HANG: ") || rest.starts_with("FAILED: ")) {
        read.kind = ReplayLine::Kind::Note;
        return read;
    }
    const std::optional<SoakAction> a = SoakAction::FromLine(rest);
    if (!a) {
        // Only the first 80 characters are quoted, which keeps the reason short when a long line
        // is unknown.
        read.why = "\"" + std::string(rest.substr(0, 80)) + "\" is no action the driver knows";
        return read;
    }
    // A known action beyond the bounds is refused like an unknown one, so a replay sends only what
    // a run could send.
    if (std::optional<std::string> why = WhyUnsendable(*a)) {
        read.why = *why;
        return read;
    }
    read.kind = ReplayLine::Kind::Action;
    read.action = *a;
    return read;
}

std::vector<SoakAction> StartActions(SoakTarget target) {
    SoakAction wait;
    wait.kind = SoakAction::Kind::Pause;
    wait.milliseconds = 3000;
    // The tools get one key and a 3-second wait; the game gets three keys, each followed by a
    // wait.
    if (target == SoakTarget::Tools) return {Key("c"), wait};
    // New game, the first adventure played, its character made.
    return {Key("n"), wait, Key("Return"), wait, Key("Return"), wait};
}

// roll runs from 0 to 999, and each kind owns the span from the previous threshold up to its own.
// Game: close box 0-3, drag 4-13, resize 14-17, hold 18-42, nothing from 43. Tools: Pixwright 0-4,
// close box 5-16, drag 17-46, resize 47-54, hold 55-66, long text 67-72, nothing from 73. Numbers
// are drawn only for the kind chosen.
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
        // Button 3 one time in five, otherwise button 1.
        a.button = r.Below(5) == 0 ? 3 : 1;
        a.x = Rounded(r.Fraction()), a.y = Rounded(r.Fraction());
        a.x2 = Rounded(r.Fraction()), a.y2 = Rounded(r.Fraction());
    } else if (roll < resize) {
        a.kind = SoakAction::Kind::Resize;
        // Width and height run from 0.2 to just under 1, which keeps a resize above
        // WhyUnsendable's zero.
        a.x = Rounded(0.2 + 0.8 * r.Fraction()), a.y = Rounded(0.2 + 0.8 * r.Fraction());
    } else if (roll < hold) {
        a.kind = SoakAction::Kind::Hold;
        a.text = game ? kArrows[r.Below(4)] : kHeldKeys[r.Below(static_cast<int>(kHeldKeys.size()))];
        // From 300 to 1999 ms, within kMostHoldMs.
        a.milliseconds = 300 + r.Below(1700);
    } else if (roll < longText) {
        a.kind = SoakAction::Kind::Type;
        // From 1000 to 5000 letters, under kMostTypedLetters; one number is drawn for each letter.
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
    // The roll out of a thousand is drawn on every call, even when no special action comes of it,
    // so a seed's later draws stay in step.
    if (std::optional<SoakAction> special = Special(r.Below(1000))) return *special;
    // Game: arrows 0-34, letters 35-59, other keys 60-74, menus 75-79, typed words 80-84, clicks
    // 85-99. Tools: arrows 0-4, letters 5-19, keys 20-34, menus 35-39, typed words 40-59, clicks
    // 60-99.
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
    // Below(8) is drawn before the letter, and it picks a shifted letter one time in eight.
    if (roll < letters) return Key(r.Below(8) == 0 ? "shift+" + Letter(r) : Letter(r));
    if (roll < keys) return Key(kPlainKeys[r.Below(static_cast<int>(kPlainKeys.size()))]);
    if (roll < menus) return Key("alt+" + Letter(r));
    if (roll < typed) {
        SoakAction a;
        a.kind = SoakAction::Kind::Type;
        const int words = 1 + r.Below(3);
        // One to three words, joined by single spaces.
        for (int i = 0; i < words; ++i) a.text += (i ? " " : "") + std::string(kWords[r.Below(static_cast<int>(kWords.size()))]);
        return a;
    }
    SoakAction a;
    a.kind = SoakAction::Kind::Click;
    const int button = r.Below(10);
    // With Below(10), values 0-6 give button 1, 7-8 give button 3, and 9 gives button 2.
    a.button = button < 7 ? 1 : button < 9 ? 3 : 2;
    // A double click one time in six.
    a.count = r.Below(6) == 0 ? 2 : 1;
    a.x = Rounded(r.Fraction());
    a.y = Rounded(r.Fraction());
    return a;
}

std::vector<std::string> KeyNames(std::string_view keys) {
    std::vector<std::string> names;
    std::size_t at = 0;
    while (at < keys.size()) {
        // Splits at each space. A run of spaces gives no empty names, and a tab stays part of a
        // name.
        const std::size_t end = std::min(keys.find(' ', at), keys.size());
        if (end > at) names.emplace_back(keys.substr(at, end - at));
        at = end + 1;
    }
    return names;
}

// True as soon as any name in the text is kept by the window manager; a text with no names gives
// false.
bool WindowManagerChord(std::string_view keys) {
    for (const std::string& name : KeyNames(keys))
        if (KeptByWindowManager(ReadKeyName(name))) return true;
    return false;
}

}  // namespace mv::soak
