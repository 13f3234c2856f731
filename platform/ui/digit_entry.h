#pragma once
// Boxes that take a number of a few digits, such as the points placed on a
// stat when a level is gained.
class QLineEdit;

namespace mv::platform {

// Makes `box` take digits only: a letter or a space typed into it (a key
// meant for the window behind, pressed as the box opened) is refused, and a
// digit typed into a full box replaces what it holds, so "3" over "0" gives
// "3", not a refusal that leaves the box looking unchanged.
void TakesDigitsOnly(QLineEdit* box);

}  // namespace mv::platform
