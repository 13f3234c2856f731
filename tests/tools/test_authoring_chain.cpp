// The whole authoring chain without a screen: an author makes a new
// adventure from nothing but the program's own files, only through the
// tools' handlers (a tileset from a source picture, an NPC sheet, an event
// file, an item, a piece of equipment, a skill and an enemy, two maps with
// warps between them, an NPC, a pile, a shop event and a Combat event, and a
// vantor that names them), then plays it from the game's New Game list with
// the keys: walks, meets the NPC, picks up, buys, goes through the warp, wins
// the battle and heals with the item.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>

#include "combat/battle_screen.h"
#include "creators/asset_tools_menus.h"
#include "creators/cc_main.h"
#include "creators/misc_creators.h"
#include "creators/npc_figure.h"
#include "creators/reg_vantor.h"
#include "creators/tileset_creator.h"
#include "editor/events/event_creator.h"
#include "editor/map/level_maker.h"
#include "editor/objects/creators_hooks.h"
#include "editor/objects/object_tools.h"
#include "formats/content_list_file.h"
#include "formats/map_file.h"
#include "formats/tileset_file.h"
#include "formats/vantor_file.h"
#include "platform/graphics/bitmap_file.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"
#include "platform/system/stored_path.h"
#include "platform/system/text_encoding.h"
#include "state/game_state.h"
#include "state/popup_box.h"
#include "state/welcome_window.h"
#include "tests/creators/asset_folder.h"
#include "tests/creators/list_folder.h"
#include "tests/state/game_fixture.h"
#include "tests/tools/level_editor_beside_game.h"
#include "tests/support/list_box.h"

namespace mv::test {
namespace {

using platform::DialogAnswer;
using platform::Rgb;

constexpr int kKeyUp = 38, kKeyRight = 39, kKeyDown = 40;

// The colours of the source picture's blocks, one 24 x 24 block each.
const platform::Color kGrass = Rgb(40, 160, 40);
const platform::Color kWall = Rgb(120, 120, 120);
const platform::Color kFloor = Rgb(150, 100, 50);

class AuthoringChain : public GameFixture {
protected:
    // The program folder's own name goes into no record: the whole chain runs
    // from a folder named in Cyrillic.
    AuthoringChain() { programFolderName_ = "Морвейн Игры"; }
    void SetUp() override {
        GameFixture::SetUp();
        // What the program folder holds before any adventure: the editor's
        // markers, the figure layers, the list folders.
        WritePicture("\\images\\specialpics.bmp", 48, 120);
        for (std::size_t i = 0; i < kNpcPartCount; ++i)
            for (const char* stored : {kNpcEmptyPictures[i], kNpcDefaultPictures[i]})
                SavePicture(stored, LayerSheet(Rgb(0, 0, 0), 0, 0, 0, 0));
        SavePicture("\\images\\heads\\hood.bmp", LayerSheet(Rgb(200, 30, 30), 6, 2, 12, 8));
        MakeListFolders(folder_);
        for (const char* sub : {"maps", "vantors", "events", "images/npcs"})
            std::filesystem::create_directories(folder_ / sub);

        // The author's source picture: grass, wall and floor side by side.
        platform::Picture source = platform::NewPicture(72, 24, Rgb(0, 0, 0));
        const platform::Color blocks[] = {kGrass, kWall, kFloor};
        for (int b = 0; b < 3; ++b)
            for (int y = 0; y < 24; ++y)
                for (int x = 0; x < 24; ++x) platform::SetPixel(source, 24 * b + x, y, blocks[b]);
        SavePicture("\\images\\source.bmp", source);

        main_->EndProgram = [] {};
        editor_ = LevelEditorBeside(*main_);
        Content() = {};
    }
    void TearDown() override {
        Welcome::Unload();
        CloseLevelEditorAndTools(editor_);
        GameFixture::TearDown();
    }

