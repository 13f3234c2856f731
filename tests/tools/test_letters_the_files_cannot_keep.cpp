// A letter that Windows-1252 cannot spell, typed into a box whose text goes
// into a record or a file: the tool names the box and the letter and stores
// nothing; the letter is never written as a "?" in its place.
#include <gtest/gtest.h>

#include <functional>

#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "creators/misc_creators.h"
#include "creators/reg_vantor.h"
#include "editor/events/event_creator.h"
#include "editor/map/level_maker.h"
#include "editor/objects/creators_hooks.h"
#include "editor/objects/object_tools.h"
#include "platform/ui/entry_list.h"
#include "platform/ui/plain_text_box.h"
#include "state/shared_services.h"
#include "tests/creators/list_folder.h"
#include "tests/state/game_fixture.h"
#include "tests/tools/level_editor_beside_game.h"

namespace mv::test {
namespace {

using platform::DialogAnswer;

// Positions in the notices count letters from 1, spaces included, so the U+0142 here is "letter
// 2": Z is 1 and U+0142 is 2.
const QString kZloto = QString::fromUtf8("Z\u0142oto");  // Złoto

// Declared ahead so that BoxCase's functions can take the fixture before it is defined.
class LettersTheFilesCannotKeep;

// A box, the letter its text holds and where (as the notice names them), the
// typing and the press of the button that stores it, and whether anything
// was stored.
struct BoxCase {
    // It also serves as the test's suffix in INSTANTIATE_TEST_SUITE_P, so it holds no spaces.
    const char* name;  // of the test
    // The box as the notice names it, between "The " and " box".
    const char* box;
    // The start of the notice's letter clause: code point and "(letter N", with N counted as for
    // kZloto; the test adds the closing parenthesis.
    const char* letter;
    std::function<void(LettersTheFilesCannotKeep&)> type;
    std::function<bool(LettersTheFilesCannotKeep&)> stored;
};

// Prints only the case name, so gtest does not dump the struct and its std::function members.
void PrintTo(const BoxCase& c, std::ostream* out) { *out << c.name; }

class LettersTheFilesCannotKeep : public GameFixture, public testing::WithParamInterface<BoxCase> {
public:
    // Content() is emptied and the vantors folder is left empty, so each case's stored check sees
    // only what that case itself wrote.
    void SetUp() override {
        GameFixture::SetUp();
        WritePicture("\\images\\specialpics.bmp", 48, 120);
        MakeListFolders(folder_);
        std::filesystem::create_directories(folder_ / "vantors");
        main_->EndProgram = [] {};
        editor_ = LevelEditorBeside(*main_);
        editor_->Form_Load();
        editor_->show();
        Content() = {};
    }
    void TearDown() override {
        CloseLevelEditorAndTools(editor_);
        GameFixture::TearDown();
    }

    // Steps the virtual clock, at most 100 ticks, while the window animates, so its boxes are
    // settled before they are typed into.
    static MiscCreators& Creator() {
        MiscCreators* w = MiscCreators::Existing();
        for (int i = 0; w && i < 100 && w->Animating(); ++i) platform::AdvanceVirtualClock(1);
        return *w;
    }
    // Opens the event creator from the level editor and starts a fresh event in it.
    EventCreator& NewEvent() {
        editor_->mnuevents_Click();
        EventCreator* e = EventCreator::Existing();
        e->cmdcreate_Click();
        return *e;
    }
    // An event with a name and one Change Variable action, as Done takes it.
    static void FillEvent(EventCreator& e, const QString& name, const QString& value) {
        e.txteventname->setText(name);
        e.eventactops[2]->click();
        e.cmdaddevent_Click();
        e.cmdactions_Click(0);
        e.txtvarname->setText(QStringLiteral("&Gold"));
        e.varops[2]->setChecked(true);
        e.txtvarvalue->setText(value);
        e.cmdokvar_Click();
    }
    // Places a message tile at column 5, row 6 (5*360+100, 6*360+100 falls inside that cell), the
    // cell MessagePlaced reads, then fills both boxes and presses OK.
    void PlaceMessage(const QString& source, const QString& text) {
        editor_->ctile_Click(2);
        editor_->showlevel_MouseDown(5 * 360 + 100, 6 * 360 + 100);
        editor_->showlevel_MouseUp();
        editor_->tools.txtmsggiver->setPlainText(source);
        editor_->tools.rtfmessage->setPlainText(text);
        editor_->cmdokmsg_Click();
    }
    bool MessagePlaced() const { return editor_->state.level.SpecialTile.Get(5, 6) == kMessageTile; }

