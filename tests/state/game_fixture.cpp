/*
 * Gives each test its own program folder under the system temp directory, named by process id and
 * test name, and points the platform at it before anything reads files. SetUp clears the game,
 * texture, picture-cache, random and save-notice state, installs scripted dialogs whose complaints
 * become test failures, writes the files a map entry reads, and builds the game window last.
 * TearDown undoes these steps in reverse. The helpers turn a stored path into a real one with
 * Under and create parent folders before each write.
 */
#include "tests/state/game_fixture.h"

#include <fstream>

#include <unistd.h>

#include "formats/save_notices.h"
#include "formats/tileset_file.h"
#include "platform/graphics/bitmap_file.h"
#include "platform/graphics/picture.h"
#include "platform/system/clock.h"
#include "platform/system/program_folder.h"
#include "platform/system/random.h"
#include "platform/system/stored_path.h"
#include "state/game_state.h"
#include "state/picture_cache.h"
#include "state/popup_box.h"
#include "state/textures.h"

namespace mv::test {

namespace {

// Backslashes become slashes and leading slashes are dropped, because appending an absolute path
// with std::filesystem's operator/ would replace the folder: "\maps\a.mvm" becomes
// folder/maps/a.mvm.
std::filesystem::path Under(const std::filesystem::path& folder, const std::string& storedPath) {
    std::string relative = storedPath;
    for (char& c : relative)
        if (c == '\\') c = '/';
    while (!relative.empty() && relative.front() == '/') relative.erase(0, 1);
    return folder / relative;
}

// The smallest Standard MIDI file: one track holding only its end.
std::string TinyTune() {
    const std::string header("MThd\0\0\0\6\0\0\0\1\0\x60", 14);
    const std::string track("MTrk\0\0\0\4\0\xFF\x2F\0", 12);
    return header + track;
}

}  // namespace

void GameFixture::SetUp() {
    // The virtual clock is switched on once per process; later tests find it already active.
    if (!platform::VirtualClockActive()) platform::UseVirtualClock();
    // One folder per process: test runs of several checkouts at once must not share it.
    scratch_ = std::filesystem::temp_directory_path() /
               ("mv_state_" + std::to_string(::getpid()) + "_" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    // programFolderName_ must be set before SetUp runs for the extra folder level to appear.
    folder_ = programFolderName_.empty() ? scratch_ : scratch_ / programFolderName_;
    // Clearing before creating removes whatever an aborted earlier run with the same process id
    // and test name left behind.
    std::filesystem::remove_all(scratch_);
    std::filesystem::create_directories(folder_);
    platform::SetProgramFolderForTests(folder_);

    // Global game state is reset so nothing carries over from the previous test.
    ResetGame();
    ResetTextures();
    ClearPictureCache();
    platform::ClearRandomScript();
    ForgetSaveNotices();

    dialogs_ = std::make_unique<platform::ScriptedDialogs>();
    platform::ScriptedDialogs::SetFailureHook([](const std::string& what) { ADD_FAILURE() << what; });
    // The dialogs are registered before Main exists, so the window only ever sees scripted ones.
    platform::SetDialogs(dialogs_.get());

    TilesetFile tileset = TilesetFile::Blank("default.bmp");
    tileset.setValue(1, 0, 2);
    tileset.setValue(0, 1, 2);
    std::filesystem::create_directories(folder_ / "tilesets");
    // An ASSERT failure in SetUp ends setup early, and GoogleTest then skips the test body.
    ASSERT_TRUE(WriteTilesetFile(Under(folder_, "\\tilesets\\default.mvt"), tileset));
    WritePicture("\\tilesets\\default.bmp", 48, 48);
    WritePicture("\\images\\night1.bmp", 16, 16);
    WritePicture("\\images\\npcs\\guard.bmp");
    WriteFile("\\sfx\\town.mid", TinyTune());
    WriteFile("\\sfx\\field.mid", TinyTune());

    // The window is built only after the folder, dialogs and files it may read are in place.
    main_ = std::make_unique<Main>();
}

void GameFixture::TearDown() {
    // The popup is closed and the window destroyed before the dialogs are unregistered and freed,
    // so the platform never holds a pointer to freed dialogs.
    if (PopupBox::IsOpen()) PopupBox::Get().hide();
    main_.reset();
    platform::SetDialogs(nullptr);
    dialogs_.reset();
    ResetGame();
    ResetTextures();
    ForgetSaveNotices();
    std::filesystem::remove_all(scratch_);
}

void GameFixture::WriteMap(const std::string& storedPath, const MapFile& map) {
    const auto path = Under(folder_, storedPath);
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(WriteMapFile(path, map));
}

void GameFixture::WriteFile(const std::string& storedPath, const std::string& bytes) {
    const auto path = Under(folder_, storedPath);
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream writes and closes at the end of this statement.
    std::ofstream(path, std::ios::binary) << bytes;
}

void GameFixture::WritePicture(const std::string& storedPath, int w, int h) {
    const auto path = Under(folder_, storedPath);
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(platform::SaveBitmap(platform::NewPicture(w, h, platform::Rgb(10, 20, 30)), path));
}

std::filesystem::path GameFixture::FullPath(const std::string& storedPath) const {
    return Under(folder_, storedPath);
}

// std::filesystem::remove returns without error when the file does not exist.
void GameFixture::RemoveFile(const std::string& storedPath) { std::filesystem::remove(Under(folder_, storedPath)); }

void GameFixture::Enter(const std::string& path, bool preset, const std::string& pxpy) {
    main_->Changemap(GameValue::Text(path), GameValue::Truth(preset), GameValue::Text(pxpy));
}

MapFile GameFixture::SampleMap(int w, int h) {
    MapFile map = MapFile::NewLevel(w, h);
    // Both loops include w and h, so every cell up to (w, h) is filled; with w = 20, columns 0 to
    // 9 get "1" and columns 10 to 20 get "2".
    for (int y = 0; y <= h; ++y) {
        for (int x = 0; x <= w; ++x) {
            map.tiles[map.cellIndex(x, y)] = std::to_string(x) + "|" + std::to_string(y);
            map.passability[map.cellIndex(x, y)] = x < w / 2 ? "1" : "2";
        }
    }
    map.start = "1|2";
    map.tune = "";
    return map;
}

MapFile GameFixture::MapWithFollower(const std::string& name, int x, int y, const std::string& event,
                                     const std::string& actions) {
    MapFile map = SampleMap(20, 15);
    // The map holds one event record named event that carries actions, and the follower's events
    // field names the same event, which links the two.
    map.events = "\xDC" + event + "\xA3-2;-2\xA3\xA3" + actions;
    NPCRecord follower = Npc(name, x, y);
    follower.followsPlayer = "1";
    follower.events = event;
    map.npcs = {follower};
    return map;
}

NPCRecord GameFixture::Npc(const std::string& name, int x, int y, const std::string& picture) {
    NPCRecord r;
    r.name = name;
    r.image = picture;
    r.events = "";
    r.directPaste = "False";
    r.manipPaste = "True";
    // Every field is stored as text: the location as "x;y", so (3, 4) gives "3;4", and the flags
    // as "0" or "1".
    r.location = std::to_string(x) + ";" + std::to_string(y);
    r.spriteRow = "0";
    r.visible = "1";
    r.wanders = "0";
    r.followsPlayer = "0";
    r.warpFollow = "0";
    r.evadesPlayer = "0";
    r.animated = "0";
    r.animationColumn = "1";
    return r;
}

}  // namespace mv::test