    void SavePicture(const std::string& stored, const platform::Picture& picture) {
        const auto path = UnderFolder(folder_, stored);
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(platform::SaveBitmap(picture, path));
    }
    std::string Full(const std::string& stored) const { return platform::FullPathText(UnderFolder(folder_, stored)); }
    void Settle() {
        MiscCreators* w = MiscCreators::Existing();
        for (int i = 0; w && i < 100 && w->Animating(); ++i) platform::AdvanceVirtualClock(1);
    }
    // A click on view cell (cx, cy) of the level editor, in twips.
    void ClickMap(int cx, int cy) {
        editor_->showlevel_MouseDown(cx * 360 + 100, cy * 360 + 100);
        editor_->showlevel_MouseUp();
    }
    void ClickPalette(int c, int r) { editor_->picTiles_MouseDown((24 * c + 3) * 15, (24 * r + 3) * 15); }
    void Key(int code) {
        main_->Form_KeyDown(code, 0);
        platform::AdvanceVirtualClock(50);
    }
    static int X() { return static_cast<int>(Game().Player.PlayerX.asNumber()); }
    static int Y() { return static_cast<int>(Game().Player.PlayerY.asNumber()); }

    void MakeTileset();
    void MakeNpcSheet();
    void MakeHealEvent();
    void MakeContent();
    void MakeEnemy();
    void NewMap(const char* w, const char* h);
    void MakeCave();
    void MakeTown();
    void FinishCave();
    void MakeVantor();
    // An event of the event list that only a call runs: it sets `variable` to 1.
    static void AddCalledEvent(EventCreator& e, const char* name, const char* variable);
    void StartNewGame();

    std::unique_ptr<LevelMaker> editor_;
};

// A tileset from the source picture: grass, wall and floor on the first three
// tiles, the wall impassable, saved as "\tilesets\isle.mvt".
void AuthoringChain::MakeTileset() {
    editor_->mnuMapTilesCreate->trigger();
    TilesetCreator* t = TilesetCreator::Existing();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->isVisible());
    dialogs_->AnswerOpen(Full("\\images\\source.bmp"));
    t->cmdtilesetops_Click(0);
    for (int b = 0; b < 3; ++b) {
        t->picloadedpic_MouseDown(Qt::LeftButton, 24 * b + 5, 5);
        t->picwholepic_MouseDown(Qt::LeftButton, 24 * b + 5, 5);
    }
    t->tileops_Click(1);
    t->lblsetp_Click(1);
    t->lblshowpass_Click(1);  // the wall
    t->tileops_Click(0);
    dialogs_->AnswerSave(Full("\\tilesets\\isle"));
    ASSERT_TRUE(t->cmdtilesetops_Click(3));
    ASSERT_TRUE(t->cmdtilesetops_Click(2));
    EXPECT_FALSE(t->isVisible());
    EXPECT_FALSE(editor_->setting);

    const auto file = ReadTilesetFile(folder_ / "tilesets" / "isle.mvt");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->pictureName, "isle.bmp");
}

// An NPC sheet from the default figure with another head, saved where NPCs
// and shopkeepers take their pictures from.
void AuthoringChain::MakeNpcSheet() {
    editor_->tools.mnuToolsNPC->trigger();
    CCMain* c = CCMain::Existing();
    ASSERT_NE(c, nullptr);
    c->mnuFileNew_Click();
    c->lstAreas->setCurrentRow(0);
    dialogs_->AnswerOpen(Full("\\images\\heads\\hood.bmp"));
    c->cmdBrowseChange_Click();
    c->cmdUpdate_Click();
    EXPECT_EQ(c->figure.Parts[0], "\\images\\heads\\hood.bmp");
    dialogs_->AnswerSave(Full("\\images\\npcs\\keeper.bmp"));
    ASSERT_TRUE(c->mnuFileSave_Click());
    c->mnuFileClose_Click();
    const auto sheet = platform::LoadBitmap(folder_ / "images" / "npcs" / "keeper.bmp");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->size(), QSize(144, 192));
    EXPECT_EQ(platform::GetPixel(*sheet, 10, 5), Rgb(200, 30, 30));
}