    std::filesystem::path folder() const { return folder_; }
    std::unique_ptr<LevelMaker> editor_;
};

using F = LettersTheFilesCannotKeep;

// In each case, stored looks where the storing button would have written: the content lists, the
// level, an event's lists or the folders.
const BoxCase kBoxes[] = {
    {"ItemName", "Item Name", "U+0142 (letter 2",
     [](F& f) {
         f.editor_->mnuToolsItemCreator_Click();
         MiscCreators& w = F::Creator();
         w.cmdCItems_Click(0);
         // Called again after the press so that the window has settled before its boxes are
         // filled.
         F::Creator();
         w.txtICInput[0]->setText(kZloto);
         w.txtICInput[2]->setText(QStringLiteral("\\events\\heal.mve"));
         w.cmdCItems_Click(9);
     },
     [](F&) { return !Content().ItemList.empty(); }},
    {"EquipmentName", "Name", "U+0142 (letter 2",
     [](F& f) {
         f.editor_->mnuToolsMiscCreator_Click();
         MiscCreators& w = F::Creator();
         w.cmdcreatequip_Click();
         F::Creator();
         w.txtequipname->setText(kZloto);
         w.lstequiptype->setCurrentRow(1);
         w.txtequipvalue->setText(QStringLiteral("4"));
         w.txtequipdurability->setText(QStringLiteral("30"));
         w.cmddoneequip_Click();
     },
     [](F&) { return !Content().EquipList.empty(); }},
    {"SkillName", "Name of Skill", "U+0142 (letter 2",
     [](F& f) {
         f.editor_->mnuToolsSpellCreator_Click();
         MiscCreators& w = F::Creator();
         w.cmdcreatespell_Click();
         F::Creator();
         w.spellstats[0]->setText(kZloto);
         w.spellstats[3]->setText(QStringLiteral("6"));
         w.spellop[0]->setChecked(true);
         w.cmddonespellcreate_Click();
     },
     [](F&) { return !Content().SkillList.empty(); }},
    {"EnemyName", "Enemy Name", "U+0142 (letter 2",
     [](F& f) {
         f.editor_->mnuToolsEnCreator_Click();
         MiscCreators& w = F::Creator();
         w.cmdlistenemadd_Click();
         F::Creator();
         w.enemystats[0]->setText(kZloto);
         w.enemystats[1]->setText(QStringLiteral("8"));
         w.cmddoneencreate_Click();
     },
     [](F&) { return !Content().EnemyList.empty(); }},
    {"EventName", "Name", "U+0142 (letter 2",
     [](F& f) {
         EventCreator& e = f.NewEvent();
         F::FillEvent(e, kZloto, QStringLiteral("1"));
         e.cmddoneevent_Click();
     },
     [](F& f) { return !f.editor_->state.level.LevelEvents.empty(); }},
    {"ChangeVariableValue", "Value", "U+0142 (letter 2",
     [](F& f) { F::FillEvent(f.NewEvent(), QStringLiteral("Gift"), kZloto); },
     [](F&) { return EventCreator::Existing()->lstevents->count() > 0; }},
    {"ConditionValue", "Variable Value", "U+0142 (letter 2",
     [](F& f) {
         EventCreator& e = f.NewEvent();
         e.cmdaddif_Click();
         e.txtflagname->setText(QStringLiteral("&Gold"));
         e.txtflagvalue->setText(kZloto);
         e.cmdokflag_Click();
     },
     [](F&) { return EventCreator::Existing()->lstif->count() > 0; }},
    {"LevelMessage", "Message", "U+03A9 (letter 5",
     [](F& f) { f.PlaceMessage(QStringLiteral("John"), QString::fromUtf8("The \u03A9 door leads north \u2192")); },
     [](F& f) { return f.MessagePlaced(); }},
    // Text copied from a web page: a zero-width space before a line break.
    {"LevelMessageZeroWidthSpace", "Message", "U+200B (letter 4",
     [](F& f) { f.PlaceMessage(QStringLiteral("John"), QStringLiteral("Old\u200B\nMill")); },
     [](F& f) { return f.MessagePlaced(); }},
    {"MessageSource", "Message Source", "U+0142 (letter 3",
     [](F& f) { f.PlaceMessage(QString::fromUtf8("Jo\u0142"), QStringLiteral("Hello")); },
     [](F& f) { return f.MessagePlaced(); }},
    {"CommentLog", "Comment Log", "U+2192 (letter 6",
     [](F& f) {
         // Stored is tested by "&Gold" in notes.mvc, which would be there whatever became of the
         // arrow, so any write of the log counts as stored.
         f.editor_->txtLog->setPlainText(QString::fromUtf8("Gold \u2192 &Gold"));
         f.editor_->cmdComment_Click();
     },
     [](F& f) { return FileBytes(f.folder() / "notes.mvc").find("&Gold") != std::string::npos; }},
    {"VantorName", "Name", "U+041B (letter 1",
     [](F&) {
         // The vantors folder is empty before this, so any file saved into it makes is_empty
         // false.
         RegVantor& w = RegVantor::Open();
         w.txtName->setText(QString::fromUtf8("\u041B\u0435\u0441"));  // Лес
         w.txtDescription->setPlainText(QStringLiteral("A forest."));
         w.cmdDone_Click();
     },
     [](F& f) { return !std::filesystem::is_empty(f.folder() / "vantors"); }},
};

TEST_P(LettersTheFilesCannotKeep, TheBoxAndTheLetterAreNamedAndNothingIsStored) {
    const BoxCase& c = GetParam();
    // The Ok is queued ahead of typing, because the notice is shown during the press.
    dialogs_->AnswerMessage(DialogAnswer::Ok);
    c.type(*this);
    EXPECT_FALSE(c.stored(*this));
    // Guards back(): without a dialog at all the test stops here instead of reading past the end.
    ASSERT_FALSE(dialogs_->shown().empty());
    const std::string notice = dialogs_->shown().back().text;
    // rfind with position 0 is a prefix test: the notice must begin with this text, and may go on
    // after the parenthesis.
    EXPECT_EQ(notice.rfind(std::string("The ") + c.box + " box cannot hold the letter " + c.letter + " of its text)", 0),
              0u)
        << notice;
}

// Each case's name becomes its test name, so it must be unique within kBoxes.
INSTANTIATE_TEST_SUITE_P(EveryBox, LettersTheFilesCannotKeep, testing::ValuesIn(kBoxes),
                         [](const testing::TestParamInfo<BoxCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mv::test
