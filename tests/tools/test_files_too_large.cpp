// Every file a tool opens is read within bounds. A file larger than memory
// (picked by mistake; here a sparse file, which takes no disk) and a named
// pipe, each handed to a tool where it expects one of its files: every load
// ends in the tool's own notice, the work in hand stays as it was, and the
// memory the program takes does not grow with the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "creators/misc_creators.h"
#include "creators/tileset_creator.h"
#include "editor/events/event_creator.h"
#include "editor/events/saved_event_io.h"
#include "editor/map/level_maker.h"
#include "editor/objects/object_tools.h"
#include "formats/record_line.h"
#include "platform/system/clock.h"
#include "platform/system/stored_path.h"
#include "platform/system/text_encoding.h"
#include "tests/creators/list_folder.h"
#include "tests/state/game_fixture.h"
#include "tests/support/larger_than_memory.h"
#include "tests/support/pipe_hang_guard.h"
#include "tests/tools/level_editor_beside_game.h"

namespace mv::test {
namespace {

namespace fs = std::filesystem;
using platform::DialogAnswer;

// What a route is handed.
enum class Handed { Giant, Pipe };

struct Route {
    const char* name;
    Handed handed;
};

void PrintTo(const Route& r, std::ostream* out) { *out << r.name << (r.handed == Handed::Giant ? " giant" : " pipe"); }

class FilesTooLarge : public GameFixture, public testing::WithParamInterface<Route> {
public:
    void SetUp() override {
        GameFixture::SetUp();
        WritePicture("\\images\\specialpics.bmp", 48, 120);
        MakeListFolders(folder_);
        fs::create_directories(folder_ / "events");
        main_->EndProgram = [] {};
        editor_ = LevelEditorBeside(*main_);
        editor_->Form_Load();
        editor_->show();
        Content() = {};
    }
    void TearDown() override {
        if (pipe_) {
            EXPECT_FALSE(pipe_->Hung()) << "a tool was held reading the named pipe";
        }
        pipe_.reset();
        CloseLevelEditorAndTools(editor_);
        GameFixture::TearDown();
    }

    // The file the route is handed, at the stored path it expects its file
    // at: a giant beginning with `head`, or a named pipe.
    std::string Hand(const std::string& storedPath, const std::string& head = "") {
        const fs::path file = FullPath(storedPath);
        fs::create_directories(file.parent_path());
        if (GetParam().handed == Handed::Giant) {
            WriteSparseFile(file, head, SizeLargerThanMemory());
        } else {
            pipe_.emplace(file.parent_path(), file.filename().c_str());
        }
        return platform::FullPathText(file);
    }

    static MiscCreators& Creator() {
        MiscCreators* w = MiscCreators::Existing();
        for (int i = 0; w && i < 100 && w->Animating(); ++i) platform::AdvanceVirtualClock(1);
        return *w;
    }

    // What the level being edited holds of the work put into it.
    std::string LevelNow() const {
        const EditorLevel& l = editor_->state.level;
        return l.LevelEvents.text() + "|" + l.LevelNPCs + "|" + l.LevelTiles.Get(1, 1) + "|" + l.MapRelPath;
    }

