// Every window of the game, of the tools and of Pixwright opened on data
// whose texts are all markup: names, descriptions, races, stats, questions,
// answers, speakers, journal entries, shop texts, list entries and file
// names. No label of any window takes its text for markup (each is plain,
// or holds only the program's own markup), no tool tip shows data as
// markup, and drawing each window reads nothing: the texts that may hold a
// path name a named pipe, which would hold the program for good.
#include <gtest/gtest.h>

#include <set>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>

#include "combat/battle_screen.h"
#include "creators/cc_main.h"
#include "creators/misc_creators.h"
#include "creators/npc_figure.h"
#include "creators/reg_vantor.h"
#include "creators/tileset_creator.h"
#include "editor/events/event_creator.h"
#include "editor/map/level_maker.h"
#include "editor/objects/creators_hooks.h"
#include "editor/objects/object_tools.h"
#include "formats/carried_goods.h"
#include "formats/content_list_file.h"
#include "formats/single_item_file.h"
#include "pixwright/pixwright_main.h"
#include "platform/graphics/bitmap_file.h"
#include "platform/system/clock.h"
#include "platform/system/stored_path.h"
#include "state/about_window.h"
#include "state/game_state.h"
#include "state/help_window.h"
#include "state/popup_box.h"
#include "state/update_character_window.h"
#include "state/welcome_window.h"
#include "tests/creators/list_folder.h"
#include "tests/state/game_fixture.h"
#include "tests/tools/hostile_markup.h"
#include "tests/tools/level_editor_beside_game.h"
#include "world/battle_start.h"
#include "world/key_codes.h"

namespace mv::test {
namespace {

using platform::DialogAnswer;

const std::string kH = HostileMarkup::kHeading;  // for texts whose record holds no "/"
const std::string kSep = "\x83";

bool HoldsData(const QString& text) {
    return text.contains(QLatin1String("<h1>")) || text.contains(QLatin1String("<img"));
}

std::string Describe(const QWidget* w) {
    std::string path;
    for (const QObject* o = w; o != nullptr; o = o->parent())
        path = (o->objectName().isEmpty() ? std::string(o->metaObject()->className()) : o->objectName().toStdString()) +
               (path.empty() ? "" : " > " + path);
    return path;
}

class EveryWindow : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        markup_.emplace(scratch_ / "handed");
        pipeMarkup_ = markup_->Image(MarkupSource::Pipe);
        for (const char* sheet : {"\\images\\bodies\\defaultbody.bmp", "\\images\\heads\\defaulthead.bmp",
                                  "\\images\\boots\\defaultboots.bmp", "\\images\\gloves\\defaultgloves.bmp",
                                  "\\images\\weapons\\defaultweapon.bmp"})
            WritePicture(sheet);
        WritePicture("\\images\\specialpics.bmp", 48, 120);
        for (std::size_t i = 0; i < kNpcPartCount; ++i)
            for (const char* stored : {kNpcEmptyPictures[i], kNpcDefaultPictures[i]}) WritePicture(stored);
        WritePicture("\\images\\" + kH + ".bmp");
        MakeListFolders(folder_);
        WriteLists();
        WriteStartMap();
        WriteVantor();
        std::filesystem::create_directories(folder_ / "saves");
        std::filesystem::create_directories(folder_ / "events");
        main_->EndProgram = [] {};
        Content() = {};
    }
    void TearDown() override {
        EXPECT_FALSE(markup_->Hung()) << "a window was held reading the named pipe";
        Welcome::Unload();
        UpdateCharacter::Unload();
        delete BattleScreen::Existing();
        pixwright_.reset();
        test::CloseLevelEditorAndTools(editor_);
        markup_.reset();
        GameFixture::TearDown();
    }