// The item's event: a saved event file that heals, made in the event editor.
void AuthoringChain::MakeHealEvent() {
    editor_->mnuevents_Click();
    EventCreator* e = EventCreator::Existing();
    ASSERT_NE(e, nullptr);
    e->cmdcreate_Click();
    e->txteventname->setText("Heal");
    e->eventactops[2]->click();
    e->cmdaddevent_Click();
    e->cmdactions_Click(0);  // Change Variable
    e->txtvarname->setText("&Player HP");
    e->varops[0]->setChecked(true);
    e->txtvarvalue->setText("5");
    e->cmdokvar_Click();
    ASSERT_EQ(e->lstevents->count(), 1);
    dialogs_->AnswerSave(Full("\\events\\heal.mve"));
    e->cmdsaveevent_Click(0);
    e->cmdcancelevent_Click();
    e->cmdclose_Click();
    EXPECT_FALSE(editor_->setting);
    ASSERT_TRUE(std::filesystem::exists(folder_ / "events" / "heal.mve"));
}

// An item, a piece of equipment and a skill, each on its page of the
// creators window, opened from the level editor's Tools menu.
void AuthoringChain::MakeContent() {
    editor_->mnuToolsItemCreator_Click();
    MiscCreators* w = MiscCreators::Existing();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    w->cmdCItems_Click(0);
    Settle();
    SetBoxText(w->txtICInput[0], "Tonic");
    SetBoxText(w->txtICInput[1], "2");
    dialogs_->AnswerOpen(Full("\\events\\heal.mve"));
    w->cmdCItems_Click(4);
    w->cmdCItems_Click(9);
    Settle();
    ASSERT_EQ(w->lstCItems->count(), 1);
    w->cmdCItems_Click(3);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(editor_->setting);

    editor_->mnuToolsMiscCreator_Click();
    ASSERT_TRUE(w->isVisible());
    w->cmdcreatequip_Click();
    Settle();
    SetBoxText(w->txtequipname, "Oak Sword");
    w->lstequiptype->setCurrentRow(1);
    SetBoxText(w->txtequipvalue, "4");
    SetBoxText(w->txtequipdurability, "30");
    w->cmddoneequip_Click();
    Settle();
    ASSERT_EQ(w->lstcurequip->count(), 1);
    w->cmdcloseeq_Click();

    editor_->mnuToolsSpellCreator_Click();
    ASSERT_TRUE(w->isVisible());
    w->cmdcreatespell_Click();
    Settle();
    SetBoxText(w->spellstats[0], "Spark");
    SetBoxText(w->spellstats[3], "6");
    w->spellop[0]->setChecked(true);
    w->cmddonespellcreate_Click();
    Settle();
    ASSERT_EQ(w->spelllistbox->count(), 1);
    w->cmdclosespell_Click();
    EXPECT_FALSE(editor_->setting);

}

// The rat: a Warrior of 8 hit points, worth 40 experience and 15 gold, that
// always drops a Tonic. The enemy creator's entry reads the lists again, so
// the pile chooser holds the things just made.
void AuthoringChain::MakeEnemy() {
    editor_->mnuToolsEnCreator_Click();
    MiscCreators* w = MiscCreators::Existing();
    ASSERT_TRUE(w->EnemyListFrame->isVisible());
    w->cmdlistenemadd_Click();
    Settle();
    SetBoxText(w->enemystats[0], "Rat");
    SetBoxText(w->enemystats[1], "8");
    SetBoxText(w->enemystats[6], "12");
    SetBoxText(w->enemystats[10], "40");
    SetBoxText(w->enemystats[11], "15");
    w->cmdaddarticle_Click();
    SelectLine(w->artequip, "Tonic");
    w->SetChance(100);
    w->cmdokartequip_Click();
    ASSERT_EQ(w->rewardslist->count(), 1);
    w->cmddoneencreate_Click();
    Settle();
    ASSERT_EQ(w->lstEnemList->count(), 1);
    w->cmdclosemons_Click();
    EXPECT_FALSE(editor_->setting);
}

void AuthoringChain::NewMap(const char* w, const char* h) {
    dialogs_->AnswerMessage(DialogAnswer::Yes);
    editor_->mnuMapNew_Click();
    ASSERT_TRUE(editor_->setting);
    editor_->txtlvlstats[2]->setText(QString::fromLatin1(w));
    editor_->txtlvlstats[3]->setText(QString::fromLatin1(h));
    editor_->cmdokms_Click();
    ASSERT_FALSE(editor_->setting);
    dialogs_->AnswerOpen(Full("\\tilesets\\isle.mvt"));
    editor_->mnuMapTilesLoad_Click();
    ASSERT_EQ(editor_->loadedtileset, "isle.mvt");
}

