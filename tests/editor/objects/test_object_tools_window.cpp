// The level editor's object tools driven without a screen: one of each
// object placed on a new map with its frame, the map saved and read back
// through the map file's reader; the frames' flags, and the music loop.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextDocument>

#include "editor/map/level_maker.h"
#include "editor/objects/creators_hooks.h"
#include "editor/objects/ground_piles.h"
#include "editor/objects/object_tools.h"
#include "formats/content_list_file.h"
#include "formats/enemy_set_file.h"
#include "formats/map_file.h"
#include "formats/record_line.h"
#include "platform/system/clock.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/plain_text_box.h"
#include "platform/ui/selected_line.h"
#include "tests/platform/media/midi_bytes.h"
#include "tests/state/game_fixture.h"
#include "tests/support/buttons_in_sight.h"
#include "tests/support/label_fit.h"
#include "tests/support/list_box.h"
#include "tests/support/tab_walk.h"
#include "tests/support/typing.h"

namespace mv::test {
namespace {

using platform::DialogAnswer;
using platform::PlainTextBox;

// The author's edit of a box: `count` characters from `at` replaced by `typed`.
void TypeInBox(QPlainTextEdit& box, qsizetype at, qsizetype count, const QString& typed) {
    QTextCursor cursor(box.document());
    cursor.setPosition(static_cast<int>(at));
    cursor.setPosition(static_cast<int>(at + count), QTextCursor::KeepAnchor);
    cursor.insertText(typed);
}

class ObjectToolsWindow : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        WritePicture("\\images\\specialpics.bmp", 48, 120);
        WriteMap("\\maps\\cave.mvm", SampleMap(18, 17));
        WriteFile("\\config\\equip lists\\equiplist.mvc", "\",Sword:Short Sword:5:20//\"\r\n");
        WriteFile("\\config\\item lists\\itemlist.mvc", "\"\xD7Potion\xD6" "1\xD6\xD6\xD6" "1\xD6" "1\"\r\n");
        WriteFile("\\config\\enemy lists\\enemylist.mvc", "\"\\Goblin:Warrior:10,,\\Orc:Mage:5,,\"\r\n");
        std::filesystem::create_directories(folder_ / "sets/enemies");
        editor_ = std::make_unique<LevelMaker>();
        editor_->game = main_.get();
        editor_->EndProgram = [] {};
        editor_->Form_Load();
        editor_->show();
        t_ = &editor_->tools;
    }
    void TearDown() override {
        editor_.reset();
        GameFixture::TearDown();
    }
    std::string Full(const std::string& relative) const { return (folder_ / relative).string(); }
    std::string LastMessage() const { return dialogs_->shown().empty() ? "" : dialogs_->shown().back().text; }
    void ClickMap(int cx, int cy) {
        editor_->showlevel_MouseDown(cx * 360 + 100, cy * 360 + 100);
        editor_->showlevel_MouseUp();
    }
    static void Select(QListWidget* list, const QString& line) {
        const auto items = list->findItems(line, Qt::MatchExactly);
        ASSERT_FALSE(items.isEmpty()) << line.toStdString();
        list->setCurrentItem(items.front());
    }

    // The object tools' frames, each opened as the author opens it and
    // closed again.
    struct ToolFrame {
        const char* name;
        std::function<void()> open;
        std::function<QWidget*()> frame;
        std::function<void()> close;
    };
    std::vector<ToolFrame> ToolFrames() {
        return {
            {"a new warp", [this] { editor_->ctile_Click(1); ClickMap(3, 4); }, [this] { return t_->WarpFrame; },
             [this] { editor_->cmdcancelwarp_Click(); }},
            {"a new message", [this] { editor_->ctile_Click(2); ClickMap(3, 4); }, [this] { return t_->msgframe; },
             [this] { editor_->cmdcancelmsg_Click(); }},
            {"Edit Warps", [this] { editor_->mnuEditWarps_Click(); }, [this] { return t_->EditWarps; },
             [this] { editor_->cmdCancelWarpUpd_Click(); }},
            {"Edit Messages", [this] { editor_->mnuEditMessages_Click(); }, [this] { return t_->msgedit; },
             [this] { editor_->cmdmsgcancel_Click(); }},
            {"Screen Warps", [this] { editor_->mnuEditScreenWarps_Click(); }, [this] { return t_->screenwarpsframe; },
             [this] { editor_->cmdcancelswarps_Click(); }},
            {"Ground Items", [this] { editor_->mnuEditGIs_Click(); }, [this] { return t_->GIFrame; }, [] {}},
            {"New Pile", [this] { editor_->cmdGIs_Click(0); }, [this] { return t_->NPFrame; },
             [this] {
                 editor_->cmdGIs_Click(4);
                 editor_->cmdGIs_Click(2);
             }},
            {"Level Enemies", [this] { editor_->mnuEditEnemyLevels_Click(); }, [this] { return t_->EnLevFrame; }, [] {}},
            {"Enemy List", [this] { editor_->cmdaddenem_Click(); }, [this] { return t_->addenemyframe; },
             [this] {
                 editor_->Command1_Click();
                 editor_->cmdCancelEn_Click();
             }},
            {"Level Music", [this] { editor_->mnuEditMusic_Click(); }, [this] { return t_->musicframe; },
             [this] { editor_->cmdclosemusic_Click(); }},
        };
    }

    std::unique_ptr<LevelMaker> editor_;
    ObjectTools* t_ = nullptr;
};

