#pragma once
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <string>

#include "pixwright/pixwright_main.h"
#include "platform/graphics/bitmap_file.h"
#include "platform/system/clock.h"
#include "platform/system/program_folder.h"
#include "platform/ui/scripted_dialogs.h"

namespace mv::pixwright::test {

// A Pixwright window whose dialogs answer from a script; a dialog the test
// did not expect fails the test.
class PixwrightWindowTest : public testing::Test {
protected:
    void SetUp() override {
        platform::UseVirtualClock();
        platform::ScriptedDialogs::SetFailureHook([](const std::string& what) { ADD_FAILURE() << what; });
        platform::SetProgramFolderForTests(dir.path().toStdString());
        platform::SetDialogs(&dialogs);
        window = std::make_unique<Main>();
    }
    void TearDown() override {
        window.reset();
        platform::SetDialogs(nullptr);
    }

    std::string PathOf(const std::string& name) const { return dir.filePath(name.c_str()).toStdString(); }

    // Writes `picture` to the scratch folder and loads it through the window.
    void Load(const QImage& picture, const std::string& name = "picture.bmp") {
        ASSERT_TRUE(platform::SaveBitmap(picture, PathOf(name)));
        dialogs.AnswerOpen(PathOf(name));
        window->mnuFileLoad_Click();
    }

    // The message boxes shown so far, as "title: text".
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& shown : dialogs.shown())
            if (shown.kind == platform::DialogKind::MessageBox) texts.push_back(shown.title + ": " + shown.text);
        return texts;
    }

    QTemporaryDir dir;
    platform::ScriptedDialogs dialogs;
    std::unique_ptr<Main> window;
};

}  // namespace mv::pixwright::test