void AuthoringChain::AddCalledEvent(EventCreator& e, const char* name, const char* variable) {
    e.cmdcreate_Click();
    e.txteventname->setText(name);
    e.eventactops[2]->click();
    e.cmdaddevent_Click();
    e.cmdactions_Click(0);
    e.txtvarname->setText(variable);
    e.varops[2]->setChecked(true);
    e.txtvarvalue->setText("1");
    e.cmdokvar_Click();
    e.cmddoneevent_Click();
}

// The cave: floor everywhere, its start at (1, 1).
void AuthoringChain::MakeCave() {
    NewMap("18", "17");
    ClickPalette(2, 0);
    dialogs_->AnswerMessage(DialogAnswer::Yes);
    editor_->cmdLevelFill_Click();
    editor_->ctile_Click(0);
    ClickMap(1, 1);
    dialogs_->AnswerSave(Full("\\maps\\cave.mvm"));
    editor_->mnuMapSaveAs_Click();
    ASSERT_FALSE(editor_->state.level.SaveFailed);
    EXPECT_EQ(editor_->lblCurLevel->text(), QStringLiteral("\\maps\\cave.mvm"));
}

// The town: grass with a wall at (2, 3), the start at (1, 1), a pile at
// (1, 3), a shop at (3, 1), a warp to the cave at (5, 1) and an NPC at (1, 4).
void AuthoringChain::MakeTown() {
    NewMap("18", "17");
    ClickPalette(0, 0);
    dialogs_->AnswerMessage(DialogAnswer::Yes);
    editor_->cmdLevelFill_Click();
    ClickPalette(1, 0);
    ClickMap(2, 3);
    EXPECT_EQ(editor_->state.level.Passability.Get(2, 3), "2");
    editor_->ctile_Click(0);
    ClickMap(1, 1);

    ObjectTools& t = editor_->tools;
    editor_->ctile_Click(1);
    ClickMap(5, 1);
    ASSERT_TRUE(t.WarpFrame->isVisible());
    dialogs_->AnswerOpen(Full("\\maps\\cave.mvm"));
    editor_->cmdBrowse_Click();
    t.txtTargx->setText("2");
    t.txtTargy->setText("2");
    editor_->cmdDoneWarp_Click();
    EXPECT_FALSE(editor_->setting);

    editor_->mnuInsertGI_Click();
    ClickMap(1, 3);
    ASSERT_TRUE(t.NPFrame->isVisible());
    t.txtVar->setText("&townpile");
    SelectLine(t.lstNP[1], "Oak Sword-Sword");
    editor_->cmdMoveNP_Click(0);
    SelectLine(t.lstNP[1], "Tonic");
    editor_->cmdMoveNP_Click(0);
    editor_->cmdGIs_Click(3);
    editor_->cmdGIs_Click(2);
    EXPECT_FALSE(editor_->setting);

    // The shop: the Tonic and the skill for sale, the NPC sheet as its keeper.
    editor_->mnuInsertEvent_Click();
    ClickMap(3, 1);
    EventCreator& e = *EventCreator::Existing();
    EXPECT_EQ(e.eventlabels[4]->text(), QStringLiteral("3, 1"));
    e.txteventname->setText("Store");
    e.cmdaddevent_Click();
    e.cmdactions_Click(1);
    ASSERT_TRUE(e.ShopFrame->isVisible());
    // Add Article: the list (1 items, 2 skills), the entry, its price.
    for (const auto& [list, entry, price] : {std::tuple{1, "Tonic", "30"}, std::tuple{2, "Spark-Dam", "50"}}) {
        e.cmdshop_Click(0);
        e.optarticle[static_cast<std::size_t>(list)]->click();
        ClickLineReading(e.addarticlelist, entry);
        e.txtprice->setText(price);
        e.cmdshop_Click(5);
    }
    ASSERT_EQ(e.articlelist->count(), 2);
    e.txtshopname->setText("Isle Goods");
    e.txtwelcome->setText("Welcome to the isle!");
    dialogs_->AnswerOpen(Full("\\images\\npcs\\keeper.bmp"));
    e.cmdshop_Click(7);
    e.cmdshop_Click(3);
    ASSERT_EQ(e.lstevents->count(), 1);
    e.cmddoneevent_Click();
    ASSERT_EQ(e.lsteventlist->count(), 1);

    // The greeting that the keeper's touch calls by its name.
    AddCalledEvent(e, "Greet", "&greeted");
    ASSERT_EQ(e.lsteventlist->count(), 2);
    e.cmdclose_Click();
    EXPECT_FALSE(editor_->setting);

    // The keeper, drawn from the NPC sheet, stands below the pile.
    editor_->mnuInsertNPC_Click();
    ClickMap(1, 4);
    MiscCreators& w = *MiscCreators::Existing();
    ASSERT_TRUE(w.NPCFrame->isVisible());
    Settle();
    SetBoxText(w.txtNPC[0], "Keeper");
    dialogs_->AnswerOpen(Full("\\images\\npcs\\keeper.bmp"));
    w.cmdNPCs_Click(7);
    SetBoxText(w.txtNPC[2], "Greet");
    w.cmdNPCs_Click(4);
    Settle();
    ASSERT_EQ(w.lstNPCs->count(), 1);
    w.cmdNPCs_Click(3);
    EXPECT_FALSE(editor_->setting);

    dialogs_->AnswerSave(Full("\\maps\\town.mvm"));
    editor_->mnuMapSaveAs_Click();
    ASSERT_FALSE(editor_->state.level.SaveFailed);
}

