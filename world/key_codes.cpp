/*
 * Maps Qt key numbers onto the game's virtual key codes. Named keys are listed one by one. Space,
 * digits and capital letters pass through unchanged, because Qt numbers them by their character
 * codes, as the virtual keys do. Any other key gives 0.
 */
#include "world/key_codes.h"

#include <Qt>

namespace mv {

int VirtualKeyOfQtKey(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Backspace: return kKeyBackspace;
        case Qt::Key_Tab: return kKeyTab;
        // The main Return key and the keypad Enter key both give Return.
        case Qt::Key_Return:
        case Qt::Key_Enter: return kKeyReturn;
        case Qt::Key_Shift: return kKeyShift;
        case Qt::Key_Control: return kKeyControl;
        case Qt::Key_Alt: return kKeyAlt;
        case Qt::Key_Escape: return kKeyEscape;
        case Qt::Key_Left: return kKeyLeft;
        case Qt::Key_Up: return kKeyUp;
        case Qt::Key_Right: return kKeyRight;
        case Qt::Key_Down: return kKeyDown;
        default: break;
    }
    if (qtKey == Qt::Key_Space) return kKeySpace;
    // Qt::Key_0 to Key_9 are 48 to 57, the same as the virtual digit keys.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return qtKey;
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;
    return 0;
}

}  // namespace mv
