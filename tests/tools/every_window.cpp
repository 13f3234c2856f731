/*
 * Builds a scratch game folder whose list files, start map and vantor carry hostile markup texts,
 * then drives the game and its tools window by window, calling Look at each step. SetUp must
 * finish writing every picture, list, map and vantor before a walk starts, since the walks open
 * those files by their stored paths. PlayTheGame and OpenTheTools click in a fixed order, because
 * each step acts on the window that the previous step left open. TearDown closes the shared
 * windows, the editor and Pixwright, and checks that nothing blocked on the named pipe while
 * markup_ still exists.
 */
#include "tests/tools/every_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QListWidget>

#include "combat/battle_screen.h"
#include "creators/cc_main.h"
#include "creators/misc_creators.h"
#include "creators/npc_figure.h"
#include "creators/reg_vantor.h"
#include "creators/tileset_creator.h"
#include "editor/events/event_creator.h"
#include "editor/objects/creators_hooks.h"
#include "editor/objects/object_tools.h"
#include "formats/carried_goods.h"
#include "formats/content_list_file.h"
#include "formats/single_item_file.h"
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
#include "tests/tools/level_editor_beside_game.h"
#include "world/battle_start.h"
#include "world/key_codes.h"

namespace mv::test {
namespace {

using platform::DialogAnswer;

// Each record name below begins with this heading, and so do the map and vantor file names. The
// markup therefore also reaches the lists and file paths that the windows show.
const std::string kH = HostileMarkup::kHeading;  // for texts whose record holds no "/"
// Placed between the fields of the vantor record that WriteVantor builds.
const std::string kSep = "\x83";

// Starts from the record that parsing empty text gives, and sets only the name and the use, drop
// and combat fields before building it back into one list record. PlayTheGame gives the player
// this same text, so the item list and the inventory hold the same article.
std::string Item() {
    ItemRecord r = ItemRecord::Parse("");
    r.name = kH + " Tonic";
    r.uses = "2";
    r.canDrop = "1";
    r.combatCompatible = "1";
    return r.Build();
}

// A Sword with power 3 and durability 10. PlayTheGame converts the same record into an inventory
// equipment entry, so the battle's weapon frame and the list agree.
std::string Equipment() {
    EquipRecord r = EquipRecord::Parse("");
    r.type = "Sword";
    r.name = kH + " Blade";
    r.power = "3";
    r.durability = "10";
    return r.Build();
}

// A level 1 skill of kind Dam, costing 1, with amount 2. It is written to the skills list and also
// given to the player, so both the skill creator and the battle's skill frame show it.
std::string Skill() {
    SkillRecord r = SkillRecord::Parse("");
    r.name = kH + " Spark";
    r.cost = "1";
    r.level = "1";
    r.kind = "Dam";
    r.amount = "2";
    return r.Build();
}

}  // namespace

// Climbs from the widget through its parents and puts each one in front, using the object name or,
// when that is empty, the class name. For example, a button named ok inside an unnamed QDialog
// gives "QDialog > ok".
std::string Describe(const QWidget* w) {
    std::string path;
    for (const QObject* o = w; o != nullptr; o = o->parent())
        path = (o->objectName().isEmpty() ? std::string(o->metaObject()->className()) : o->objectName().toStdString()) +
               (path.empty() ? "" : " > " + path);
    return path;
}

// The order matters. markup_ must exist before pipeMarkup_ is read, and pipeMarkup_ must be set
// before WriteStartMap and WriteVantor put it into their texts.
void WindowWalk::SetUp() {
    GameFixture::SetUp();
    markup_.emplace(scratch_ / "handed");
    pipeMarkup_ = markup_->Image(MarkupSource::Pipe);
    // A picture is written at each of these default sheet paths so that the windows drawing the
    // player find a file to load.
    for (const char* sheet : {"\\images\\bodies\\defaultbody.bmp", "\\images\\heads\\defaulthead.bmp",
                              "\\images\\boots\\defaultboots.bmp", "\\images\\gloves\\defaultgloves.bmp",
                              "\\images\\weapons\\defaultweapon.bmp"})
        WritePicture(sheet);
    // This picture is given an explicit size of 48 x 120 instead of the size WritePicture uses by
    // default.
    WritePicture("\\images\\specialpics.bmp", 48, 120);
    // Each NPC part gets a file at both its empty picture path and its default picture path.
    for (std::size_t i = 0; i < kNpcPartCount; ++i)
        for (const char* stored : {kNpcEmptyPictures[i], kNpcDefaultPictures[i]}) WritePicture(stored);
    // OpenTheTools later loads this file, named after the heading, into Pixwright.
    WritePicture("\\images\\" + kH + ".bmp");
    MakeListFolders(folder_);
    WriteLists();
    WriteStartMap();
    WriteVantor();
    std::filesystem::create_directories(folder_ / "saves");
    std::filesystem::create_directories(folder_ / "events");
    // Replaced by a no-op, so no step of the walk can run the program's ending.
    main_->EndProgram = [] {};
    Content() = {};
}

// The pipe check runs first, while markup_ still exists. The windows are then closed, and markup_
// is reset only after the editor and tools are gone. The base fixture tears down last.
void WindowWalk::TearDown() {
    EXPECT_FALSE(markup_->Hung()) << "a window was held reading the named pipe";
    Welcome::Unload();
    UpdateCharacter::Unload();
    delete BattleScreen::Existing();
    pixwright_.reset();
    test::CloseLevelEditorAndTools(editor_);
    markup_.reset();
    GameFixture::TearDown();
}

// Turns a stored path into the full path text that the file dialog answers are given.
std::string WindowWalk::Full(const std::string& stored) const { return platform::FullPathText(FullPath(stored)); }

// Each list file holds exactly one record. The enemy is named after the heading with class
// Warrior, which is the "<heading>-Warrior" that PlayTheGame's battle asks for.
void WindowWalk::WriteLists() {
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
void WindowWalk::WriteStartMap() {
    // A small 12 x 10 map is enough for one event and one NPC.
    MapFile map = SampleMap(12, 10);
    // A single event whose question text is pipeMarkup_ and whose two answers begin with the
    // heading. OpenTheTools asserts that the event editor lists exactly this one event.
    map.events = "\xDC" + kH + " Ask\xA3-1;-1\xA3\xA3*" + pipeMarkup_ + ";:" + kH + " Yes (Index):No (Index)^8";
    // The NPC's name is pipeMarkup_, and it stands at cell 3,3.
    map.npcs = {Npc(pipeMarkup_, 3, 3)};
    // This is the same path that WriteVantor lists last and that OpenTheTools loads into the level
    // editor.
    WriteMap("\\maps\\" + kH + ".mvm", map);
}

// lists joins the four list files and the start map with ':', starting with a leading ':'.
void WindowWalk::WriteVantor() {
    const std::string lists = ":" + std::string(DefaultListFile(ContentListKind::Equipment)) + ":" +
                              std::string(DefaultListFile(ContentListKind::Items)) + ":" +
                              std::string(DefaultListFile(ContentListKind::Skills)) + ":" +
                              std::string(DefaultListFile(ContentListKind::Enemies)) + ":\\maps\\" + kH + ".mvm";
    // The name, the description, a race, a base stat and the default name.
    const std::string record = kH + " Isle" + kSep + pipeMarkup_ + kSep + lists + kSep + ":" + pipeMarkup_ + kSep +
                               "0" + kSep + "10" + kSep + ":" + pipeMarkup_ + ":5:20:10:1:3:3\xA3:1:1:1:1:1:1:1" +
                               kSep + "2" + kSep + "1" + kSep + kH;
    // Both the vantor registration and the file editor in OpenTheTools open this path.
    WriteFile("\\vantors\\" + kH + ".mvv", FormatSingleItemFile(record));
}

// Sends the letter's key-down to the main form, then moves the virtual clock on by 50 before the
// next step.
void WindowWalk::Key(char letter) {
    main_->Form_KeyDown(LetterKey(letter), 0);
    platform::AdvanceVirtualClock(50);
}

void WindowWalk::PlayTheGame() {
    GameState& g = Game();
    main_->Form_Load();
    main_->show();
    Look("the intro");

    main_->mnuMainNew_Click();
    ASSERT_EQ(main_->lstVantors->count(), 1);
    main_->lstVantors->setCurrentRow(0);
    // Queued to the main thread before the new-game click. When it runs, it looks at the character
    // window and presses create; after that the game is asserted to be running.
    platform::PostToMainThread([this] {
        Look("the character window");
        Welcome::Get().cmdcreate_Click();
    });
    main_->lblNG_Click(0);
    ASSERT_TRUE(g.Flags.GameRunning);
    ASSERT_TRUE(main_->PromptFrame->isVisible());
    Look("the prompt of the map's Player Enters event");
    main_->lstAnswers->setCurrentRow(0);
    main_->lblAnswer_Click();

    // Gives the player the list's item, equipment and skill, each behind the leading character
    // that its inventory text starts with. The journal entry's fields are markup. UpdateStats runs
    // so that the panels opened next show these values.
    g.Player.PlayerItems = "/" + Item();
    g.Player.PlayerEquipment = "*" + InventoryEquipEntry::FromListRecord(Equipment()).Build();
    g.Player.PlayerSkills = "/" + Skill();
    g.Player.JournalText = "\xA3" + pipeMarkup_ + ";" + pipeMarkup_ + ";v";
    main_->UpdateStats();
    Key('P');
    Look("the stats panel");
    main_->cmdpstatsclose_Click();
    Key('I');
    main_->inventorylistbox->setCurrentRow(0);
    main_->inventorylistbox_Click();
    main_->lstpspells->setCurrentRow(0);
    main_->lstpspells_Click();
    Look("the inventory");
    main_->cmdpinventclose_Click();
    Key('J');
    Look("the journal");
    main_->lblj_Click(0);

    // Runs a message action built from pipe markup, then moves the clock on by 20000 before
    // looking at it.
    main_->EventActions("*" + pipeMarkup_ + ";" + pipeMarkup_ + "^2");
    ASSERT_TRUE(main_->MessageFrame->isVisible());
    platform::AdvanceVirtualClock(20000);
    Look("a message");
    Key('M');

    // A shop action whose name and greeting both begin with the heading.
    main_->EventActions("*`&1%1%1%1%" + kH + " Bazaar%" + kH + " Welcome%\\images\\npcs\\guard.bmp^4");
    ASSERT_TRUE(main_->ShopFrame->isVisible());
    Look("a shop's greeting");
    main_->lblshop_Click(0);
    Look("a shop");
    main_->lblshop_Click(6);

    main_->ShowPopup(pipeMarkup_, pipeMarkup_);
    Look("the pop-up notice");
    PopupBox::Get().cmdclosepopup_Click();
    platform::AdvanceVirtualClock(2);

    // The battle state is set by hand: an event battle against the single enemy written by
    // WriteLists.
    g.Battle.EventBattle = true;
    g.Battle.BattleEnemyList = kH + "-Warrior";
    g.Flags.InCombat = true;
    ShowBattleScreen();
    ASSERT_NE(BattleScreen::Existing(), nullptr);
    BattleScreen& battle = BattleScreen::Get();
    battle.show();
    Look("a battle");
    battle.cmditem_Click();
    Look("the battle's items");
    battle.itemframe->hide();
    battle.cmdmagic_Click();
    Look("the battle's skills");
    battle.magicframe->hide();
    battle.cmdequipweap_Click();
    Look("the battle's weapons");
    battle.EquipFrame->hide();
    // The screen is deleted and InCombat cleared before the stat upgrade window opens.
    delete BattleScreen::Existing();
    g.Flags.InCombat = false;

    UpdateCharacter::Get().show();
    Look("the stat upgrade");
    UpdateCharacter::Unload();
    main_->mnuHelpAbout_Click();
    Help::Get().show();
    Look("help and about");
}

// Each dialogs_ answer is queued before the click that shows its dialog. The first is Yes to the
// message about leaving the game in play.
void WindowWalk::OpenTheTools() {
    editor_ = LevelEditorBeside(*main_);
    dialogs_->AnswerMessage(DialogAnswer::Yes);  // the game in play is left
    main_->mnuMainCreateCustom_Click();
    ASSERT_TRUE(editor_->isVisible());
    dialogs_->AnswerOpen(Full("\\maps\\" + kH + ".mvm"));
    editor_->mnuMapLoad_Click();
    Look("the level editor");

    editor_->mnuevents_Click();
    EventCreator* events = EventCreator::Existing();
    ASSERT_NE(events, nullptr);
    // The one event that WriteStartMap wrote.
    ASSERT_EQ(events->lsteventlist->count(), 1);
    events->lsteventlist->setCurrentRow(0);
    Look("the event editor");
    events->cmdclose_Click();

    editor_->mnuToolsItemCreator_Click();
    MiscCreators* creators = MiscCreators::Existing();
    ASSERT_NE(creators, nullptr);
    Look("the item creator");
    creators->cmdCItems_Click(3);
    editor_->mnuToolsMiscCreator_Click();
    Look("the equipment creator");
    creators->cmdcloseeq_Click();
    editor_->mnuToolsSpellCreator_Click();
    Look("the skill creator");
    creators->cmdclosespell_Click();
    editor_->mnuToolsEnCreator_Click();
    Look("the enemy creator");
    creators->cmdclosemons_Click();
    editor_->mnuInsertNPC_Click();
    Look("the NPC editor");
    creators->cmdNPCs_Click(3);
    ASSERT_FALSE(editor_->setting);

    // Triggered through the menu action, since the assertion that follows looks the creator up
    // through TilesetCreator::Existing.
    editor_->mnuMapTilesCreate->trigger();
    ASSERT_NE(TilesetCreator::Existing(), nullptr);
    Look("the tileset creator");
    TilesetCreator::Existing()->cmdtilesetops_Click(2);

    editor_->tools.mnuToolsNPC->trigger();
    ASSERT_NE(CCMain::Existing(), nullptr);
    Look("the NPC picture creator");
    CCMain::Existing()->mnuFileClose_Click();

    // The same vantor file is opened twice: here by the registration window, and further down by
    // the file editor.
    dialogs_->AnswerOpen(Full("\\vantors\\" + kH + ".mvv"));
    editor_->mnuFileEditVantor->trigger();
    ASSERT_NE(RegVantor::Existing(), nullptr);
    RegVantor::Existing()->lstRaces->setCurrentRow(0);
    RegVantor::Existing()->lstRaces_Click();
    Look("the vantor registration");
    RegVantor::Existing()->cmdCancel_Click();

    editor_->mnuToolFile_Click();
    dialogs_->AnswerOpen(Full("\\vantors\\" + kH + ".mvv"));
    editor_->cmdloadcont_Click();
    Look("the file editor");
    editor_->mnuToolFile_Click();

    // Created here and reset in TearDown, before the editor and tools are closed.
    pixwright_ = std::make_unique<pixwright::Main>();
    pixwright_->show();
    dialogs_->AnswerOpen(Full("\\images\\" + kH + ".bmp"));
    pixwright_->mnuFileLoad_Click();
    Look("Pixwright");
}

}  // namespace mv::test