// Back in the cave: a warp to the town at (4, 4), and the rat's ambush at
// (2, 5) whose victory calls "Won".
void AuthoringChain::FinishCave() {
    dialogs_->AnswerOpen(Full("\\maps\\cave.mvm"));
    editor_->mnuMapLoad_Click();
    ASSERT_EQ(editor_->state.level.MapRelPath, "\\maps\\cave.mvm");
    EXPECT_EQ(editor_->loadedtileset, "isle.mvt");
    editor_->ctile_Click(1);
    ClickMap(4, 4);
    dialogs_->AnswerOpen(Full("\\maps\\town.mvm"));
    editor_->cmdBrowse_Click();
    editor_->tools.txtTargx->setText("4");
    editor_->tools.txtTargy->setText("1");
    editor_->cmdDoneWarp_Click();

    editor_->mnuInsertEvent_Click();
    ClickMap(2, 5);
    EventCreator& e = *EventCreator::Existing();
    e.txteventname->setText("Ambush");
    e.cmdaddevent_Click();
    e.cmdactions_Click(6);
    ASSERT_TRUE(e.CombatFrame->isVisible());
    SelectLine(e.lstEnemies, "Rat-Warrior");
    e.txtPLife->setText("Won");
    e.cmdCombat_Click(2);  // "Done"
    ASSERT_EQ(e.lstevents->count(), 1);
    e.cmddoneevent_Click();
    AddCalledEvent(e, "Won", "&ratdead");
    ASSERT_EQ(e.lsteventlist->count(), 2);
    e.cmdclose_Click();

    editor_->mnuMapSave_Click();
    ASSERT_FALSE(editor_->state.level.SaveFailed);
    EXPECT_FALSE(editor_->LChanged);
}

