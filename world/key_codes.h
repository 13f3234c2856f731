#pragma once
// The game's key codes: the system's virtual key numbers, which the keyboard
// rules are written in, and the translation from Qt's key numbers.
namespace mv {

inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyTab = 9;
inline constexpr int kKeyReturn = 13;
inline constexpr int kKeyShift = 16;
inline constexpr int kKeyControl = 17;
inline constexpr int kKeyAlt = 18;
inline constexpr int kKeyEscape = 27;
inline constexpr int kKeySpace = 32;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyRight = 39;
inline constexpr int kKeyDown = 40;
// Letters are their capital's character code: 'A' 65 to 'Z' 90.
constexpr int LetterKey(char capital) { return static_cast<unsigned char>(capital); }

// The virtual key of a Qt key number (Qt::Key); 0 for keys the game has no
// code for. Letters, digits and Space share their numbers in both schemes.
int VirtualKeyOfQtKey(int qtKey);

}  // namespace mv
