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

}  // namespace mv::soak
