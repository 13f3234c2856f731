// The event editor window's Browse buttons keep what an action stores in the
// stored form ("\maps\cave.mvm"), which the game resolves, whatever form the
// system's dialog answers with; a file outside the program folder is refused.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QLineEdit>

#include "editor/events/action_checks.h"
#include "editor/events/event_creator.h"
#include "editor/map/level_maker.h"
#include "events/action_run.h"
#include "state/game_state.h"
#include "state/shared_services.h"
#include "tests/events/recording_action_host.h"
#include "platform/system/stored_path.h"
#include "platform/system/text_encoding.h"
#include "tests/state/game_fixture.h"

namespace mv::test {
namespace {

using platform::DialogAnswer;

class EventCreatorPaths : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        WritePicture("\\images\\specialpics.bmp", 48, 120);
        WritePicture("\\images\\keeper.bmp", 40, 50);
        WriteMap("\\maps\\cave.mvm", SampleMap(18, 17));
        WriteFile("\\events\\reward.mve", "x");
        editor_ = std::make_unique<LevelMaker>();
        editor_->EndProgram = [] {};
        editor_->Form_Load();
    }
    void TearDown() override {
        delete EventCreator::Existing();
        editor_.reset();
        GameFixture::TearDown();
    }
    std::unique_ptr<LevelMaker> editor_;
};

TEST_F(EventCreatorPaths, EachBrowseKeepsTheStoredPathOfTheChosenFile) {
    EventCreator& e = EventCreator::Get();
    struct Case {
        const char* name;
        const char* stored;
        std::function<void()> browse;
        std::function<std::string()> kept;
    };
    const Case cases[] = {
        {"warp level", "\\maps\\cave.mvm", [&] { e.cmdbrowsewarp_Click(); },
         [&] { return platform::ToWin1252(e.txttarglev->text()); }},
        {"level music", "\\sfx\\town.mid", [&] { e.cmdMM_Click(0); },
         [&] { return platform::ToWin1252(e.txtMM[0]->text()); }},
        {"answer event", "\\events\\reward.mve", [&] { e.cmdGUI_Click(4); },
         [&] { return platform::ToWin1252(e.txtAnswer[1]->text()); }},
        {"shopkeeper picture", "\\images\\keeper.bmp", [&] { e.cmdshop_Click(7); },
         [&] { return e.edit.ShopkeeperPic; }},
    };
    const auto outside = folder_.parent_path() / "mv_outside_event_file.bmp";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The dialog answers with the file's full path as the system writes it.
        dialogs_->AnswerOpen(platform::FullPathText(FullPath(c.stored)));
        c.browse();
        EXPECT_EQ(c.kept(), c.stored);

        const std::size_t shown = dialogs_->shown().size();
        dialogs_->AnswerOpen(platform::FullPathText(outside)).AnswerMessage(DialogAnswer::Ok);
        c.browse();
        ASSERT_EQ(dialogs_->shown().size(), shown + 2);
        EXPECT_NE(dialogs_->shown().back().text.find("'Morvane'"), std::string::npos);
        EXPECT_EQ(c.kept(), c.stored);
    }
}


// The WAV chooser keeps the name that plays the chosen file: its path below
// the program's "\sfx" folder, blanks included, and the action stored with
// it plays that very file. A file anywhere else, or below a second folder
// "sfx" (where the name would end), is refused with the notice, and the box
// keeps its text.
TEST_F(EventCreatorPaths, TheWavChooserKeepsOnlyANameThatPlaysTheChosenFile) {
    EventCreator& e = EventCreator::Get();
    WriteFile("\\sfx\\door.wav", "RIFF");  // beside the names with blanks
    const struct {
        const char* stored;
        const char* kept;  // nullptr: refused
    } cases[] = {
        {"\\sfx\\door.wav", "door.wav"},
        {"\\sfx\\ door.wav", " door.wav"},
        {"\\sfx\\door.wav ", "door.wav "},
        {"\\sfx\\sub\\bell.wav", "sub\\bell.wav"},
        {"\\sfx\\old\\sfx\\door.wav", nullptr},
        {"\\music\\sfx\\door.wav", nullptr},
        {"\\images\\door.wav", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        WriteFile(c.stored, "RIFF");
        e.txtMM[1]->setText(QStringLiteral("before.wav"));
        const std::size_t shown = dialogs_->shown().size();
        dialogs_->AnswerOpen(platform::FullPathText(FullPath(c.stored)));
        if (!c.kept) dialogs_->AnswerMessage(DialogAnswer::Ok);
        e.cmdMM_Click(1);
        const std::string box = platform::ToWin1252(e.txtMM[1]->text());
        if (c.kept) {
            EXPECT_EQ(box, c.kept);
            EXPECT_EQ(dialogs_->shown().size(), shown + 1);
            // Done stores it; the game plays the file chosen.
            e.edit.EventActionsText.clear();
            e.optMM[1]->setChecked(true);
            e.cmdMM_Click(2);
            RecordingActionHost played;
            RunActions(Game(), played, e.edit.EventActionsText);
            ASSERT_FALSE(played.calls.empty());
            ASSERT_EQ(played.calls[0].rfind("Sound ", 0), 0u) << played.calls[0];
            Game().Flags.PlaySounds = true;
            const auto file = SoundEffectFile(Game(), played.calls[0].substr(6));
            ASSERT_TRUE(file);
            EXPECT_EQ(*file, FullPath(c.stored));
        } else {
            EXPECT_EQ(box, "before.wav");
            ASSERT_EQ(dialogs_->shown().size(), shown + 2);
            EXPECT_EQ(dialogs_->shown().back().text, kWavOutsideSfxText);
        }
    }
}

// A chosen file whose name the action cannot hold is refused; the box keeps
// what it held.
TEST_F(EventCreatorPaths, ABrowsedNameTheActionCannotHoldIsRefused) {
    EventCreator& e = EventCreator::Get();
    struct Case {
        const char* stored;
        std::function<void()> browse;
        std::function<std::string()> kept;
    };
    const Case cases[] = {
        {"\\maps\\a:b.mvm", [&] { e.cmdbrowsewarp_Click(); }, [&] { return platform::ToWin1252(e.txttarglev->text()); }},
        {"\\sfx\\a:b.mid", [&] { e.cmdMM_Click(0); }, [&] { return platform::ToWin1252(e.txtMM[0]->text()); }},
        {"\\sfx\\a*b.wav", [&] { e.cmdMM_Click(1); }, [&] { return platform::ToWin1252(e.txtMM[1]->text()); }},
        {"\\events\\reward(2).mve", [&] { e.cmdGUI_Click(4); },
         [&] { return platform::ToWin1252(e.txtAnswer[1]->text()); }},
        {"\\images\\100%.bmp", [&] { e.cmdshop_Click(7); }, [&] { return e.edit.ShopkeeperPic; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        WriteFile(c.stored, "x");
        const std::size_t shown = dialogs_->shown().size();
        dialogs_->AnswerOpen(platform::FullPathText(FullPath(c.stored)))
            .AnswerMessage(DialogAnswer::Ok);
        c.browse();
        ASSERT_EQ(dialogs_->shown().size(), shown + 2);
        EXPECT_EQ(c.kept(), "");
    }
    EXPECT_EQ(dialogs_->shown().back().text, "The Shopkeeper Picture box cannot hold the character \"%\"!");
}

}  // namespace
}  // namespace mv::test
