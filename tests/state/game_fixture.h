#pragma once
// A scratch program folder with what a map entry reads (tileset, night
// shading, NPC pictures, a tune) and a game window on the virtual clock with
// scripted dialogs. Maps are made in code with the map file writer.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "formats/map_file.h"
#include "platform/ui/scripted_dialogs.h"
#include "state/main_window.h"

namespace mv::test {

class GameFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the map under the program folder at the stored path ("\maps\a.mvm").
    void WriteMap(const std::string& storedPath, const MapFile& map);
    // Writes raw bytes under the program folder.
    void WriteFile(const std::string& storedPath, const std::string& bytes);
    // A small bitmap under the program folder.
    void WritePicture(const std::string& storedPath, int w = 144, int h = 192);
    void RemoveFile(const std::string& storedPath);
    // The full path of a stored path under the program folder, spelled as
    // written whatever the name holds (unlike ResolveStoredPath, which
    // refuses a name with ":").
    std::filesystem::path FullPath(const std::string& storedPath) const;
    // Enters a map through the game window.
    void Enter(const std::string& path, bool preset = false, const std::string& pxpy = "");

    // A map of w x h tiles whose tile cell (x, y) is x "|" y, the left half
    // walkable and the right half blocked, starting at (1, 2).
    static MapFile SampleMap(int w, int h);
    // SampleMap(20, 15) with a follower of the player on (x, y), `name`,
    // who runs the map's event `event` (`actions`) whenever it meets him.
    static MapFile MapWithFollower(const std::string& name, int x, int y, const std::string& event,
                                   const std::string& actions);
    // An NPC record standing on (x, y) drawn from `picture`.
    static NPCRecord Npc(const std::string& name, int x, int y,
                         const std::string& picture = "\\images\\npcs\\guard.bmp");

    // Set before SetUp: the program folder gets this name (in any alphabet),
    // one level below the test's scratch folder.
    std::string programFolderName_;
    std::filesystem::path scratch_;
    std::filesystem::path folder_;
    std::unique_ptr<platform::ScriptedDialogs> dialogs_;
    std::unique_ptr<Main> main_;
};

}  // namespace mv::test