// The vantor names the four lists and the town as its start.
void AuthoringChain::MakeVantor() {
    editor_->mnuFileCreateVantor->trigger();
    RegVantor* v = RegVantor::Existing();
    ASSERT_NE(v, nullptr);
    v->txtName->setText("Isle");
    v->txtDescription->setPlainText("A town and a cave.");
    const char* files[] = {"\\config\\equip lists\\equiplist.mvc", "\\config\\item lists\\itemlist.mvc",
                           "\\config\\skill lists\\skilllist.mvc", "\\config\\enemy lists\\enemylist.mvc",
                           "\\maps\\town.mvm"};
    for (int i = 0; i < 5; ++i) {
        dialogs_->AnswerOpen(Full(files[i]));
        v->cmdLists_Click(i);
        EXPECT_EQ(platform::ToWin1252(v->txtLists[static_cast<std::size_t>(i)]->text()), files[i]);
    }
    v->cmdRaces_Click(0);
    v->txtRName->setText("Islander");
    v->cmdRace_Click(1);
    const char* stats[] = {"6", "4", "30", "10", "2", "3", "3"};
    for (std::size_t i = 0; i < v->txtStats.size(); ++i) v->txtStats[i]->setText(stats[i]);
    v->txtStatStart->setText("0");
    v->txtStatLev->setText("2");
    v->txtDefName->setText("Wren");
    dialogs_->AnswerSave(Full("\\vantors\\isle.mvv")).AnswerMessage(DialogAnswer::Ok);
    ASSERT_TRUE(v->cmdDone_Click());
    EXPECT_EQ(dialogs_->shown().back().text, "Vantor Created!");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The game's New Game list already holds it.
    EXPECT_EQ(main_->lstVantors->findItems("Isle", Qt::MatchExactly).size(), 1);
}

// From the game's New Game list, with the character window's "Create!".
void AuthoringChain::StartNewGame() {
    main_->mnuMainNew_Click();
    ClickLineReading(main_->lstVantors, "Isle");
    EXPECT_EQ(main_->txtDescription->toPlainText(), QStringLiteral("A town and a cave."));
    platform::PostToMainThread([] { Welcome::Get().cmdcreate_Click(); });
    main_->lblNG_Click(0);
    ASSERT_TRUE(Game().Flags.GameRunning);
    ASSERT_FALSE(PopupBox::IsOpen()) << PopupBox::Get().text();
}

