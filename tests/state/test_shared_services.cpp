#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/system/display_mode.h"
#include "platform/system/program_folder.h"
#include "platform/system/stored_path.h"
#include "platform/ui/scripted_dialogs.h"
#include "state/game_state.h"
#include "state/shared_services.h"

namespace mv {
namespace {

using platform::DialogKind;
using platform::DisplayMode;

class SharedServicesTest : public testing::Test {
protected:
    void SetUp() override {
        ResetGame();
        platform::ScriptedDialogs::SetFailureHook([](const std::string& what) { ADD_FAILURE() << what; });
        platform::SetDialogs(&dialogs_);
    }
    void TearDown() override {
        platform::SetDialogs(nullptr);
        ResetGame();
    }
    platform::ScriptedDialogs dialogs_;
};

TEST_F(SharedServicesTest, ADisplayAlreadyAt800x600x16IsLeftAlone) {
    platform::SetStartingDisplayMode({800, 600, 16});
    EnsureDisplay800x600();
    EXPECT_FALSE(Game().Display.DisplayModeChanged);
    platform::ChangeDisplayMode(640, 480, 8, false);  // whatever happens later
    RestoreDisplayMode();
    EXPECT_EQ(platform::CurrentDisplayMode(), (DisplayMode{640, 480, 8}));
}

TEST_F(SharedServicesTest, AnotherModeIsSavedOnceSwitchedAndPutBack) {
    platform::SetStartingDisplayMode({1024, 768, 32});
    EnsureDisplay800x600();
    EXPECT_EQ(platform::CurrentDisplayMode(), (DisplayMode{800, 600, 16}));
    EXPECT_TRUE(Game().Display.DisplayModeChanged);

    EXPECT_EQ(SetDisplayMode(640, 480, 8), 1);  // does not overwrite the saved mode
    EXPECT_EQ(Game().Display.SavedDisplayWidth, 1024);
    EXPECT_EQ(Game().Display.SavedDisplayHeight, 768);
    EXPECT_EQ(Game().Display.SavedDisplayBits, 32);

    RestoreDisplayMode();
    EXPECT_EQ(platform::CurrentDisplayMode(), (DisplayMode{1024, 768, 32}));
    EXPECT_TRUE(dialogs_.shown().empty());
}

TEST_F(SharedServicesTest, FileDialogsAnswerPathAndTitleOrEmpty) {
    dialogs_.AnswerSave("/home/me/morvane/maps/newlevel.mvm");
    EXPECT_EQ(SaveFileDialog("Save Map", "", "\\maps", "Morvane Maps (*.mvm)|*.mvm", "Could not save"),
              "/home/me/morvane/maps/newlevel.mvm^newlevel.mvm");
    ASSERT_EQ(dialogs_.shown().size(), 1u);
    const platform::ShownDialog& shown = dialogs_.shown()[0];
    EXPECT_EQ(shown.kind, DialogKind::SaveFile);
    EXPECT_EQ(shown.title, "Save Map");
    EXPECT_EQ(shown.file.startFolder, "\\maps");
    EXPECT_EQ(shown.file.filter, "Morvane Maps (*.mvm)|*.mvm");
    EXPECT_TRUE(shown.file.overwritePrompt);

    dialogs_.CancelFile(DialogKind::OpenFile);
    EXPECT_EQ(OpenFileDialog("Open Map", "", "\\maps", "Morvane Maps (*.mvm)|*.mvm", "Could not open"), "");
    EXPECT_EQ(dialogs_.shown().size(), 2u) << "a cancelled dialog shows no message";
}

// A "^" in a file or folder name stays in the path: the one that separates
// path and title is found by the title repeating the path's file name.
TEST_F(SharedServicesTest, TheDialogsAnswerSplitsIntoPathAndTitleWhateverTheNameHolds) {
    const struct {
        const char* chosen;
        const char* title;
    } cases[] = {
        {"/home/me/morvane/maps/newlevel.mvm", "newlevel.mvm"},
        {"/home/me/morvane/config/a^b.mvc", "a^b.mvc"},
        {"/home/me/mor^vane/maps/up^^hill.mvm", "up^^hill.mvm"},
        {"/home/me/morvane/maps/^", "^"},
        {"/home/me/x^x/x^x", "x^x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        dialogs_.AnswerSave(c.chosen);
        const std::string result = SaveFileDialog("Save", "", "\\maps", "All|*.*", "Could not save");
        EXPECT_EQ(result, std::string(c.chosen) + "^" + c.title);
        EXPECT_EQ(FileDialogPath(result), c.chosen);
        EXPECT_EQ(FileDialogTitle(result), c.title);
    }
    EXPECT_EQ(FileDialogPath(""), "");
    EXPECT_EQ(FileDialogTitle(""), "");
}

TEST_F(SharedServicesTest, AFailedDialogShowsTheCallersSentenceThenTheError) {
    dialogs_.FailFile(DialogKind::OpenFile, "No dialog today")
        .AnswerMessage(platform::DialogAnswer::Ok)
        .AnswerMessage(platform::DialogAnswer::Ok);
    EXPECT_EQ(OpenFileDialog("Open", "", "\\maps", "Maps|*.mvm", "There was an error opening the map!"), "");
    ASSERT_EQ(dialogs_.shown().size(), 3u);
    EXPECT_EQ(dialogs_.shown()[1].text, "There was an error opening the map!");
    EXPECT_EQ(dialogs_.shown()[1].title, "Morvane");
    EXPECT_EQ(dialogs_.shown()[2].text, "No dialog today");
    EXPECT_EQ(dialogs_.shown()[2].title, "This was the error");
    EXPECT_EQ(dialogs_.shown()[2].icon, platform::MessageIcon::Critical);
}

TEST_F(SharedServicesTest, SoundsComeFromTheSfxFolderWhileTickedAndNeverFail) {
    const std::filesystem::path root = std::filesystem::path(testing::TempDir()) / "mv_sounds" / "program";
    std::filesystem::remove_all(root.parent_path());
    std::filesystem::create_directories(root / "sfx");
    // An unplayable sound, and one outside the program folder.
    for (const std::filesystem::path& file : {root / "sfx" / "broken.wav", root.parent_path() / "escape.wav"})
        std::ofstream(file, std::ios::binary) << "no sound in here";
    platform::SetProgramFolderForTests(root.string());
    GameState& g = Game();

    g.Flags.PlaySounds = false;
    EXPECT_FALSE(SoundEffectFile(g, "broken.wav")) << "unticked, nothing is played";
    g.Flags.PlaySounds = true;
    EXPECT_FALSE(SoundEffectFile(g, "..\\escape.wav")) << "never a file outside the program folder";
    const auto broken = SoundEffectFile(g, "broken.wav");
    ASSERT_TRUE(broken);
    EXPECT_TRUE(std::filesystem::equivalent(*broken, root / "sfx" / "broken.wav"));
    // Neither a missing nor an unplayable file is a failure.
    PlaySoundEffect("nothere.wav");
    PlaySoundEffect("broken.wav");
    EXPECT_TRUE(dialogs_.shown().empty());
}

// A chosen WAV is named by its path below the program's "\sfx" folder, the
// folders matched as the game matches every stored path, and only when that
// name plays exactly the chosen file.
TEST_F(SharedServicesTest, ASoundIsNamedByItsPathBelowTheProgramsSfxFolderOnly) {
    const std::filesystem::path top = std::filesystem::path(testing::TempDir()) / "mv_sound_names";
    std::filesystem::remove_all(top);
    const auto write = [](const std::filesystem::path& file) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << "RIFF";
    };
    struct Case {
        const char* program;  // the program folder's tree, below `top`
        const char* stored;
        std::optional<std::string> name;
    };
    const Case cases[] = {
        {"a", "\\sfx\\door.wav", "door.wav"},
        {"a", "\\sfx\\sub\\bell.wav", "sub\\bell.wav"},
        // A second folder "sfx" below the first would end the name there.
        {"a", "\\sfx\\old\\sfx\\door.wav", std::nullopt},
        {"a", "\\sfx\\old\\SFX\\door.wav", std::nullopt},
        // "\sfx\" further down is another folder: "door.wav" would play
        // "\sfx\door.wav".
        {"a", "\\music\\sfx\\door.wav", std::nullopt},
        {"a", "\\music\\door.wav", std::nullopt},
        {"a", "\\door.wav", std::nullopt},
        // Beside "sfx" the game does not play from "Sfx".
        {"a", "\\Sfx\\door.wav", std::nullopt},
        // Where the only sound folder is "SFX", the game plays from it.
        {"b", "\\SFX\\door.wav", "door.wav"},
    };
    for (const char* file : {"a/sfx/door.wav", "a/sfx/sub/bell.wav", "a/sfx/old/sfx/door.wav", "a/sfx/old/SFX/door.wav", "a/music/sfx/door.wav",
                             "a/music/door.wav", "a/door.wav", "a/Sfx/door.wav", "b/SFX/door.wav"})
        write(top / file);
    GameState& g = Game();
    g.Flags.PlaySounds = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        platform::SetProgramFolderForTests((top / c.program).string());
        const std::optional<std::string> name = SoundEffectNameOf(c.stored);
        EXPECT_EQ(name, c.name);
        if (!name) continue;
        // The name plays the very file chosen.
        const auto played = SoundEffectFile(g, *name);
        const auto chosen = platform::ResolveStoredPath(c.stored);
        ASSERT_TRUE(played && chosen);
        EXPECT_EQ(played->string(), chosen->string());
    }
}

}  // namespace
}  // namespace mv
