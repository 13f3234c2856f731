#include "tools/soak/key_names.h"

#include <strings.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace mv::soak {

namespace {

// The modifier words xdotool reads in any case, and the keysyms it presses for them.
constexpr std::pair<const char*, const char*> kModifierWords[] = {
    {"alt", "Alt_L"},   {"ctrl", "Control_L"}, {"control", "Control_L"},
    {"meta", "Meta_L"}, {"super", "Super_L"},  {"shift", "Shift_L"}};

// A keysym name is letters, digits and "_"; anything else ("-", a blank, a
// byte above 127) would reach xdotool as something other than a key.
bool KeysymLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The X server's own keys and the session's, by keysym ranges, and what is
// done with them.
struct BeyondTheProgram {
    std::uint32_t first, last;
    const char* does;
};
constexpr BeyondTheProgram kBeyondTheProgram[] = {
    {XK_Terminate_Server, XK_Terminate_Server, "ends the X server"},
    {XK_First_Virtual_Screen, XK_Last_Virtual_Screen, "switches the X server's screen"},
    {0x1008FE01, 0x1008FE0C, "switches the X server to another virtual terminal"},  // XF86Switch_VT_1..12
    // XF86Ungrab, XF86ClearGrab (which kills the program holding a grab),
    // XF86Next_VMode, XF86Prev_VMode, XF86LogWindowTree, XF86LogGrabInfo and
    // the rest of the block the X server keeps for its own keys.
    {0x1008FE00, 0x1008FEFF, "is one of the X server's own keys (its grabs, video modes and logs)"},
    {XK_AccessX_Enable, XK_AudibleBell_Enable, "turns one of the X server's keyboard controls on or off"},
    {XK_Pointer_Left, XK_Pointer_Drag5, "works the pointer by the X server's mouse keys, wherever it is"},
    {0x1008FF10, 0x1008FF10, "acts on the session (standby)"},       // XF86Standby
    {0x1008FF2A, 0x1008FF2A, "acts on the session (power off)"},     // XF86PowerOff
    {0x1008FF2D, 0x1008FF2D, "acts on the session (screen saver)"},  // XF86ScreenSaver
    {0x1008FF2F, 0x1008FF2F, "acts on the session (sleep)"},         // XF86Sleep
    {0x1008FF61, 0x1008FF61, "acts on the session (log off)"},       // XF86LogOff
    {0x1008FFA7, 0x1008FFA8, "acts on the session (suspend or hibernate)"},  // XF86Suspend, XF86Hibernate
};

}  // namespace

KeyChord ReadKeyName(std::string_view name) {
    KeyChord chord;
    const auto refused = [&](std::string why) {
        chord.keysyms.clear();
        chord.why = std::move(why);
        return chord;
    };
    const std::string whole = "\"" + std::string(name) + "\"";
    if (name.empty()) return refused("no key is named");
    for (std::size_t at = 0; at <= name.size();) {
        const std::size_t end = std::min(name.find('+', at), name.size());
        const std::string part(name.substr(at, end - at));
        at = end + 1;
        if (part.empty()) return refused(whole + " is no key name: a part between its \"+\" is empty");
        if (!std::all_of(part.begin(), part.end(), KeysymLetter)) return refused(whole + " is no key name");
        std::string keysymName = part;
        for (const auto& [word, keysym] : kModifierWords)
            if (strcasecmp(part.c_str(), word) == 0) keysymName = keysym;
        const KeySym keysym = XStringToKeysym(keysymName.c_str());
        if (keysym == NoSymbol) {
            const bool number = std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
            return refused("\"" + part + "\" is no key name the X server knows" +
                           (number ? " (a number would be sent as a key code)" : "") +
                           (name.find('+') != std::string_view::npos ? ", in " + whole : ""));
        }
        chord.keysyms.push_back(static_cast<std::uint32_t>(keysym));
    }
    return chord;
}

bool KeptByWindowManager(const KeyChord& chord) {
    bool ctrl = false, alt = false, super = false, shift = false;
    std::vector<std::uint32_t> keys;
    for (const std::uint32_t keysym : chord.keysyms) {
        switch (keysym) {
            case XK_Control_L:
            case XK_Control_R: ctrl = true; break;
            // Meta shares Alt's modifier, and Hyper the Super key's, on the X server's own keyboard.
            case XK_Alt_L:
            case XK_Alt_R:
            case XK_Meta_L:
            case XK_Meta_R: alt = true; break;
            case XK_Super_L:
            case XK_Super_R:
            case XK_Hyper_L:
            case XK_Hyper_R: super = true; break;
            case XK_Shift_L:
            case XK_Shift_R: shift = true; break;
            default: keys.push_back(keysym);
        }
    }
    const auto pressed = [&](std::initializer_list<std::uint32_t> any) {
        return std::any_of(keys.begin(), keys.end(),
                           [&](std::uint32_t k) { return std::find(any.begin(), any.end(), k) != any.end(); });
    };
    if (super || (ctrl && alt) || pressed({XK_Print})) return true;
    if (alt && pressed({XK_Tab, XK_ISO_Left_Tab, XK_space, XK_Escape})) return true;
    return alt && shift && pressed({XK_Left, XK_Right, XK_Up, XK_Down});
}

bool ClosesByWindowManager(const KeyChord& chord) {
    const auto holds = [&](std::initializer_list<std::uint32_t> any) {
        return std::any_of(chord.keysyms.begin(), chord.keysyms.end(),
                           [&](std::uint32_t k) { return std::find(any.begin(), any.end(), k) != any.end(); });
    };
    return chord.keysyms.size() == 2 && holds({XK_Alt_L, XK_Alt_R, XK_Meta_L, XK_Meta_R}) && holds({XK_F4});
}

std::string ActsBeyondTheProgram(const KeyChord& chord) {
    for (const std::uint32_t keysym : chord.keysyms)
        for (const BeyondTheProgram& keys : kBeyondTheProgram)
            if (keysym >= keys.first && keysym <= keys.last) {
                const char* name = XKeysymToString(keysym);
                return std::string(name != nullptr ? name : "the key") + " " + keys.does;
            }
    return {};
}

}  // namespace mv::soak