TEST_F(ObjectToolsWindow, EveryObjectPlacedOnANewMapIsInTheSavedFile) {
    LevelMaker& e = *editor_;
    e.ctile_Click(0);
    ClickMap(1, 1);  // the default start

    // A warp to another map.
    e.ctile_Click(1);
    ClickMap(3, 4);
    ASSERT_TRUE(t_->WarpFrame->isVisible());
    dialogs_->AnswerOpen(Full("maps/cave.mvm"));
    e.cmdBrowse_Click();
    EXPECT_EQ(t_->txtTargLevel->text(), QStringLiteral("\\maps\\cave.mvm"));
    t_->txtTargx->setText(QStringLiteral("2"));
    t_->txtTargy->setText(QStringLiteral("SL"));
    e.LChanged = false;
    e.cmdDoneWarp_Click();
    EXPECT_TRUE(e.LChanged);
    EXPECT_FALSE(e.setting);
    EXPECT_FALSE(t_->WarpFrame->isVisible());

    // A tile message, and the enter message.
    e.ctile_Click(2);
    ClickMap(5, 6);
    ASSERT_TRUE(t_->msgframe->isVisible());
    EXPECT_EQ(t_->txtmsgcoord[0]->text(), QStringLiteral("5"));
    t_->txtmsggiver->setPlainText(QStringLiteral("John"));
    t_->rtfmessage->setPlainText(QStringLiteral("Hello there"));
    e.cmdokmsg_Click();
    e.ctile_Click(2);
    ClickMap(7, 7);
    t_->optpenters->setChecked(true);
    e.optpenters_Click();
    t_->rtfmessage->setPlainText(QStringLiteral("Welcome"));
    e.cmdokmsg_Click();
    EXPECT_FALSE(e.setting);
    EXPECT_EQ(e.state.level.HasEnterMessage, 1);

    // A message typed onto the warp's cell is refused.
    e.ctile_Click(2);
    ClickMap(8, 8);
    t_->txtmsgcoord[0]->setText(QStringLiteral("3"));
    t_->txtmsgcoord[1]->setText(QStringLiteral("4"));
    dialogs_->AnswerMessage(DialogAnswer::Ok);
    e.cmdokmsg_Click();
    EXPECT_EQ(dialogs_->shown().back().text, "You can only use one special tile per tile!");
    e.cmdcancelmsg_Click();
    EXPECT_EQ(e.state.level.SpecialTile.Get(3, 4), kWarpTile);

    // Screen warps.
    e.mnuEditScreenWarps_Click();
    dialogs_->AnswerOpen(Full("maps/cave.mvm"));
    e.cmdwbrowse_Click(0);
    e.cmdDone_Click();
    EXPECT_EQ(e.state.level.ScreenWarpTop, "\\maps\\cave.mvm");

    // A pile with equipment and an item, placed through the Insert menu.
    e.mnuInsertGI_Click();
    ClickMap(9, 2);
    ASSERT_TRUE(t_->NPFrame->isVisible());
    t_->txtVar->setText(QStringLiteral("&chest1"));
    SelectLine(t_->lstNP[1], "Short Sword-Sword");
    e.cmdMoveNP_Click(0);
    SelectLine(t_->lstNP[1], "Potion");
    e.cmdMoveNP_Click(0);
    EXPECT_EQ(t_->lstNP[0]->count(), 2);
    e.cmdGIs_Click(3);
    e.cmdGIs_Click(2);
    EXPECT_FALSE(e.setting);

    // Level enemies with a rate, saved as a set and loaded back.
    e.mnuEditEnemyLevels_Click();
    ASSERT_EQ(t_->minienlist->count(), 2);
    e.cmdaddenem_Click();
    Select(t_->minienlist, QStringLiteral("Goblin-Warrior"));
    t_->minlev->setText(QStringLiteral("1"));
    t_->maxlev->setText(QStringLiteral("All"));
    e.cmdaddenok_Click();
    e.txtencounter->setText(QStringLiteral("150"));
    e.txtencounter_Change();
    EXPECT_EQ(e.txtencounter->text(), QStringLiteral("100"));
    e.txtencounter->setText(QStringLiteral("30"));
    e.txtencounter_Change();
    dialogs_->AnswerSave(Full("sets/enemies/forest.mvl")).AnswerMessage(DialogAnswer::Ok);
    e.cmdcreateset_Click();
    EXPECT_EQ(ReadEnemySetFile(folder_ / "sets/enemies/forest.mvl")->size(), 1u);
    e.cmdCancelEn_Click();

    // Level music.
    e.mnuEditMusic_Click();
    EXPECT_EQ(e.state.level.LevelMusic, "\\sfx\\default.mid");
    e.cmdclosemusic_Click();
    EXPECT_FALSE(e.setting);

    dialogs_->AnswerSave(Full("maps/made.mvm"));
    e.mnuMapSaveAs_Click();
    ASSERT_FALSE(e.state.level.SaveFailed);
    EXPECT_FALSE(e.LChanged);

    std::string error;
    const std::optional<MapFile> map = ReadMapFile(folder_ / "maps/made.mvm", &error);
    ASSERT_TRUE(map) << error;
    ASSERT_EQ(map->specialTiles.size(), 3u);
    EXPECT_TRUE(map->specialTiles[0].isEnterMessage());
    EXPECT_EQ(map->specialTiles[0].text(), "Welcome");
    EXPECT_TRUE(map->specialTiles[1].isWarp());
    EXPECT_EQ(map->specialTiles[1].coordinates(), "3;4");
    EXPECT_EQ(map->specialTiles[1].targetMap(), "\\maps\\cave.mvm");
    EXPECT_EQ(map->specialTiles[1].arrival(), "2;SL");
    EXPECT_EQ(map->specialTiles[2].coordinates(), "5;6");
    EXPECT_EQ(map->specialTiles[2].source(), "John");
    EXPECT_EQ(map->screenWarps->top, "\\maps\\cave.mvm");
    ASSERT_EQ(map->piles.size(), 1u);
    EXPECT_EQ(map->piles[0].variable, "&chest1");
    EXPECT_EQ(map->piles[0].location, "9;2");
    ASSERT_EQ(map->piles[0].entries.size(), 2u);
    EXPECT_TRUE(map->piles[0].entries[0].isEquipment());
    EXPECT_EQ(map->piles[0].entries[0].data, "Sword:Short Sword:5:20//#20^1");
    EXPECT_TRUE(map->piles[0].entries[1].isItem());
    ASSERT_EQ(map->enemies.size(), 1u);
    EXPECT_EQ(map->enemies[0].ListLine(), "Goblin-Warrior 1 To All");
    EXPECT_EQ(map->encounterRate, "30");
    EXPECT_EQ(map->tune, "\\sfx\\default.mid");

    // The set loads on another map.
    dialogs_->AnswerMessage(DialogAnswer::Yes);
    e.mnuMapNew_Click();
    e.cmdokms_Click();
    EXPECT_TRUE(e.state.level.LevelEnemies.empty());
    EXPECT_EQ(t_->curwarps->count(), 0);
    e.mnuEditEnemyLevels_Click();
    dialogs_->AnswerOpen(Full("sets/enemies/forest.mvl")).AnswerMessage(DialogAnswer::Ok);
    e.cmdloadset_Click();
    EXPECT_EQ(e.state.level.LevelEnemies, "/Goblin-Warrior:1:All");
    EXPECT_EQ(t_->levenemies->count(), 1);
}