    std::string Full(const std::string& stored) const { return platform::FullPathText(FullPath(stored)); }
    static std::string Item() {
        ItemRecord r = ItemRecord::Parse("");
        r.name = kH + " Tonic";
        r.uses = "2";
        r.canDrop = "1";
        r.combatCompatible = "1";
        return r.Build();
    }
    static std::string Equipment() {
        EquipRecord r = EquipRecord::Parse("");
        r.type = "Sword";
        r.name = kH + " Blade";
        r.power = "3";
        r.durability = "10";
        return r.Build();
    }
    static std::string Skill() {
        SkillRecord r = SkillRecord::Parse("");
        r.name = kH + " Spark";
        r.cost = "1";
        r.level = "1";
        r.kind = "Dam";
        r.amount = "2";
        return r.Build();
    }
    void WriteLists() {
        const std::string enemy = kH + ":Warrior:30:7:2:5:6:4:3:2:40:12:1:2:1:0:10:0::1,,";
        const std::pair<ContentListKind, std::string> lists[] = {{ContentListKind::Items, Item()},
                                                                 {ContentListKind::Equipment, Equipment()},
                                                                 {ContentListKind::Skills, Skill()},
                                                                 {ContentListKind::Enemies, enemy}};
        for (const auto& [kind, record] : lists)
            WriteFile(std::string(DefaultListFile(kind)), FormatContentListFile(BuildListText(kind, {record})));
    }
    // The start map: a Get Input as the player enters and an NPC; the map's
    // file name is markup too.
    void WriteStartMap() {
        MapFile map = SampleMap(12, 10);
        map.events = "\xDC" + kH + " Ask\xA3-1;-1\xA3\xA3*" + pipeMarkup_ + ";:" + kH + " Yes (Index):No (Index)^8";
        map.npcs = {Npc(pipeMarkup_, 3, 3)};
        WriteMap("\\maps\\" + kH + ".mvm", map);
    }
    void WriteVantor() {
        const std::string lists = ":" + std::string(DefaultListFile(ContentListKind::Equipment)) + ":" +
                                  std::string(DefaultListFile(ContentListKind::Items)) + ":" +
                                  std::string(DefaultListFile(ContentListKind::Skills)) + ":" +
                                  std::string(DefaultListFile(ContentListKind::Enemies)) + ":\\maps\\" + kH + ".mvm";
        // The name, the description, a race, a base stat and the default name.
        const std::string record = kH + " Isle" + kSep + pipeMarkup_ + kSep + lists + kSep + ":" + pipeMarkup_ + kSep +
                                   "0" + kSep + "10" + kSep + ":" + pipeMarkup_ + ":5:20:10:1:3:3\xA3:1:1:1:1:1:1:1" +
                                   kSep + "2" + kSep + "1" + kSep + kH;
        WriteFile("\\vantors\\" + kH + ".mvv", FormatSingleItemFile(record));
    }

    // Draws every window on screen and looks at every label and tool tip of
    // every window there is.
    void ExpectNoMarkupShown(const char* where) {
        SCOPED_TRACE(where);
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible()) top->grab();
        std::vector<std::string> faults;
        for (QWidget* w : QApplication::allWidgets()) {
            if (const auto* label = qobject_cast<const QLabel*>(w)) {
                const bool plain = label->textFormat() == Qt::PlainText;
                const bool own = label->textFormat() == Qt::RichText && !HoldsData(label->text());
                const std::string text = label->text().toStdString();
                if (!plain && !own) faults.push_back(Describe(w) + " may take \"" + text + "\" for markup");
                else if (plain && HoldsData(label->text())) dataLabels_.insert(Describe(w) + ": " + text);
            }
            if (Qt::mightBeRichText(w->toolTip()) && HoldsData(w->toolTip()))
                faults.push_back(Describe(w) + "'s tool tip shows \"" + w->toolTip().toStdString() + "\" as markup");
        }
        // The first few say enough.
        if (faults.size() > 8) {
            const std::size_t more = faults.size() - 8;
            faults.resize(8);
            faults.push_back("and " + std::to_string(more) + " more");
        }
        EXPECT_EQ(faults, std::vector<std::string>{});
    }

    void Key(char letter) {
        main_->Form_KeyDown(LetterKey(letter), 0);
        platform::AdvanceVirtualClock(50);
    }

    void PlayTheGame();
    void OpenTheTools();

    std::optional<HostileMarkup> markup_;
    std::string pipeMarkup_;  // markup naming the named pipe, for texts that may hold a path
    std::unique_ptr<LevelMaker> editor_;
    std::unique_ptr<pixwright::Main> pixwright_;
    std::set<std::string> dataLabels_;  // the labels found showing markup from the data, as text
};

void EveryWindow::PlayTheGame() {
    GameState& g = Game();
    main_->Form_Load();
    main_->show();
    ExpectNoMarkupShown("the intro");

    main_->mnuMainNew_Click();
    ASSERT_EQ(main_->lstVantors->count(), 1);
    main_->lstVantors->setCurrentRow(0);
    platform::PostToMainThread([this] {
        ExpectNoMarkupShown("the character window");
        Welcome::Get().cmdcreate_Click();
    });
    main_->lblNG_Click(0);
    ASSERT_TRUE(g.Flags.GameRunning);
    ASSERT_TRUE(main_->PromptFrame->isVisible());
    ExpectNoMarkupShown("the prompt of the map's Player Enters event");
    main_->lstAnswers->setCurrentRow(0);
    main_->lblAnswer_Click();

    g.Player.PlayerItems = "/" + Item();
    g.Player.PlayerEquipment = "*" + InventoryEquipEntry::FromListRecord(Equipment()).Build();
    g.Player.PlayerSkills = "/" + Skill();
    g.Player.JournalText = "\xA3" + pipeMarkup_ + ";" + pipeMarkup_ + ";v";
    main_->UpdateStats();
    Key('P');
    ExpectNoMarkupShown("the stats panel");
    main_->cmdpstatsclose_Click();
    Key('I');
    main_->inventorylistbox->setCurrentRow(0);
    main_->inventorylistbox_Click();
    main_->lstpspells->setCurrentRow(0);
    main_->lstpspells_Click();
    ExpectNoMarkupShown("the inventory");
    main_->cmdpinventclose_Click();
    Key('J');
    ExpectNoMarkupShown("the journal");
    main_->lblj_Click(0);

    main_->EventActions("*" + pipeMarkup_ + ";" + pipeMarkup_ + "^2");
    ASSERT_TRUE(main_->MessageFrame->isVisible());
    platform::AdvanceVirtualClock(20000);
    ExpectNoMarkupShown("a message");
    Key('M');

    main_->EventActions("*`&1%1%1%1%" + kH + " Bazaar%" + kH + " Welcome%\\images\\npcs\\guard.bmp^4");
    ASSERT_TRUE(main_->ShopFrame->isVisible());
    ExpectNoMarkupShown("a shop's greeting");
    main_->lblshop_Click(0);
    ExpectNoMarkupShown("a shop");
    main_->lblshop_Click(6);

    main_->ShowPopup(pipeMarkup_, pipeMarkup_);
    ExpectNoMarkupShown("the pop-up notice");
    PopupBox::Get().cmdclosepopup_Click();
    platform::AdvanceVirtualClock(2);

    g.Battle.EventBattle = true;
    g.Battle.BattleEnemyList = kH + "-Warrior";
    g.Flags.InCombat = true;
    ShowBattleScreen();
    ASSERT_NE(BattleScreen::Existing(), nullptr);
    BattleScreen::Get().show();
    ExpectNoMarkupShown("a battle");
    delete BattleScreen::Existing();
    g.Flags.InCombat = false;

    UpdateCharacter::Get().show();
    ExpectNoMarkupShown("the stat upgrade");
    UpdateCharacter::Unload();
    main_->mnuHelpAbout_Click();
    Help::Get().show();
    ExpectNoMarkupShown("help and about");
}

