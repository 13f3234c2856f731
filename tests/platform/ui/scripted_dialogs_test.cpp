/*
 * Checks ScriptedDialogs, which answers dialogs from a queue of scripted answers and records every
 * dialog it shows. Answers are queued in the order the dialogs will come, and each dialog takes
 * the next answer only if it is of its kind. A missing or unfit answer, or an answer still queued
 * when the object is destroyed, goes to a failure hook. These tests replace that hook so that they
 * can count the faults.
 */
#include "platform/ui/scripted_dialogs.h"

#include "platform/system/stored_path.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace mv::platform {
namespace {

// Collects the faults instead of failing the test, so that the tests can
// check that a fault is raised.
class ScriptedDialogsTest : public testing::Test {
protected:
    void SetUp() override {
        // Set before each test, so that a fault appends its message to faults_ instead of stopping
        // the run.
        ScriptedDialogs::SetFailureHook([this](const std::string& what) { faults_.push_back(what); });
    }
    void TearDown() override {
        ScriptedDialogs::SetFailureHook(nullptr);
        // The tests install local ScriptedDialogs objects; clearing the installed dialogs keeps a
        // later test from reaching one that has already been destroyed.
        SetDialogs(nullptr);
    }
    std::vector<std::string> faults_;
};

TEST_F(ScriptedDialogsTest, AnswersInOrderAndRecordsEveryDialog) {
    ScriptedDialogs dialogs;
    // The eight queued answers match, in order, the eight dialogs shown below: one message box,
    // two input boxes, one save, two opens and two colour dialogs.
    dialogs.AnswerMessage(DialogAnswer::Yes)
        .AnswerInput("3")
        .CancelInput()
        .AnswerSave("/p/images/npcs/guard.bmp")
        .CancelFile(DialogKind::OpenFile)
        .FailFile(DialogKind::OpenFile, "no common dialog")
        .AnswerColor(Rgb(20, 20, 20))
        .AnswerColor(std::nullopt);
    SetDialogs(&dialogs);
    // The dialogs are reached through the installed Dialogs interface, as the program reaches
    // them.
    Dialogs& d = CurrentDialogs();

    EXPECT_EQ(d.ShowMessageBox("Are you sure?", "Morvane", MessageButtons::YesNo, MessageIcon::Question),
              DialogAnswer::Yes);
    const InputAnswer columns = d.ShowInputBox("How many Animation Columns are present?", "Animation Columns", "");
    EXPECT_EQ(columns.text, "3");
    EXPECT_FALSE(columns.cancelled);
    const InputAnswer cancelled = d.ShowInputBox("Name?", "Morvane", "Bob");
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(cancelled.text, "");

    FileDialogRequest save{"Save NPC-Compatible Image", "", "\\images\\npcs", "Windows Bitmap (*.bmp)|*.bmp", true};
    EXPECT_EQ(d.ShowSaveDialog(save).path, "/p/images/npcs/guard.bmp");
    // CancelFile gives an empty path with failed unset, while FailFile sets failed and carries its
    // error text; the two are kept apart.
    const FileDialogAnswer cancel = d.ShowOpenDialog({});
    EXPECT_TRUE(cancel.path.empty());
    EXPECT_FALSE(cancel.failed);
    const FileDialogAnswer failed = d.ShowOpenDialog({});
    EXPECT_TRUE(failed.failed);
    EXPECT_EQ(failed.error, "no common dialog");
    EXPECT_EQ(d.ShowColorDialog(Rgb(0, 0, 0)), Rgb(20, 20, 20));
    EXPECT_EQ(d.ShowColorDialog(Rgb(20, 20, 20)), std::nullopt);

    EXPECT_TRUE(faults_.empty());
    // Every queued answer was taken, so none is left to be reported when dialogs is destroyed.
    EXPECT_EQ(dialogs.pendingAnswers(), 0u);
    const std::vector<ShownDialog>& shown = dialogs.shown();
    // shown() keeps one record per dialog in call order, so index 3 is the save dialog, 4 and 5
    // the opens, and 6 and 7 the colour dialogs with their starting colours.
    ASSERT_EQ(shown.size(), 8u);
    EXPECT_EQ(shown[0].kind, DialogKind::MessageBox);
    EXPECT_EQ(shown[0].title, "Morvane");
    EXPECT_EQ(shown[0].text, "Are you sure?");
    EXPECT_EQ(shown[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(shown[0].icon, MessageIcon::Question);
    EXPECT_EQ(shown[1].title, "Animation Columns");
    EXPECT_EQ(shown[2].defaultText, "Bob");
    EXPECT_EQ(shown[3].kind, DialogKind::SaveFile);
    EXPECT_EQ(shown[3].file.filter, "Windows Bitmap (*.bmp)|*.bmp");
    EXPECT_TRUE(shown[3].file.overwritePrompt);
    EXPECT_EQ(shown[6].initialColor, Rgb(0, 0, 0));
    EXPECT_EQ(shown[7].initialColor, Rgb(20, 20, 20));
}

// A name typed without its extension finds the file that a save under that
// name made; a name that is a file, or whose file with the extension does not
// exist either, is answered as typed.
TEST_F(ScriptedDialogsTest, AnOpenedNameWithoutExtensionFindsTheFileWithTheFiltersExtension) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("mv_open_dialog_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    for (const char* name : {"hero.mvs", "notes"}) std::ofstream(folder / name) << "x";
    const std::string base = FullPathText(folder) + "/";
    const FileDialogRequest open{"Load Game", "", "", "Morvane Save (*.mvs)|*.mvs"};
    struct Case {
        std::string typed, answered;
    };
    const Case cases[] = {
        {"hero", "hero.mvs"}, {"hero.mvs", "hero.mvs"}, {"notes", "notes"}, {"ghost", "ghost"}, {"hero.txt", "hero.txt"},
    };
    ScriptedDialogs dialogs;
    // All five answers are queued before any dialog is shown, and each ShowOpenDialog takes the
    // next one in turn.
    for (const Case& c : cases) dialogs.AnswerOpen(base + c.typed);
    // "hero" becomes "hero.mvs" because that file exists with the filter's extension. "notes"
    // exists as typed. Neither "ghost" nor "hero.txt" has a file with or without ".mvs", so both
    // come back unchanged.
    for (const Case& c : cases) EXPECT_EQ(dialogs.ShowOpenDialog(open).path, base + c.answered) << c.typed;
    EXPECT_TRUE(faults_.empty());
    std::filesystem::remove_all(folder);
}

// An input box's answer is spelled as every typed text is: a letter the
// files cannot keep is named, by the box's title, and nothing is answered.
TEST_F(ScriptedDialogsTest, AnInputBoxAnswerWithALetterTheFilesCannotKeepIsRefused) {
    ScriptedDialogs dialogs;
    // The queued Ok answers the message box that the refused first answer brings up; the third
    // answer is taken by the second input box.
    dialogs.AnswerInputTyped("Z\u0142oto").AnswerMessage(DialogAnswer::Ok).AnswerInputTyped("Zo\u00EB");
    const InputAnswer refused = dialogs.ShowInputBox("Enter Sprite Number: ", "Change Sprite", "");
    EXPECT_TRUE(refused.cancelled);
    EXPECT_EQ(refused.text, "");
    ASSERT_EQ(dialogs.shown().size(), 2u);
    // A check that the text starts with this prefix: the letter is the second one of the typed
    // text, and the box is named by its title.
    EXPECT_EQ(dialogs.shown()[1].text.rfind("The Change Sprite box cannot hold the letter U+0142 (letter 2", 0), 0u);
    const InputAnswer taken = dialogs.ShowInputBox("Enter Sprite Number: ", "Change Sprite", "");
    EXPECT_FALSE(taken.cancelled);
    // The accepted letter comes back as a single Windows-1252 byte.
    EXPECT_EQ(taken.text, "Zo\xEB");
    EXPECT_TRUE(faults_.empty());
}

TEST_F(ScriptedDialogsTest, UnexpectedDialogsAreFaultsAndAnswerAsCancelled) {
    ScriptedDialogs dialogs;
    // Nothing queued.
    EXPECT_EQ(dialogs.ShowMessageBox("Save changes?", "Morvane", MessageButtons::YesNoCancel, MessageIcon::None),
              DialogAnswer::Cancel);
    ASSERT_EQ(faults_.size(), 1u);
    EXPECT_NE(faults_[0].find("Save changes?"), std::string::npos);

    // The wrong kind: the queued answer stays for the dialog it was meant for.
    dialogs.AnswerColor(Rgb(1, 1, 1));
    EXPECT_TRUE(dialogs.ShowInputBox("Name?", "Morvane", "").cancelled);
    EXPECT_EQ(faults_.size(), 2u);
    // The colour answer skipped by the input box is still at the head of the queue.
    EXPECT_EQ(dialogs.ShowColorDialog(0), Rgb(1, 1, 1));

    // An answer the box does not offer.
    dialogs.AnswerMessage(DialogAnswer::Cancel);
    // A Cancel answer cannot fit a Yes/No box, so the fault is raised and the box answers No.
    EXPECT_EQ(dialogs.ShowMessageBox("Delete?", "Morvane", MessageButtons::YesNo, MessageIcon::None),
              DialogAnswer::No);
    EXPECT_EQ(faults_.size(), 3u);
    // The four recorded dialogs are both message boxes, the input box and the colour dialog.
    EXPECT_EQ(dialogs.shown().size(), 4u);  // faults are recorded too
}

TEST_F(ScriptedDialogsTest, AnswersNeverUsedAreReported) {
    {
        ScriptedDialogs dialogs;
        dialogs.AnswerMessage(DialogAnswer::Ok);
    }
    ASSERT_EQ(faults_.size(), 1u);
    // The fault raised on destruction names the kind of dialog the unused answer was queued for.
    EXPECT_NE(faults_[0].find("message box"), std::string::npos);

    ScriptedDialogs dropped;
    dropped.AnswerMessage(DialogAnswer::Ok);
    // The queued answer is dropped before `dropped` is destroyed at the end of the test.
    dropped.DropPendingAnswers();
}

TEST_F(ScriptedDialogsTest, WithNoDialogsInstalledEveryDialogIsAFault) {
    SetDialogs(nullptr);
    // Even with nothing installed, CurrentDialogs still returns an object, and its dialogs only
    // raise a fault.
    CurrentDialogs().ShowMessageBox("Hello", "Morvane", MessageButtons::Ok, MessageIcon::None);
    EXPECT_EQ(faults_.size(), 1u);
}

TEST(ScriptedDialogsDeathTest, WithoutAHookAFaultStopsTheProgramLoudly) {
    // EXPECT_DEATH runs the statement in a child process, so clearing the hook there leaves the
    // hook of the running tests in place.
    EXPECT_DEATH(
        {
            ScriptedDialogs::SetFailureHook(nullptr);  // the test main installs one
            ScriptedDialogs dialogs;
            dialogs.ShowMessageBox("Surprise", "Morvane", MessageButtons::Ok, MessageIcon::None);
        },
        "Unexpected dialog: .*Surprise");
}

}  // namespace
}  // namespace mv::platform