// An edit of a pile left without OK or Cancel changes nothing: the Insert
// menu's "Ground Item" then makes a new pile beside the one edited.
TEST_F(ObjectToolsWindow, InsertMakesANewPileAfterAnEditLeftWithoutOk) {
    LevelMaker& e = *editor_;
    const struct {
        const char* name;
        std::function<void()> leave;
    } ways[] = {
        {"Close", [&] { e.cmdGIs_Click(2); }},
        {"location pick given up for a palette tile",
         [&] {
             e.cmdGIs_Click(5);
             e.picTiles_MouseDown(3 * 15, 3 * 15);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        e.ClearLevel(1);
        e.mnuEditGIs_Click();
        e.cmdGIs_Click(0);
        t_->txtVar->setText(QStringLiteral("&chest"));
        e.cmdGIs_Click(5);
        ClickMap(3, 3);
        e.cmdGIs_Click(3);
        ASSERT_EQ(ListLines(t_->lstGIs), std::vector<std::string>{"&chest [3, 3]"});

        SelectLine(t_->lstGIs, "&chest [3, 3]");
        e.cmdGIs_Click(6);
        ASSERT_TRUE(t_->NPFrame->isVisible());
        way.leave();
        ASSERT_FALSE(e.setting);

        e.mnuInsertGI_Click();
        ClickMap(8, 9);
        ASSERT_TRUE(t_->NPFrame->isVisible());
        t_->txtVar->setText(QStringLiteral("&barrel"));
        e.cmdGIs_Click(3);
        EXPECT_EQ(PileListLines(e.state.level.GroundPiles),
                  (std::vector<std::string>{"&chest [3, 3]", "&barrel [8, 9]"}));
        e.cmdGIs_Click(2);
    }
}

// Texts and file names the map's records cannot hold: each is refused with
// its notice before anything changes, so no record is saved that the editor
// or the game would read back as something else.
// Down in the warp list and in the message list fills the boxes as a click
// does, and Update acts on the line the arrows chose.
TEST_F(ObjectToolsWindow, TheArrowsChooseAWarpAndAMessageAsAClickDoes) {
    LevelMaker& e = *editor_;
    for (const auto& [x, y, targetX] : {std::tuple{3, 4, "1"}, std::tuple{6, 7, "5"}}) {
        e.ctile_Click(1);
        ClickMap(x, y);
        t_->txtTargLevel->setText(QStringLiteral("\\maps\\cave.mvm"));
        t_->txtTargx->setText(QString::fromLatin1(targetX));
        t_->txtTargy->setText(QStringLiteral("2"));
        e.cmdDoneWarp_Click();
    }
    e.mnuEditWarps_Click();
    ASSERT_EQ(ListLines(t_->curwarps), (std::vector<std::string>{"3, 4", "6, 7"}));
    ClickLine(t_->curwarps, 0);
    EXPECT_EQ(t_->updWarpx->text(), QStringLiteral("3"));
    PressKey(Qt::Key_Down);
    EXPECT_EQ(t_->updWarpx->text(), QStringLiteral("6"));
    EXPECT_EQ(t_->updWarpy->text(), QStringLiteral("7"));
    EXPECT_EQ(t_->updTargx->text(), QStringLiteral("5"));
    t_->updTargy->setText(QStringLiteral("9"));
    dialogs_->AnswerMessage(DialogAnswer::Ok);
    e.cmdUpdateWarp_Click();
    EXPECT_EQ(LastMessage(), "Warp updated Successfully!");
    EXPECT_EQ(e.state.level.Warps.Get(6, 7).targetPos, "5;9");
    EXPECT_EQ(e.state.level.Warps.Get(3, 4).targetPos, "1;2");
    e.mnuEditWarps_Click();

    for (const auto& [x, y, text] : {std::tuple{8, 8, "Hello"}, std::tuple{9, 9, "Farewell"}}) {
        e.ctile_Click(2);
        ClickMap(x, y);
        t_->txtmsggiver->setPlainText(QStringLiteral("John"));
        t_->rtfmessage->setPlainText(QString::fromLatin1(text));
        e.cmdokmsg_Click();
    }
    e.mnuEditMessages_Click();
    ASSERT_EQ(t_->curmsg->count(), 2);
    ClickLine(t_->curmsg, 0);
    EXPECT_EQ(t_->updmessage->toPlainText(), QStringLiteral("Hello"));
    PressKey(Qt::Key_Down);
    EXPECT_EQ(t_->updmessage->toPlainText(), QStringLiteral("Farewell"));
    EXPECT_EQ(t_->txtmsgcoord[2]->text(), QStringLiteral("9"));
    t_->updmessage->setPlainText(QStringLiteral("Goodbye"));
    dialogs_->AnswerMessage(DialogAnswer::Ok);
    e.cmdmsgupdate_Click();
    EXPECT_EQ(LastMessage(), "Message updated successfully!");
    EXPECT_EQ(e.state.level.Messages.Get(9, 9).text, "Goodbye");
    EXPECT_EQ(e.state.level.Messages.Get(8, 8).text, "Hello");
}

// Lists without a handler of their own: the first Down after Tab brought
// the focus in selects the line the list marks, its first, and Remove acts
// on that line.
TEST_F(ObjectToolsWindow, TheFirstArrowAfterTabChoosesTheFirstPileAndTheFirstEnemy) {
    LevelMaker& e = *editor_;
    const struct {
        const char* name;
        std::function<QListWidget*()> fill;  // two lines, the list's frame open
        std::function<void()> remove;
        std::function<void()> close;
    } cases[] = {
        {"the piles",
         [&] {
             e.mnuEditGIs_Click();
             for (const auto& [variable, x] : {std::pair{"&chest", 3}, std::pair{"&barrel", 5}}) {
                 e.cmdGIs_Click(0);
                 t_->txtVar->setText(QString::fromLatin1(variable));
                 e.cmdGIs_Click(5);
                 ClickMap(x, 3);
                 e.cmdGIs_Click(3);
             }
             return t_->lstGIs;
         },
         [&] { e.cmdGIs_Click(1); }, [&] { e.cmdGIs_Click(2); }},
        {"the level's enemies",
         [&] {
             e.mnuEditEnemyLevels_Click();
             for (const char* enemy : {"Goblin-Warrior", "Orc-Mage"}) {
                 e.cmdaddenem_Click();
                 Select(t_->minienlist, QString::fromLatin1(enemy));
                 t_->minlev->setText(QStringLiteral("1"));
                 t_->maxlev->setText(QStringLiteral("All"));
                 e.cmdaddenok_Click();
             }
             return t_->levenemies;
         },
         [&] { e.cmdremenem_Click(); }, [&] { e.cmdCancelEn_Click(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QListWidget* list = c.fill();
        ASSERT_EQ(list->count(), 2);
        const std::string second = ListLines(list)[1];
        GiveFocus(list, Qt::TabFocusReason);
        PressKey(Qt::Key_Down);
        EXPECT_EQ(platform::SelectedRow(list), 0);
        c.remove();
        EXPECT_EQ(ListLines(list), std::vector<std::string>{second});
        c.close();
    }
}

// Each frame of the object tools covers part of the level editor (the map,
// the palette, a frame under a frame): Tab and Backtab, from the frame's
// first control, stop only at what the window shows.
TEST_F(ObjectToolsWindow, TabStopsOnlyAtWhatEachFrameLeavesInSight) {
    for (const ToolFrame& f : ToolFrames()) {
        SCOPED_TRACE(f.name);
        f.open();
        QWidget* frame = f.frame();
        ASSERT_TRUE(frame->isVisible());
        QWidget* first = FirstTabStop(*frame);
        ASSERT_NE(first, nullptr);
        GiveFocus(first, Qt::OtherFocusReason);
        EXPECT_EQ(StopsOutOfSight(), std::vector<std::string>{});
        f.close();
    }
}

// Each frame of the object tools, opened, takes the keys at the first
// control of its Tab round, in sight, where a word typed changes nothing
// else; closed, it leaves the focus on a control the window shows.
TEST_F(ObjectToolsWindow, EachFrameTakesTheKeysWhenItOpensAndLeavesThemInSight) {
    for (const ToolFrame& f : ToolFrames()) {
        SCOPED_TRACE(f.name);
        f.open();
        QApplication::processEvents();
        EXPECT_EQ(FocusFaults(FirstTabStop(*f.frame())), std::vector<std::string>{});
        f.close();
        QApplication::processEvents();
        const QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus == nullptr || focus->isWindow() || Shows(focus)) << ControlName(focus);
    }
}

TEST_F(ObjectToolsWindow, ThePileListsToolTipsFollowTheChoice) {
    for (int i = 0; i < 2; ++i) ExpectTheToolTipFollowsTheChoice(t_->lstNP[i], "lstNP(" + std::to_string(i) + ")");
}

// A press that a refused special tile answers with a message box ends there:
// the pointer moved over the map afterwards, no button held, places nothing.
TEST_F(ObjectToolsWindow, ARefusedSpecialTileThenAHoverPlacesNothing) {
    LevelMaker& e = *editor_;
    e.ctile_Click(2);
    ClickMap(4, 4);
    t_->rtfmessage->setPlainText(QStringLiteral("Here"));
    e.cmdokmsg_Click();
    ASSERT_EQ(e.state.level.SpecialTile.Get(4, 4), kMessageTile);
    for (const int armed : {1, 2}) {  // the warp tile, the message tile
        SCOPED_TRACE(armed);
        e.ctile_Click(armed);
        dialogs_->AnswerMessage(DialogAnswer::Ok);
        e.showlevel_MouseDown(4 * 360 + 100, 4 * 360 + 100);  // the box takes the release
        EXPECT_EQ(LastMessage(), "You can only use one special tile per tile!");
        const std::size_t boxes = dialogs_->shown().size();
        e.showlevel_MouseMove(6 * 360 + 100, 4 * 360 + 100);
        EXPECT_EQ(dialogs_->shown().size(), boxes);
        EXPECT_FALSE(e.setting);
        EXPECT_FALSE(t_->WarpFrame->isVisible());
        EXPECT_FALSE(t_->msgframe->isVisible());
        EXPECT_EQ(e.state.level.SpecialTile.Get(6, 4), kNoSpecialTile);
    }
}

class UnfitTextWindow : public ObjectToolsWindow {};

TEST_F(UnfitTextWindow, AWarpTheMapCannotHoldIsRefusedAndNothingChanges) {
    LevelMaker& e = *editor_;
    struct Case {
        const char* target;
        const char* x;
        const char* y;
        const char* notice;
    };
    const Case cases[] = {
        {"\\maps/cave.mvm", "1", "2", "The Target Level box cannot hold the character \"/\"!"},
        {"\\maps\\cave.mvm", "1/2", "2", "The Target X box cannot hold the character \"/\"!"},
        {"\\maps\\cave.mvm", "3|4", "2", "The Target X box cannot hold the character \"|\"!"},
        {"\\maps\\cave.mvm", "1", "2^1", "The Target Y box cannot hold the character \"^\"!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        e.ctile_Click(1);
        ClickMap(3, 4);
        ASSERT_TRUE(t_->WarpFrame->isVisible());
        t_->txtTargLevel->setText(QString::fromLatin1(c.target));
        t_->txtTargx->setText(QString::fromLatin1(c.x));
        t_->txtTargy->setText(QString::fromLatin1(c.y));
        e.LChanged = false;
        dialogs_->AnswerMessage(DialogAnswer::Ok);
        e.cmdDoneWarp_Click();
        EXPECT_EQ(LastMessage(), c.notice);
        EXPECT_EQ(e.state.level.SpecialTile.Get(3, 4), kNoSpecialTile);
        EXPECT_FALSE(e.LChanged);
        EXPECT_TRUE(t_->WarpFrame->isVisible());
        e.cmdcancelwarp_Click();
    }

    // "Update" of a placed warp.
    e.ctile_Click(1);
    ClickMap(3, 4);
    t_->txtTargLevel->setText(QStringLiteral("\\maps\\cave.mvm"));
    t_->txtTargx->setText(QStringLiteral("1"));
    t_->txtTargy->setText(QStringLiteral("2"));
    e.cmdDoneWarp_Click();
    ASSERT_EQ(e.state.level.SpecialTile.Get(3, 4), kWarpTile);
    e.mnuEditWarps_Click();
    Select(t_->curwarps, QStringLiteral("3, 4"));
    e.curwarps_Click();
    t_->updTargy->setText(QStringLiteral("2^1"));
    dialogs_->AnswerMessage(DialogAnswer::Ok);
    e.cmdUpdateWarp_Click();
    EXPECT_EQ(LastMessage(), "The Target Y box cannot hold the character \"^\"!");
    EXPECT_EQ(e.state.level.Warps.Get(3, 4).targetPos, "1;2");
}

TEST_F(UnfitTextWindow, ABrowsedMapNameTheWarpCannotHoldIsRefused) {
    LevelMaker& e = *editor_;
    e.ctile_Click(0);
    ClickMap(1, 1);  // the default start
    WriteMap("\\maps\\a|b.mvm", SampleMap(18, 17));
    WriteMap("\\maps\\up^hill.mvm", SampleMap(18, 17));

    e.ctile_Click(1);
    ClickMap(3, 4);
    dialogs_->AnswerOpen(Full("maps/up^hill.mvm")).AnswerMessage(DialogAnswer::Ok);
    e.cmdBrowse_Click();
    EXPECT_EQ(LastMessage(), "The Target Level box cannot hold the character \"^\"!");
    EXPECT_TRUE(t_->txtTargLevel->text().isEmpty());
    e.cmdcancelwarp_Click();

    e.mnuEditWarps_Click();
    dialogs_->AnswerOpen(Full("maps/a|b.mvm")).AnswerMessage(DialogAnswer::Ok);
    e.cmdBrowse1_Click();
    EXPECT_EQ(LastMessage(), "The Target Level box cannot hold the character \"|\"!");
    EXPECT_TRUE(t_->updTargLevel->text().isEmpty());
    e.mnuEditWarps_Click();

    // A screen warp is split at "|" only: "^" is written and read back whole.
    e.mnuEditScreenWarps_Click();
    dialogs_->AnswerOpen(Full("maps/a|b.mvm")).AnswerMessage(DialogAnswer::Ok);
    e.cmdwbrowse_Click(1);
    EXPECT_EQ(LastMessage(), "The Bottom box cannot hold the character \"|\"!");
    EXPECT_TRUE(t_->lblscreenwarp[1]->text().isEmpty());
    dialogs_->AnswerOpen(Full("maps/up^hill.mvm"));
    e.cmdwbrowse_Click(0);
    e.cmdDone_Click();
    dialogs_->AnswerSave(Full("maps/made.mvm"));
    e.mnuMapSaveAs_Click();
    ASSERT_FALSE(e.state.level.SaveFailed);
    const std::optional<MapFile> map = ReadMapFile(folder_ / "maps/made.mvm");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->screenWarps->top, "\\maps\\up^hill.mvm");
    EXPECT_EQ(map->screenWarps->bottom, "");
}

TEST_F(UnfitTextWindow, ASetOrAPileArticleTheMapCannotHoldChangesNothing) {
    LevelMaker& e = *editor_;
    // A "^" in a set would move the encounter rate of the saved map.
    e.state.level.LevelEnemies = "/Rat-Warrior:1:2";
    e.state.level.EncounterRate = "30";
    e.mnuEditEnemyLevels_Click();
    WriteFile("\\sets\\enemies\\rate.mvl", "\"/Goblin-Warrior:1:5^40\"\r\n");
    dialogs_->AnswerOpen(Full("sets/enemies/rate.mvl"))
        .AnswerMessage(DialogAnswer::Ok)
        .AnswerMessage(DialogAnswer::Ok);
    e.cmdloadset_Click();
    EXPECT_EQ(LastMessage(),
              "The highest Required Player Level box cannot hold the character \"^\"!");
    EXPECT_EQ(e.state.level.LevelEnemies, "/Rat-Warrior:1:2");
    EXPECT_EQ(e.state.level.EncounterRate, "30");
    e.cmdCancelEn_Click();

    // An item whose name holds the pile's "§".
    WriteFile("\\config\\item lists\\itemlist.mvc",
              "\"\xD7Salt\xA7Rock\xD6" "1\xD6\xD6\xD6" "1\xD6" "1\xD7Potion\xD6" "1\xD6\xD6\xD6" "1\xD6" "1\"\r\n");
    e.mnuInsertGI_Click();
    ClickMap(9, 2);
    ASSERT_TRUE(t_->NPFrame->isVisible());
    SelectLine(t_->lstNP[1], "Salt\xA7Rock");
    dialogs_->AnswerMessage(DialogAnswer::Ok);
    e.cmdMoveNP_Click(0);
    EXPECT_EQ(LastMessage(), "The In Pile box cannot hold the character \"\xA7\"!");
    EXPECT_TRUE(t_->pile.PileContents.empty());
    SelectLine(t_->lstNP[1], "Potion");
    e.cmdMoveNP_Click(0);
    EXPECT_EQ(t_->lstNP[0]->count(), 1);

    // The pile's variable is kept among the saved game's variables.
    t_->txtVar->setText(QStringLiteral("&chest=1"));
    dialogs_->AnswerMessage(DialogAnswer::Ok);
    e.cmdGIs_Click(3);
    EXPECT_EQ(LastMessage(), "The Variable box cannot hold the character \"=\"!");
    EXPECT_TRUE(e.state.level.GroundPiles.empty());
}

TEST_F(UnfitTextWindow, AFileEditorSectionWithADoubleQuoteIsNotSaved) {
    LevelMaker& e = *editor_;
    e.mnuToolFile_Click();
    dialogs_->AnswerOpen(Full("maps/cave.mvm"));
    e.cmdloadcont_Click();
    const std::string before = *ReadFileBytes(folder_ / "maps/cave.mvm");
    // A quote typed after every section's word.
    const QString text = t_->txtfilecontents->toPlainText();
    for (qsizetype at = text.lastIndexOf(QStringLiteral("StartSection")); at >= 0;
         at = at == 0 ? -1 : text.lastIndexOf(QStringLiteral("StartSection"), at - 1))
        TypeInBox(*t_->txtfilecontents, at + 12, 0, QStringLiteral("\""));
    dialogs_->AnswerMessage(DialogAnswer::Ok);
    e.cmdsavcont_Click();
    EXPECT_EQ(LastMessage(), "The Morvane File Editor box cannot hold the character \"\"\"!");
    EXPECT_EQ(*ReadFileBytes(folder_ / "maps/cave.mvm"), before);
}

TEST_F(ObjectToolsWindow, ABrokenSetChangesNothing) {
    LevelMaker& e = *editor_;
    e.state.level.LevelEnemies = "/Rat-Warrior:1:2";
    e.mnuEditEnemyLevels_Click();
    WriteFile("\\sets\\enemies\\broken.mvl", "\"/Goblin-Warrior:1\"\r\n");
    dialogs_->AnswerOpen(Full("sets/enemies/broken.mvl"))
        .AnswerMessage(DialogAnswer::Ok)
        .AnswerMessage(DialogAnswer::Ok);
    e.cmdloadset_Click();
    EXPECT_EQ(dialogs_->shown()[1].text, "There was an error while loading an enemy set!");
    EXPECT_EQ(e.state.level.LevelEnemies, "/Rat-Warrior:1:2");
    ASSERT_EQ(t_->levenemies->count(), 1);
    EXPECT_EQ(t_->levenemies->item(0)->text(), QStringLiteral("Rat-Warrior 1 To 2"));
}

// A rate that is no number stays as typed, with no notice: not while it is
// typed, not when the box loses the focus, not when the frame closes; the
// map keeps it as typed. Only a text the map cannot hold is refused, and
// only when the frame closes.
TEST_F(ObjectToolsWindow, ARateThatIsNoNumberStaysAsTyped) {
    LevelMaker& e = *editor_;
    e.state.level.EncounterRate = "10";
    const struct {
        QString typed;
        const char* kept;
        const char* notice;  // on closing the frame; nullptr: none
    } cases[] = {
        {QStringLiteral("abc"), "abc", nullptr},
        {QString(), "0", nullptr},
        {QStringLiteral("5^"), "10", "The Encounter Rate box cannot hold the character \"^\"!"},
        {QStringLiteral("1\"2"), "10", "The Encounter Rate box cannot hold the character \"\"\"!"},
        {QString::fromUtf8("\u03a9"), "10", "The Encounter Rate box cannot hold the letter U+03A9 (letter 1 of its text): Morvane's files keep only "
                                                "Western European letters. Please write it another way."},
    };
    const bool closeWithTheMenu[] = {false, true};
    for (const bool byMenu : closeWithTheMenu)
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed.toStdString() + (byMenu ? " closed from the menu" : " closed with Close"));
            e.state.level.EncounterRate = "10";
            e.mnuEditEnemyLevels_Click();
            ASSERT_TRUE(t_->EnLevFrame->isVisible());
            const std::size_t shown = dialogs_->shown().size();
            e.txtencounter->setText(c.typed);
            e.txtencounter_Change();
            Q_EMIT e.txtencounter->editingFinished();
            EXPECT_EQ(dialogs_->shown().size(), shown) << "a notice before the frame closes";
            if (c.notice) dialogs_->AnswerMessage(DialogAnswer::Ok);
            if (byMenu)
                e.mnuEditEnemyLevels_Click();
            else
                e.cmdCancelEn_Click();
            EXPECT_FALSE(t_->EnLevFrame->isVisible());
            EXPECT_FALSE(e.setting);
            EXPECT_EQ(e.state.level.EncounterRate, c.kept);
            if (c.notice) {
                ASSERT_EQ(dialogs_->shown().size(), shown + 1);
                EXPECT_EQ(dialogs_->shown().back().text, c.notice);
                EXPECT_EQ(e.txtencounter->text(), QStringLiteral("10"));
            } else {
                EXPECT_EQ(dialogs_->shown().size(), shown);
                EXPECT_EQ(e.txtencounter->text(), c.typed);
            }
        }
}

TEST_F(ObjectToolsWindow, FramesOpenAndCloseByTheSettingFlag) {
    LevelMaker& e = *editor_;
    e.mnuEditWarps_Click();
    EXPECT_TRUE(e.setting);
    e.mnuEditMessages_Click();  // another tool is open: nothing
    EXPECT_FALSE(t_->msgedit->isVisible());
    e.mnuInsertGI_Click();
    EXPECT_FALSE(e.state.pick.InsertMode);
    e.mnuEditWarps_Click();
    EXPECT_FALSE(e.setting);
    e.mnuInsertNPC_Click();
    e.mnuInsertGI_Click();  // a pending pick keeps its kind
    EXPECT_EQ(e.state.pick.InsertKind, kInsertNPC);
}

// The message tool's frames hold the cell, the text and the activation each
// under its caption, and show every box, caption and button whole.
TEST_F(ObjectToolsWindow, TheMessageFramesGroupTheirBoxesUnderTheirCaptions) {
    LevelMaker& e = *editor_;
    auto caption = [](const QWidget* control) {
        const auto* group = qobject_cast<const QGroupBox*>(control->parentWidget());
        return group != nullptr ? group->title().toStdString() : std::string("(no frame)");
    };
    auto checkShown = [](QGroupBox* frame) {
        EXPECT_EQ(test::LabelsCutOff(*frame->window()), std::vector<std::string>{}) << frame->title().toStdString();
        EXPECT_EQ(test::ButtonsOutOfSight(*frame), std::vector<std::string>{}) << frame->title().toStdString();
        for (const QRadioButton* option : frame->findChildren<QRadioButton*>())
            EXPECT_LE(option->sizeHint().width(), option->width()) << option->text().toStdString();
    };
    struct Frame {
        QGroupBox* frame;
        int firstCell;
        QPlainTextEdit *source, *text;
        QRadioButton *touch, *enters;
        const char* textCaption;
    };
    // "Message Properties", opened by a click on the map with the message
    // tile, and "Edit Messages", opened from the Edit menu.
    e.ctile_Click(2);
    ClickMap(5, 6);
    const Frame made{t_->msgframe, 0, t_->txtmsggiver, t_->rtfmessage, t_->optptouchs, t_->optpenters,
                     "Enter Message Info"};
    const Frame edited{t_->msgedit, 2, t_->updmsggiver, t_->updmessage, t_->updptouchs, t_->updpenters, "Message"};
    for (const Frame& f : {made, edited}) {
        if (f.frame == t_->msgedit) {
            e.cmdcancelmsg_Click();
            e.mnuEditMessages_Click();
        }
        const std::string name = f.frame->title().toStdString();
        ASSERT_TRUE(f.frame->isVisible()) << name;
        EXPECT_EQ(caption(t_->txtmsgcoord[f.firstCell]), "Message Tile Location") << name;
        EXPECT_EQ(caption(t_->txtmsgcoord[f.firstCell + 1]), "Message Tile Location") << name;
        EXPECT_EQ(caption(f.source), f.textCaption) << name;
        EXPECT_EQ(caption(f.text), f.textCaption) << name;
        EXPECT_EQ(caption(f.touch), "Activation Options") << name;
        EXPECT_EQ(caption(f.enters), "Activation Options") << name;
        checkShown(f.frame);
    }
    e.mnuEditMessages_Click();
}

TEST_F(ObjectToolsWindow, TheTuneStartsOverOnlyAfterAPlayThatCompleted) {
    LevelMaker& e = *editor_;
    WriteFile("\\sfx\\tune.mid", std::string("MThd\0\0\0\x06\0\0\0\x01\0\x60MTrk\0\0\0\x04\0\xFF\x2F\0", 26));
    e.mnuToolsMidi_Click();
    dialogs_->AnswerMessage(DialogAnswer::Ok);
    e.cmdplay_Click();
    EXPECT_EQ(dialogs_->shown().back().text, "Enter a path for the midi!");
    dialogs_->AnswerOpen(Full("sfx/tune.mid"));
    e.cmdbrowsemidis_Click();
    e.cmdplay_Click();
    EXPECT_EQ(e.tools.lblcurplaying->text(), QStringLiteral("\\sfx\\tune.mid"));
    EXPECT_EQ(e.mvmid2.CurrentMode(), platform::SequencerDevice::Mode::Playing);

    // A Done that reports the device's own Close does not restart it.
    e.mvmid2_Done(platform::SequencerDevice::kNotifyAborted);
    e.mvmid2_Done(platform::SequencerDevice::kNotifySuccessful);  // the tune's end
    EXPECT_EQ(e.mvmid2.CurrentMode(), platform::SequencerDevice::Mode::Playing);

    // Browsing another tune while this one plays: the loop goes on with the
    // tune that played, the one "Midi being used:" names.
    WriteFile("\\sfx\\other.mid", std::string("MThd\0\0\0\x06\0\0\0\x01\0\x60MTrk\0\0\0\x04\0\xFF\x2F\0", 26));
    dialogs_->AnswerOpen(Full("sfx/other.mid"));
    e.cmdbrowsemidis_Click();
    e.mvmid2_Done(platform::SequencerDevice::kNotifySuccessful);
    EXPECT_EQ(e.mvmid2.FileName(), Full("sfx/tune.mid"));
    EXPECT_EQ(e.tools.lblcurplaying->text(), QStringLiteral("\\sfx\\tune.mid"));
    EXPECT_EQ(e.mvmid2.CurrentMode(), platform::SequencerDevice::Mode::Playing);

    // A tune that can no longer be opened ends the loop instead of looping.
    std::filesystem::remove(folder_ / "sfx/tune.mid");
    e.mvmid2_Done(platform::SequencerDevice::kNotifySuccessful);
    EXPECT_EQ(e.tools.lblcurplaying->text(), QStringLiteral("None"));
    e.mvmid2_Done(platform::SequencerDevice::kNotifySuccessful);
    EXPECT_NE(e.mvmid2.CurrentMode(), platform::SequencerDevice::Mode::Playing);

    e.cmdstop_Click();
    e.mvmid2_Done(platform::SequencerDevice::kNotifySuccessful);
    EXPECT_NE(e.mvmid2.CurrentMode(), platform::SequencerDevice::Mode::Playing);
}

// A tune the synthesizer cannot play (timed in SMPTE frames) is never shown
// playing: the player says it failed and names no tune.
TEST_F(ObjectToolsWindow, ATuneThatCannotBePlayedIsReportedAndNotShownPlaying) {
    LevelMaker& e = *editor_;
    WriteFile("\\sfx\\frames.mid", test::SmpteTimedTune());
    e.mnuToolsMidi_Click();
    dialogs_->AnswerOpen(Full("sfx/frames.mid"));
    e.cmdbrowsemidis_Click();
    const std::size_t before = dialogs_->shown().size();
    dialogs_->AnswerMessage(DialogAnswer::Ok).AnswerMessage(DialogAnswer::Ok);
    e.cmdplay_Click();
    const auto& shown = dialogs_->shown();
    ASSERT_EQ(shown.size(), before + 2);
    EXPECT_EQ(shown[before].text, "There was an error using Morvane midi player!");
    EXPECT_NE(shown[before + 1].text.find("SMPTE"), std::string::npos) << shown[before + 1].text;
    EXPECT_EQ(e.tools.lblcurplaying->text(), QStringLiteral("None"));
    EXPECT_NE(e.mvmid2.CurrentMode(), platform::SequencerDevice::Mode::Playing);
    platform::AdvanceVirtualClock(5000);
    EXPECT_EQ(dialogs_->shown().size(), before + 2);
    EXPECT_EQ(e.tools.lblcurplaying->text(), QStringLiteral("None"));
}

TEST_F(ObjectToolsWindow, FileEditorAndCommentLogFailuresAreReported) {
    LevelMaker& e = *editor_;
    e.mnuToolFile_Click();
    dialogs_->AnswerMessage(DialogAnswer::Ok);
    e.cmdsavcont_Click();  // nothing loaded
    EXPECT_EQ(dialogs_->shown().back().text, "There is no whole file loaded to save! Load a file first.");

    dialogs_->AnswerOpen(Full("maps/cave.mvm"));
    e.cmdloadcont_Click();
    EXPECT_EQ(t_->filecontentframe->title(), QStringLiteral("Morvane File Editor (cave.mvm)"));
    const std::string before = *ReadFileBytes(folder_ / "maps/cave.mvm");
    // Two sections merged: the map would be short of an item.
    TypeInBox(*t_->txtfilecontents, t_->txtfilecontents->toPlainText().lastIndexOf(QStringLiteral("StartSection")), 12,
              QString());
    dialogs_->AnswerMessage(DialogAnswer::Ok);
    e.cmdsavcont_Click();
    EXPECT_EQ(dialogs_->shown().back().text, "This file must hold 17 sections, but the text holds 16. Nothing was saved.");
    EXPECT_EQ(*ReadFileBytes(folder_ / "maps/cave.mvm"), before);
    e.cmdclosefilecontent_Click();
    EXPECT_FALSE(e.setting);

    // A log that cannot be written is reported; the old log stays whole.
    const std::filesystem::path log = folder_ / "notes.mvc";
    const std::string old = *ReadFileBytes(log);
    std::filesystem::permissions(log, std::filesystem::perms::owner_read, std::filesystem::perm_options::replace);
    e.txtLog->setPlainText(QStringLiteral("new notes"));
    dialogs_->AnswerMessage(DialogAnswer::Ok);
    e.cmdComment_Click();
    EXPECT_NE(dialogs_->shown().back().text.find("could not be saved"), std::string::npos);
    EXPECT_EQ(*ReadFileBytes(log), old);
    std::filesystem::permissions(log, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
    e.cmdComment_Click();
    EXPECT_EQ(*ReadFileBytes(log), "\"new notes\"\r\n");
}

// A map's tile item is one line of megabytes: the box shows it in blocks of
// its own, and what is saved is what the file held, edits included.
TEST_F(ObjectToolsWindow, FileEditorShowsALongLineInBlocksAndSavesItWhole) {
    LevelMaker& e = *editor_;
    WriteMap("\\maps\\wide.mvm", SampleMap(120, 90));
    const auto texts = [&] {
        std::vector<std::string> out;
        const auto read = ReadRecordFile(folder_ / "maps/wide.mvm", 17);
        for (const RecordItem& item : *read) out.push_back(item.AsText());
        return out;
    };
    const std::vector<std::string> items = texts();
    e.mnuToolFile_Click();
    dialogs_->AnswerOpen(Full("maps/wide.mvm"));
    e.cmdloadcont_Click();
    const QTextDocument* shown = t_->txtfilecontents->document();
    EXPECT_GT(shown->blockCount(), 50);
    for (QTextBlock b = shown->begin(); b != shown->end(); b = b.next()) ASSERT_LE(b.length(), 1002);

    e.cmdsavcont_Click();
    ASSERT_EQ(texts(), items);
    const std::string before = *ReadFileBytes(folder_ / "maps/wide.mvm");

    // One break taken away by the user, one mark deleted alone, a letter typed
    // on either side of a third: none of the box's own breaks reaches the file.
    PlainTextBox& box = *t_->txtfilecontents;
    const QString mark = QStringLiteral("\u200B\n");
    qsizetype at = box.toPlainText().indexOf(mark);
    TypeInBox(box, at + 1, 1, {});
    at = box.toPlainText().indexOf(mark, at + 1);
    TypeInBox(box, at, 1, {});
    at = box.toPlainText().indexOf(mark, at + 1);
    TypeInBox(box, at + 2, 0, QStringLiteral("y"));
    TypeInBox(box, at, 0, QStringLiteral("x"));
    e.cmdsavcont_Click();
    const std::string after = *ReadFileBytes(folder_ / "maps/wide.mvm");
    EXPECT_EQ(after.size(), before.size() + 2);  // the typed letters
    EXPECT_EQ(after.find("\xE2\x80\x8B"), std::string::npos);
    EXPECT_EQ(after.find('?'), std::string::npos);
}

// A file saved without an edit is written as it was read: an item's lone
// line feed and lone carriage return stay, also when the author edits
// another item. A zero-width space pasted from a web page before a line
// break is the author's letter, not one of the box's own block breaks: it is
// refused, and the file kept.
TEST_F(ObjectToolsWindow, TheFileEditorWritesWhatWasNotEditedAsItWasRead) {
    LevelMaker& e = *editor_;
    std::vector<std::string> items = {"Old\nMill", "Old\rMill", "Old\r\nMill\n\r", std::string(2500, '7')};
    items.resize(17, "x");
    const auto fileOf = [](const std::vector<std::string>& texts) {
        std::string bytes;
        for (const std::string& t : texts) bytes += FormatRecordLine({RecordItem::MakeText(t)});
        return bytes;
    };
    WriteFile("\\maps\\mill.mvm", fileOf(items));
    e.mnuToolFile_Click();
    dialogs_->AnswerOpen(Full("maps/mill.mvm"));
    e.cmdloadcont_Click();
    e.cmdsavcont_Click();
    EXPECT_EQ(*ReadFileBytes(folder_ / "maps/mill.mvm"), fileOf(items));

    // A letter typed into the last item, as the keyboard does.
    QTextCursor cursor(t_->txtfilecontents->document());
    cursor.movePosition(QTextCursor::End);
    t_->txtfilecontents->setTextCursor(cursor);
    t_->txtfilecontents->insertPlainText(QStringLiteral("y"));
    e.cmdsavcont_Click();
    items.back() += "y";
    EXPECT_EQ(*ReadFileBytes(folder_ / "maps/mill.mvm"), fileOf(items));

    // Pasted at the end of the first item.
    cursor.setPosition(static_cast<int>(t_->txtfilecontents->toPlainText().indexOf(QStringLiteral("Mill")) + 4));
    t_->txtfilecontents->setTextCursor(cursor);
    t_->txtfilecontents->insertPlainText(QStringLiteral("Old\u200B\nMill"));
    dialogs_->AnswerMessage(DialogAnswer::Ok);
    e.cmdsavcont_Click();
    EXPECT_NE(dialogs_->shown().back().text.find("The Morvane File Editor box cannot hold the letter U+200B"),
              std::string::npos)
        << dialogs_->shown().back().text;
    EXPECT_EQ(*ReadFileBytes(folder_ / "maps/mill.mvm"), fileOf(items));
}

TEST_F(ObjectToolsWindow, TheTextBoxesKeepANoBreakSpace) {
    LevelMaker& e = *editor_;
    MapFile map = SampleMap(18, 17);
    map.extra = GameValue::Text("Old\xA0Mill");
    WriteMap("\\maps\\mill.mvm", map);
    e.mnuToolFile_Click();
    dialogs_->AnswerOpen(Full("maps/mill.mvm"));
    e.cmdloadcont_Click();
    e.cmdsavcont_Click();
    const std::optional<MapFile> saved = ReadMapFile(folder_ / "maps/mill.mvm");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->extra.asText(), "Old\xA0Mill");
    e.cmdclosefilecontent_Click();

    // The comment log is written back on every exit: untouched, it is unchanged.
    const std::string log = "\"Bridge\xA0" "done\"\r\n";
    WriteFile("\\notes.mvc", log);
    LevelMaker other;
    other.EndProgram = [] {};
    other.Form_Load();
    dialogs_->AnswerMessage(DialogAnswer::Yes);
    ASSERT_TRUE(other.Form_Unload());
    EXPECT_EQ(*ReadFileBytes(folder_ / "notes.mvc"), log);
}

TEST_F(ObjectToolsWindow, CreatorPagesToggleWithTheWindow) {
    LevelMaker& e = *editor_;
    QWidget creators;
    std::vector<CreatorsPage> opened;
    Creators().window = [&] { return &creators; };
    Creators().openPage = [&](CreatorsPage page) {
        opened.push_back(page);
        e.setting = true;
        creators.show();
        return true;
    };
    e.mnuToolsItemCreator_Click();
    EXPECT_TRUE(creators.isVisible());
    e.mnuToolsSpellCreator_Click();  // the window shows: it closes instead of switching
    EXPECT_FALSE(creators.isVisible());
    EXPECT_FALSE(e.setting);
    e.mnuEditWarps_Click();
    e.mnuToolsMiscCreator_Click();  // another tool is open: nothing
    EXPECT_EQ(opened, std::vector<CreatorsPage>{CreatorsPage::Items});
    Creators() = CreatorsHooks{};
}

TEST_F(ObjectToolsWindow, AMissingPixwrightIsReported) {
    dialogs_->AnswerMessage(DialogAnswer::Ok).AnswerMessage(DialogAnswer::Ok);
    editor_->mnuToolsPixwright_Click();
    EXPECT_NE(dialogs_->shown()[0].text.find("Pixwright could not be started"), std::string::npos);
}

}  // namespace
}  // namespace mv::test