void EveryWindow::OpenTheTools() {
    editor_ = LevelEditorBeside(*main_);
    dialogs_->AnswerMessage(DialogAnswer::Yes);  // the game in play is left
    main_->mnuMainCreateCustom_Click();
    ASSERT_TRUE(editor_->isVisible());
    dialogs_->AnswerOpen(Full("\\maps\\" + kH + ".mvm"));
    editor_->mnuMapLoad_Click();
    ExpectNoMarkupShown("the level editor");

    editor_->mnuevents_Click();
    EventCreator* events = EventCreator::Existing();
    ASSERT_NE(events, nullptr);
    ASSERT_EQ(events->lsteventlist->count(), 1);
    events->lsteventlist->setCurrentRow(0);
    ExpectNoMarkupShown("the event editor");
    events->cmdclose_Click();

    editor_->mnuToolsItemCreator_Click();
    MiscCreators* creators = MiscCreators::Existing();
    ASSERT_NE(creators, nullptr);
    ExpectNoMarkupShown("the item creator");
    creators->cmdCItems_Click(3);
    editor_->mnuToolsMiscCreator_Click();
    ExpectNoMarkupShown("the equipment creator");
    creators->cmdcloseeq_Click();
    editor_->mnuToolsSpellCreator_Click();
    ExpectNoMarkupShown("the skill creator");
    creators->cmdclosespell_Click();
    editor_->mnuToolsEnCreator_Click();
    ExpectNoMarkupShown("the enemy creator");
    creators->cmdclosemons_Click();
    editor_->mnuInsertNPC_Click();
    ExpectNoMarkupShown("the NPC editor");
    creators->cmdNPCs_Click(3);
    ASSERT_FALSE(editor_->setting);

    editor_->mnuMapTilesCreate->trigger();
    ASSERT_NE(TilesetCreator::Existing(), nullptr);
    ExpectNoMarkupShown("the tileset creator");
    TilesetCreator::Existing()->cmdtilesetops_Click(2);

    editor_->tools.mnuToolsNPC->trigger();
    ASSERT_NE(CCMain::Existing(), nullptr);
    ExpectNoMarkupShown("the NPC picture creator");
    CCMain::Existing()->mnuFileClose_Click();

    dialogs_->AnswerOpen(Full("\\vantors\\" + kH + ".mvv"));
    editor_->mnuFileEditVantor->trigger();
    ASSERT_NE(RegVantor::Existing(), nullptr);
    RegVantor::Existing()->lstRaces->setCurrentRow(0);
    RegVantor::Existing()->lstRaces_Click();
    ExpectNoMarkupShown("the vantor registration");
    RegVantor::Existing()->cmdCancel_Click();

    editor_->mnuToolFile_Click();
    dialogs_->AnswerOpen(Full("\\vantors\\" + kH + ".mvv"));
    editor_->cmdloadcont_Click();
    ExpectNoMarkupShown("the file editor");
    editor_->mnuToolFile_Click();

    pixwright_ = std::make_unique<pixwright::Main>();
    pixwright_->show();
    dialogs_->AnswerOpen(Full("\\images\\" + kH + ".bmp"));
    pixwright_->mnuFileLoad_Click();
    ExpectNoMarkupShown("Pixwright");
}

TEST_F(EveryWindow, ShowsMarkupInItsDataAsText) {
    PlayTheGame();
    OpenTheTools();
    // The data reached the windows: many labels show it, as text.
    EXPECT_GE(dataLabels_.size(), 10u) << dataLabels_.size();
}

}  // namespace
}  // namespace mv::test