    std::unique_ptr<LevelMaker> editor_;
    std::optional<PipeHangGuard> pipe_;
};

// A level with work in it: a tile painted and an event.
void PaintAndAddAnEvent(LevelMaker& editor) {
    editor.state.level.LevelTiles.Set(1, 1, "24|0");
    editor.mnuevents_Click();
    EventCreator& e = *EventCreator::Existing();
    e.cmdcreate_Click();
    e.txteventname->setText(QStringLiteral("Kept"));
    e.cmddoneevent_Click();
    e.cmdclose_Click();
}

TEST_P(FilesTooLarge, EachLoadEndsInANoticeAndKeepsTheWork) {
    const std::string route = GetParam().name;
    PaintAndAddAnEvent(*editor_);
    const std::string level = LevelNow();
    const long peakBefore = PeakMemoryKilobytes();
    const std::size_t shownBefore = dialogs_->shown().size();
    std::string said;  // the route's notice, as it begins

    if (route == "Load Map") {
        dialogs_->AnswerMessage(DialogAnswer::No);  // the level's changes are not saved first
        dialogs_->AnswerOpen(Hand("\\maps\\giant.mvm")).AnswerMessage(DialogAnswer::Ok).AnswerMessage(DialogAnswer::Ok);
        editor_->mnuMapLoad_Click();
        said = "There was an error during Load!";
        EXPECT_EQ(LevelNow(), level);
    } else if (route == "Show NPCs") {
        // A small map whose NPC is drawn from the file.
        MapFile map = SampleMap(18, 17);
        map.npcs = {Npc("Guard", 2, 2, "\\images\\giant.bmp")};
        WriteMap("\\maps\\npc.mvm", map);
        Hand("\\images\\giant.bmp", "BM");
        editor_->chkShowGFX->setChecked(true);
        dialogs_->AnswerMessage(DialogAnswer::No);
        dialogs_->AnswerOpen(platform::FullPathText(FullPath("\\maps\\npc.mvm"))).AnswerMessage(DialogAnswer::Ok);
        editor_->mnuMapLoad_Click();
        said = GetParam().handed == Handed::Giant ? "Damaged picture" : "File not found";
        EXPECT_EQ(editor_->state.level.MapRelPath, "\\maps\\npc.mvm");
    } else if (route == "Load File") {
        editor_->mnuToolFile_Click();
        dialogs_->AnswerOpen(Hand("\\maps\\giant.mvm")).AnswerMessage(DialogAnswer::Ok).AnswerMessage(DialogAnswer::Ok);
        editor_->cmdloadcont_Click();
        said = "There was an error with your request!";
        EXPECT_FALSE(editor_->tools.EditedFileWhole);
        EXPECT_EQ(LevelNow(), level);
    } else if (route == "Load Event") {
        editor_->mnuevents_Click();
        EventCreator& e = *EventCreator::Existing();
        e.cmdcreate_Click();
        e.txteventname->setText(QStringLiteral("Composed"));
        dialogs_->AnswerOpen(Hand("\\events\\giant.mve")).AnswerMessage(DialogAnswer::Ok);
        e.cmdsaveevent_Click(1);
        said = kLoadEventFailedText;
        EXPECT_EQ(e.txteventname->text(), QStringLiteral("Composed"));
        EXPECT_EQ(LevelNow(), level);
    } else if (route == "Load Picture") {
        editor_->mnuMapTilesCreate->trigger();
        TilesetCreator& t = *TilesetCreator::Existing();
        dialogs_->AnswerOpen(Hand("\\images\\giant.bmp")).AnswerMessage(DialogAnswer::Ok).AnswerMessage(DialogAnswer::Ok);
        t.cmdtilesetops_Click(0);
        said = "There was an error loading: ";
        EXPECT_TRUE(t.lblcurpath->text().isEmpty());
    } else if (route == "Load Item List") {
        editor_->mnuToolsItemCreator_Click();
        MiscCreators& w = Creator();
        const std::string items = Content().ItemList;
        dialogs_->AnswerOpen(Hand("\\config\\item lists\\giant.mvc")).AnswerMessage(DialogAnswer::Ok);
        w.cmdCItems_Click(12);
        said = "There was an error loading a configuration file!";
        EXPECT_EQ(Content().ItemList, items);
        EXPECT_EQ(LevelNow(), level);
    } else {
        FAIL() << "no such route";
    }

    // The notice, then what the system said when the tool shows it apart.
    const auto& shown = dialogs_->shown();
    bool noticed = false;
    std::string texts;
    for (std::size_t i = shownBefore; i < shown.size(); ++i) {
        noticed = noticed || shown[i].text.rfind(said, 0) == 0;
        texts += shown[i].text + " | ";
    }
    EXPECT_TRUE(noticed) << texts;
    // The file editor's box has a bound of its own, far below memory.
    const std::string why = GetParam().handed == Handed::Pipe ? kNotAPlainFileText
                            : route == "Load File"           ? kFileTooLongText
                                                             : kFileTooLargeText;
    if (route == "Load Map" || route == "Load File" || route == "Load Event" || route == "Load Item List") {
        EXPECT_NE(texts.find(why), std::string::npos) << texts;
    }
    EXPECT_LT(PeakMemoryKilobytes() - peakBefore, 64 * 1024);
}

INSTANTIATE_TEST_SUITE_P(Routes, FilesTooLarge,
                         testing::Values(Route{"Load Map", Handed::Giant}, Route{"Load Map", Handed::Pipe},
                                         Route{"Show NPCs", Handed::Giant}, Route{"Show NPCs", Handed::Pipe},
                                         Route{"Load File", Handed::Giant}, Route{"Load File", Handed::Pipe},
                                         Route{"Load Event", Handed::Giant}, Route{"Load Event", Handed::Pipe},
                                         Route{"Load Picture", Handed::Giant}, Route{"Load Picture", Handed::Pipe},
                                         Route{"Load Item List", Handed::Giant},
                                         Route{"Load Item List", Handed::Pipe}),
                         [](const testing::TestParamInfo<Route>& info) {
                             std::string name = info.param.name;
                             name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                             return name + (info.param.handed == Handed::Giant ? "Giant" : "Pipe");
                         });

}  // namespace
}  // namespace mv::test
