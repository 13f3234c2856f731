#include "state/shared_services.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/media/sound_effects.h"
#include "platform/system/display_mode.h"
#include "platform/system/stored_path.h"
#include "platform/ui/dialogs.h"
#include "state/game_state.h"

namespace mv {

namespace {

constexpr const char* kMorvane = "Morvane";

// The two boxes of a failure in a shared routine: the caller's sentence, then
// the system's text of what went wrong.
void ShowFailure(std::string_view sentence, std::string_view error) {
    auto& dialogs = platform::CurrentDialogs();
    dialogs.ShowMessageBox(sentence, kMorvane, platform::MessageButtons::Ok, platform::MessageIcon::None);
    dialogs.ShowMessageBox(error, "This was the error", platform::MessageButtons::Ok,
                           platform::MessageIcon::Critical);
}

std::string RunFileDialog(bool save, std::string_view title, std::string_view fileName,
                          std::string_view initialFolder, std::string_view filter, std::string_view failureText) {
    platform::FileDialogRequest request;
    request.title = std::string(title);
    request.fileName = std::string(fileName);
    request.startFolder = std::string(initialFolder);
    request.filter = std::string(filter);
    request.overwritePrompt = true;  // ask before replacing an existing file

    auto& dialogs = platform::CurrentDialogs();
    const platform::FileDialogAnswer answer =
        save ? dialogs.ShowSaveDialog(request) : dialogs.ShowOpenDialog(request);
    if (answer.failed) {
        ShowFailure(failureText, answer.error);
        return {};
    }
    if (answer.path.empty()) return {};
    const std::filesystem::path full = platform::FullPathFromText(answer.path);
    return answer.path + "^" + full.filename().string();
}

}  // namespace

int SetDisplayMode(int width, double height, int bitsPerPixel) {
    DisplayModeState& d = Game().Display;
    const platform::DisplayMode current = platform::CurrentDisplayMode();
    if (d.SavedDisplayBits == 0) {
        d.SavedDisplayWidth = current.width;
        d.SavedDisplayHeight = current.height;
        d.SavedDisplayBits = static_cast<int16_t>(current.bitsPerPixel);
    }
    if (platform::ChangeDisplayMode(width, static_cast<int>(height), bitsPerPixel, /*updateRegistry=*/false))
        return 1;
    platform::CurrentDialogs().ShowMessageBox("There was an error while attempting to change your display settings.",
                                              kMorvane, platform::MessageButtons::Ok,
                                              platform::MessageIcon::Critical);
    return 0;
}

namespace {

// Where the separating "^" of a FileDialogResult stands; npos when none.
std::size_t TitleCaret(std::string_view result) {
    for (std::size_t at = result.find('^'); at != std::string_view::npos; at = result.find('^', at + 1)) {
        const std::string_view path = result.substr(0, at), title = result.substr(at + 1);
        if (title.empty() || path.size() < title.size()) continue;
        if (path.substr(path.size() - title.size()) != title) continue;
        const std::size_t before = path.size() - title.size();
        if (before == 0 || path[before - 1] == '/' || path[before - 1] == '\\') return at;
    }
    return result.find('^');
}

}  // namespace

std::string FileDialogPath(std::string_view result) { return std::string(result.substr(0, TitleCaret(result))); }

std::string FileDialogTitle(std::string_view result) {
    const std::size_t at = TitleCaret(result);
    return at == std::string_view::npos ? std::string() : platform::FileNameText(platform::FullPathFromText(result.substr(at + 1)));
}

void EnsureDisplay800x600() {
    DisplayModeState& d = Game().Display;
    d.SavedDisplayBits = 0;
    const platform::DisplayMode current = platform::CurrentDisplayMode();
    if (current.width == 800 && current.height == 600 && current.bitsPerPixel == 16) {
        d.DisplayModeChanged = false;
        return;
    }
    // Only a switch the display took needs undoing at exit.
    d.DisplayModeChanged = SetDisplayMode(800, 600, 16) == 1;
}

void RestoreDisplayMode() {
    const DisplayModeState& d = Game().Display;
    if (d.DisplayModeChanged) SetDisplayMode(d.SavedDisplayWidth, d.SavedDisplayHeight, d.SavedDisplayBits);
}

std::string SaveFileDialog(std::string_view title, std::string_view fileName, std::string_view initialFolder,
                           std::string_view filter, std::string_view failureText) {
    return RunFileDialog(true, title, fileName, initialFolder, filter, failureText);
}

std::string OpenFileDialog(std::string_view title, std::string_view fileName, std::string_view initialFolder,
                           std::string_view filter, std::string_view failureText) {
    return RunFileDialog(false, title, fileName, initialFolder, filter, failureText);
}

namespace {

// The file a sound effect's name plays, whether or not it is there; a name
// that would leave the program folder is a file that is not there.
std::optional<std::filesystem::path> SoundEffectPath(std::string_view fileName) {
    return platform::ResolveStoredPath("\\sfx\\" + std::string(fileName));
}

}  // namespace

std::optional<std::filesystem::path> SoundEffectFile(const GameState& g, std::string_view fileName) {
    if (!g.Flags.PlaySounds) return std::nullopt;
    return SoundEffectPath(fileName);
}

std::optional<std::string> SoundEffectNameOf(std::string_view storedPath) {
    // The path below its first folder, which has to be the one the sounds
    // are played from: the two resolve to the same file only then.
    const std::size_t folder = storedPath.find_first_not_of("\\/");
    if (folder == std::string_view::npos) return std::nullopt;
    const std::size_t below = storedPath.find_first_of("\\/", folder);
    if (below == std::string_view::npos) return std::nullopt;
    std::string name(storedPath.substr(below + 1));
    std::replace(name.begin(), name.end(), '/', '\\');
    if (name.empty()) return std::nullopt;
    // A name that holds a folder "sfx" of its own would be read as ending
    // there, a folder and not the file: such a path is refused.
    for (std::size_t start = 0, end; (end = name.find('\\', start)) != std::string::npos; start = end + 1) {
        const std::string_view folderName = std::string_view(name).substr(start, end - start);
        if (std::ranges::equal(folderName, std::string_view("sfx"),
                               [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; }))
            return std::nullopt;
    }
    const std::optional<std::filesystem::path> chosen = platform::ResolveStoredPath(storedPath);
    const std::optional<std::filesystem::path> played = SoundEffectPath(name);
    if (!chosen || !played || *chosen != *played) return std::nullopt;
    return name;
}

void PlaySoundEffect(std::string_view fileName) {
    const auto file = SoundEffectFile(Game(), fileName);
    if (!file) return;
    const platform::Outcome played = platform::PlayWav(*file);
    if (!played) ShowFailure("There was an error while trying to play a sound!", played.error);
}

}  // namespace mv
