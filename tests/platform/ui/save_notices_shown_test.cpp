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

}  // namespace
}  // namespace mv::platform
