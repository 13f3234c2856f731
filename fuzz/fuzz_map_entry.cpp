// Any bytes as a map file, entered through the game window's own map entry
// (offscreen, on the virtual clock, with scripted dialogs that answer every
// question as cancelled), then drawn and walked on. A damaged map must give
// a notice, never a crash, a hang or memory gone astray.
#include <QApplication>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "formats/record_line.h"
#include "formats/tileset_file.h"
#include "fuzz/fuzz_check.h"
#include "platform/graphics/bitmap_file.h"
#include "platform/graphics/picture.h"
#include "platform/system/clock.h"
#include "platform/system/program_folder.h"
#include "platform/system/random.h"
#include "platform/ui/scripted_dialogs.h"
#include "state/game_state.h"
#include "state/main_window.h"
#include "state/picture_cache.h"
#include "state/popup_box.h"
#include "state/textures.h"

namespace fs = std::filesystem;
using namespace mv;

namespace {

fs::path folder;
std::unique_ptr<platform::ScriptedDialogs> dialogs;
Main* window = nullptr;

void Picture(const std::string& relative, int w, int h) {
    fs::create_directories((folder / relative).parent_path());
    if (!platform::SaveBitmap(platform::NewPicture(w, h, platform::Rgb(10, 20, 30)), folder / relative)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    new QApplication(*argc, *argv);  // kept to the end: the window outlives the fuzzing
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});  // offscreen chatter
    platform::UseVirtualClock();

    folder = fs::temp_directory_path() / ("mv-fuzz-map-entry-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "maps");
    fs::create_directories(folder / "tilesets");
    platform::SetProgramFolderForTests(folder);
    TilesetFile tileset = TilesetFile::Blank("default.bmp");
    tileset.setValue(1, 0, 2);
    if (!WriteTilesetFile(folder / "tilesets" / "default.mvt", tileset)) std::abort();
    Picture("tilesets/default.bmp", 48, 48);
    Picture("images/night1.bmp", 16, 16);
    Picture("images/npcs/guard.bmp", 144, 192);

    dialogs = std::make_unique<platform::ScriptedDialogs>();
    platform::ScriptedDialogs::SetFailureHook([](const std::string&) {});
    platform::SetDialogs(dialogs.get());
    ResetGame();
    ResetTextures();
    window = new Main();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Require(WriteFileBytes(folder / "maps" / "fuzz.mvm", bytes));
    if (PopupBox::IsOpen()) PopupBox::Get().hide();
    dialogs->DropPendingAnswers();
    ResetGame();
    ResetTextures();
    ClearPictureCache();
    platform::ScriptRandom(std::vector<double>(64, 0.5));
    Game().Flags.GameRunning = true;

    window->Changemap(GameValue::Text("\\maps\\fuzz.mvm"), GameValue::Truth(false), GameValue::Text(""));
    window->UpdateLevel(0, 0);
    for (int key : {39, 40}) window->Form_KeyDown(key, 0);  // a step right, a step down
    platform::AdvanceVirtualClock(200);
    return 0;
}
