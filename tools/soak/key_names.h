#pragma once
// The key names of the soak's actions, read as xdotool reads them when it
// sends them. A name is one key or a chord of keys joined by "+"
// ("ctrl+alt+t"): "alt", "ctrl", "control", "meta", "super" and "shift", in
// any case, name the left one of that modifier; every other part is looked
// up in the X library's keysym table, letter case counting ("Return", "a",
// "F4", "0xff0d", "U00E9"). xdotool passes over a part it cannot look up
// without failing (and takes a bare number for a key code), so a name is
// taken only when every part of it is a keysym.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mv::soak {

struct KeyChord {
    std::vector<std::uint32_t> keysyms;  // as pressed, first to last
    std::string why;                     // why the name is no key; empty when it is one
    bool read() const { return why.empty(); }
};
KeyChord ReadKeyName(std::string_view name);

// Whether the window manager keeps the chord for itself under its stock
// configuration, in whatever spelling or order its keys are named: any with
// the Super key, Ctrl with Alt (desktops), Alt with Tab, Space or Escape
// (window switching, the window menu, lowering), Alt with Shift and an arrow
// (a window sent to another desktop), and Print. Alt+F4 is the soak's own
// close and is not kept from it.
bool KeptByWindowManager(const KeyChord& chord);

// Whether the chord is Alt+F4 alone, in any spelling or order: the window
// manager's close of the active window.
bool ClosesByWindowManager(const KeyChord& chord);

// What the X server or the session does with a key of the chord whatever
// window has the focus ("Terminate_Server ends the X server"): the X server
// acts on its own keys (ending itself, switching its screen or virtual
// terminal, its grab, video mode and debug keys, its mouse keys and the keys
// that turn its keyboard controls on or off) once xdotool binds them to a
// key, and a desktop on its power, sleep, log-off and screen saver keys.
// Empty when no key of the chord is one of them.
std::string ActsBeyondTheProgram(const KeyChord& chord);

}  // namespace mv::soak
