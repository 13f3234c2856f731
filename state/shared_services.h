#pragma once
// Small procedures every window of Morvane uses: the display mode, the
// common open and save dialogs and the sound effects. (The text and folder
// checks are in text_checks.h.)
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace mv {

struct GameState;

// --- Display mode (kept in Game().Display) ---

// Saves the current mode once (while nothing is saved yet), then asks the
// display for width x height at bitsPerPixel, for this run only (nothing is
// written to the system's settings). Answers 1 when the display took the
// mode; 0 when it refused, after telling the player so.
int SetDisplayMode(int width, double height, int bitsPerPixel);

// Switches to 800 x 600 at 16 bits unless the display already is in that
// mode; remembers to restore the old mode only when the switch was taken.
void EnsureDisplay800x600();

// Puts the saved mode back if the program changed it.
void RestoreDisplayMode();

// --- File dialogs ---

// The FileDialogResult: empty when the dialog was cancelled or failed,
// otherwise the chosen full path, "^", and its file title (the name with its
// extension). Callers split it with FileDialogPath and FileDialogTitle.
std::string SaveFileDialog(std::string_view title, std::string_view fileName, std::string_view initialFolder,
                           std::string_view filter, std::string_view failureText);
std::string OpenFileDialog(std::string_view title, std::string_view fileName, std::string_view initialFolder,
                           std::string_view filter, std::string_view failureText);

// The full path (the file system's own bytes) and the file title (record
// text) of a FileDialogResult. A file or folder
// name may hold "^" itself: the "^" that separates them is the one after
// which the title repeats the path's own file name, so the path is never
// cut short to another file.
std::string FileDialogPath(std::string_view result);
std::string FileDialogTitle(std::string_view result);

// --- Sound effects ---

// Plays "\sfx\" + fileName under the program folder without waiting, while
// "Play Sounds" is ticked. The name is taken as it stands, blanks included,
// as SoundEffectNameOf gives it. A missing or unplayable file is heard as
// nothing.
void PlaySoundEffect(std::string_view fileName);
// The file PlaySoundEffect plays: "\sfx\" + fileName under the program
// folder, whether or not it is there; nothing while "Play Sounds" is
// unticked or when the name leads out of the program folder.
std::optional<std::filesystem::path> SoundEffectFile(const GameState& g, std::string_view fileName);
// The name that makes PlaySoundEffect play the file at `storedPath` (a path
// below the program folder, "\sfx\town\bell.wav"): its path below the
// program's "\sfx" folder ("town\bell.wav", " door.wav" for "\sfx\ door.wav"),
// which a Change SFX action keeps and plays as it stands. Nothing when the file lies
// elsewhere, when "\sfx\" and that name would lead to another file (a
// folder "Sfx" beside the "sfx" the game plays from), or when the path
// below "\sfx" passes through another folder "sfx".
std::optional<std::string> SoundEffectNameOf(std::string_view storedPath);

}  // namespace mv
