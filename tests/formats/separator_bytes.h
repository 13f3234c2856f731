#pragma once
// The program's one-byte separators, for writing fixture texts as literals:
// "ƒ" F, "Ä" AE, "¥" YEN, "§" PAR, "Ö" OE, "Ü" UE, "£" PND, "ô" OC.
#define F "\x83"
#define AE "\xC4"
#define YEN "\xA5"
#define PAR "\xA7"
#define OE "\xD6"
#define UE "\xDC"
#define PND "\xA3"
#define OC "\xF4"