TEST_F(AuthoringChain, AnAdventureMadeWithTheToolsIsPlayedFromTheNewGameList) {
    platform::ScriptRandom({0.5});
    main_->Form_Load();
    main_->show();
    main_->mnuMainCreateCustom_Click();
    ASSERT_EQ(LevelMaker::Existing(), editor_.get());
    ASSERT_TRUE(editor_->isVisible());

    MakeTileset();
    MakeNpcSheet();
    MakeHealEvent();
    MakeContent();
    MakeEnemy();
    MakeCave();
    MakeTown();
    FinishCave();
    MakeVantor();
    ASSERT_FALSE(HasFatalFailure());
    editor_->mnuMapReturn_Click();
    EXPECT_FALSE(editor_->isVisible());

    StartNewGame();
    ASSERT_FALSE(HasFatalFailure());
    GameState& g = Game();
    EXPECT_EQ(g.Level.CurrentMapPath, "\\maps\\town.mvm");
    EXPECT_EQ(g.Player.PlayerName, GameValue::Text("Wren"));
    EXPECT_EQ(g.Vantor.ListFiles[1], "\\config\\item lists\\itemlist.mvc");
    EXPECT_EQ(X(), 1);
    EXPECT_EQ(Y(), 1);
    // The map is drawn from the new tileset.
    EXPECT_EQ(g.Level.MapTiles.Get(2, 3), "24|0");
    EXPECT_EQ(g.Level.NPCGrid.Get(1, 4).rfind("Keeper:\\images\\npcs\\keeper.bmp:Greet:", 0), 0u)
        << g.Level.NPCGrid.Get(1, 4);

    // Down to the pile; the wall beside it holds.
    Key(kKeyDown);
    Key(kKeyDown);
    ASSERT_EQ(Y(), 3);
    Key(kKeyRight);
    EXPECT_EQ(X(), 1);
    // The keeper below holds too, and greets.
    Key(kKeyDown);
    EXPECT_EQ(Y(), 3);
    EXPECT_NE(g.Player.UserVariables.text().find("greeted=1"), std::string::npos) << g.Player.UserVariables.text();
    Key('G');
    ASSERT_FALSE(main_->GIFrame->isHidden());
    ASSERT_EQ(main_->lstGI->count(), 2);
    main_->lstGI->setCurrentRow(1);
    Key('P');
    main_->lstGI->setCurrentRow(0);
    Key('P');
    EXPECT_EQ(main_->lstGI->count(), 0);
    Key('C');
    EXPECT_TRUE(main_->GIFrame->isHidden());
    EXPECT_NE(g.Player.PlayerItems.find("Tonic"), std::string::npos);
    EXPECT_NE(g.Player.PlayerEquipment.find("Oak Sword"), std::string::npos);

    // To the shop: buy the skill.
    Key(kKeyUp);
    Key(kKeyUp);
    Key(kKeyRight);
    Key(kKeyRight);
    ASSERT_EQ(X(), 3);
    ASSERT_FALSE(main_->ShopFrame->isHidden());
    Key('D');
    ASSERT_FALSE(main_->opframe->isHidden());
    ASSERT_EQ(g.Player.PlayerGold.asNumber(), 200);
    ClickLineReading(main_->lstbusiness[0], "Spark-Dam $(50)");
    Key('B');
    EXPECT_EQ(g.Player.PlayerGold.asNumber(), 150);
    EXPECT_NE(g.Player.PlayerSkills.find("Spark"), std::string::npos);
    Key('C');
    EXPECT_TRUE(main_->opframe->isHidden());
    EXPECT_FALSE(g.Flags.unloaded());

    // Through the warp into the cave.
    Key(kKeyRight);
    Key(kKeyRight);
    EXPECT_EQ(g.Level.CurrentMapPath, "\\maps\\cave.mvm");
    EXPECT_EQ(X(), 2);
    EXPECT_EQ(Y(), 2);
    EXPECT_EQ(g.Level.MapTiles.Get(3, 3), "48|0");

    // Down into the rat's ambush, fought with the sword arm until it is won.
    Key(kKeyDown);
    Key(kKeyDown);
    Key(kKeyDown);
    ASSERT_EQ(Y(), 5);
    BattleScreen* b = BattleScreen::Existing();
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(g.Flags.InCombat);
    const double goldBefore = g.Player.PlayerGold.asNumber();
    for (int step = 0; step < 200 && !b->endfight; ++step) {
        if (g.Battle.PlayerTurn && !b->batbusy) {
            platform::ScriptRandom({0.0, 0.9, 0.0});  // a blow that lands
            b->cmdattack_Click();
        } else {
            if (!g.Battle.PlayerTurn && !b->batbusy) platform::ScriptRandom({0.0, 0.9, 0.0});  // the rat's too
            platform::AdvanceVirtualClock(10);
        }
    }
    ASSERT_TRUE(b->endfight);
    const std::vector<std::string> lines = b->EventLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Rat drops an item called Tonic!"), lines.end())
        << ::testing::PrintToString(lines);
    EXPECT_EQ(b->result, BattleResult::Victory);
    b->Form_KeyDown(32, 0);
    EXPECT_EQ(BattleScreen::Existing(), nullptr);
    EXPECT_FALSE(g.Flags.InCombat);
    EXPECT_EQ(g.Player.PlayerGold.asNumber(), goldBefore + 15);
    EXPECT_NE(g.Player.UserVariables.text().find("ratdead=1"), std::string::npos) << g.Player.UserVariables.text();

    // A Tonic heals the wounds through the author's event file, and is used up once.
    const double hp = g.Player.PlayerHP.asNumber();
    ASSERT_LT(hp, g.Player.PlayerMaxHP.asNumber() - 5);
    ASSERT_EQ(main_->lstPItems->count(), 2);
    EXPECT_EQ(main_->lstPItems->item(0)->text(), QStringLiteral("Tonic(2)"));
    main_->lstPItems->setCurrentRow(0);
    main_->lblItems_Click(0);
    EXPECT_EQ(g.Player.PlayerHP.asNumber(), hp + 5);
    EXPECT_EQ(main_->lstPItems->item(0)->text(), QStringLiteral("Tonic(1)"));

    // And back to the town by the cave's warp.
    Key(kKeyRight);
    Key(kKeyRight);
    Key(kKeyUp);
    EXPECT_EQ(g.Level.CurrentMapPath, "\\maps\\town.mvm");
    EXPECT_EQ(X(), 4);
    EXPECT_EQ(Y(), 1);
}

}  // namespace
}  // namespace mv::test
