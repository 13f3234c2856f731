// The notices saves and reads leave for the author, shown by the programs.
#include "platform/ui/save_notices_shown.h"

#include <QCoreApplication>

#include <filesystem>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/system/program_folder.h"
#include "platform/ui/scripted_dialogs.h"

namespace mv::platform {
namespace {

namespace fs = std::filesystem;

TEST(SaveNoticesShown, ANoticeIsShownOnceTheEventLoopIsFreeAndEachFolderIsToldOnce) {
    const fs::path program = fs::temp_directory_path() / ("mv_notices_" + std::to_string(::getpid()));
    fs::create_directories(program / "saves");
    SetProgramFolderForTests(program);
    ScriptedDialogs dialogs;
    SetDialogs(&dialogs);
    ForgetSaveNotices();
    ShowSaveNoticesAsTheyCome("Morvane");

    const SaveNotice notice{SaveNotice::Kind::NotFinished, program / "saves", program / "saves" / ".mv~0123456789abcdef.set",
                            "its record .mv~0123456789abcdef.set names a file outside its folder"};
    TellSaveNotice(notice);
    // Not in the middle of the step that met it.
    EXPECT_TRUE(dialogs.shown().empty());
    dialogs.AnswerMessage(DialogAnswer::Ok);
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Morvane");
    EXPECT_EQ(dialogs.shown()[0].text,
              "The folder \\saves holds a save that cannot be finished: its record .mv~0123456789abcdef.set names a "
              "file outside its folder.\r\nIts files are left as they are.");

    // A folder is told once a run; another folder, or another kind, is told.
    TellSaveNotice(notice);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.shown().size(), 1u);
    const fs::path outside = fs::temp_directory_path() / "elsewhere";
    TellSaveNotice({SaveNotice::Kind::NotConfirmed, outside, outside / "hero.mvs", "Input/output error"});
    dialogs.AnswerMessage(DialogAnswer::Ok);
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].text,
              outside.string() + "/hero.mvs was saved, but the disk did not confirm it (Input/output error).\r\n"
                                 "Should the computer stop before the disk has written it, the file may hold what it "
                                 "held before.");

    WhenSaveNoticeKept({});
    ForgetSaveNotices();
    SetDialogs(nullptr);
    fs::remove_all(program);
}

// The notice of a file edited after its save was cut short said the rest of
// that save was dropped, over a folder holding its new picture. Each notice
// of a save cut short says what its files hold now, a file removed since
// and an old file kept aside that nothing else holds included, and a damaged
// copy of its record is named.
TEST(SaveNoticesShown, ANoticeOfASaveCutShortSaysWhatItsFilesHoldNow) {
    const fs::path program = fs::temp_directory_path() / ("mv_notices_held_" + std::to_string(::getpid()));
    SetProgramFolderForTests(program);
    const fs::path folder = program / "tilesets";
    const fs::path picture = folder / "forest.bmp", values = folder / "forest.mvt", tiles = folder / "tiles.bmp";
    struct Case {
        SaveNotice notice;
        const char* text;
    };
    const Case cases[] = {
        {{SaveNotice::Kind::ChangedSince, folder, values, {}, {{picture, FileHeld::What::Before}}},
         "A save of \\tilesets\\forest.mvt was cut short, and the file has been changed since.\r\n"
         "It keeps what it holds now; \\tilesets\\forest.bmp holds what it held before that save."},
        {{SaveNotice::Kind::ChangedSince, folder, values, {},
          {{picture, FileHeld::What::ChangedSince}, {tiles, FileHeld::What::Nothing}}},
         "A save of \\tilesets\\forest.mvt was cut short, and the file has been changed since.\r\n"
         "It keeps what it holds now; \\tilesets\\forest.bmp was changed since and keeps what it holds; "
         "\\tilesets\\tiles.bmp is not there."},
        // Removed by hand since, the rest put back.
        {{SaveNotice::Kind::ChangedSince, folder, picture, {}, {{values, FileHeld::What::Before}}, true},
         "A save of \\tilesets\\forest.bmp was cut short, and the file has been removed since.\r\n"
         "It stays removed; \\tilesets\\forest.mvt holds what it held before that save."},
        {{SaveNotice::Kind::KeptAside, folder, folder / ".mv~0123456789abcdef.kept"},
         "The folder \\tilesets holds \\tilesets\\.mv~0123456789abcdef.kept, the old bytes of a file that a save "
         "which was cut short replaced. No other file holds them, and no record of that save in this folder names "
         "it.\r\nIt is left as it is: a record of that save in another of its folders puts it back at the next "
         "read of its files; without one, give it a name of your own to keep those bytes, or remove it."},
        {{SaveNotice::Kind::NotFinished, folder, folder / ".mv~0123456789abcdef.set",
          "its record .mv~0123456789abcdef.set can neither finish that save nor put its files back",
          {{picture, FileHeld::What::Saved}, {values, FileHeld::What::Before}}},
         "The folder \\tilesets holds a save that cannot be finished: its record .mv~0123456789abcdef.set can "
         "neither finish that save nor put its files back.\r\nNow \\tilesets\\forest.bmp holds what that save "
         "wrote; \\tilesets\\forest.mvt holds what it held before that save.\r\nIts files are left as they are."},
        // A damaged copy of a record, its save settled by the first copy.
        {{SaveNotice::Kind::CopyDamaged, folder, folder / ".mv~0123456789abcdef.set", "is no record of a save"},
         "The folder \\tilesets held \\tilesets\\.mv~0123456789abcdef.set, a copy of the record of a save that "
         "was cut short, and it was damaged: it is no record of a save.\r\nThat save was settled by its first copy, "
         "which is whole, and the damaged copy was removed."},
    };
    for (const Case& c : cases) EXPECT_EQ(ShownSaveNoticeText(c.notice), c.text);
}

}  // namespace
}  // namespace mv::platform
