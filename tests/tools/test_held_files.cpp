// Every window that holds a file it loaded and writes back, against every
// other writer of that file: no window writes over a newer file unasked.
// The level editor's map, the creators' list, the tileset creator's tileset
// and its picture, the vantor window's vantor, the comment log box's log and
// the file editor's file each load their file and change what they hold;
// then another program, or another window of the program, writes the file.
// The holder's save asks, naming the file: No keeps what the other wrote,
// Yes writes what the holder holds, and a save after that asks nothing. A
// window the writer tells of its save (the creators read their lists again
// after the file editor saves one; the log box takes the log the file
// editor saved) holds the newer text, and its save keeps it. The level
// editor's map commands wait while the file editor is open, so the file
// editor holds no map that the level editor saves meanwhile.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "creators/misc_creators.h"
#include "creators/reg_vantor.h"
#include "creators/tileset_creator.h"
#include "creators/tileset_rules.h"
#include "editor/map/level_maker.h"
#include "editor/objects/creators_hooks.h"
#include "editor/objects/object_tools.h"
#include "formats/comment_log_file.h"
#include "formats/content_list_file.h"
#include "formats/record_line.h"
#include "platform/ui/plain_text_box.h"
#include "tests/creators/list_folder.h"
#include "tests/state/game_fixture.h"
#include "tests/support/list_box.h"

namespace mv::test {
namespace {

using platform::DialogAnswer;

constexpr const char* kMap = "\\maps\\town.mvm";
constexpr const char* kList = "\\config\\item lists\\itemlist.mvc";
constexpr const char* kTileset = "\\tilesets\\town.mvt";
constexpr const char* kPicture = "\\tilesets\\town.bmp";
constexpr const char* kVantor = "\\vantors\\isle.mvv";
constexpr const char* kLog = "\\notes.mvc";

// What the file editor types at the end of a file it saves, as a writer.
constexpr const char* kTypedByTheFileEditor = "Zq";

const std::string kVantorBytes =
    "\"Isle\x83" "A small isle.\x83:\\config\\equip lists\\e.mvc:\\config\\item lists\\i.mvc"
    ":\\config\\skill lists\\s.mvc:\\config\\enemy lists\\n.mvc:\\maps\\start.mvm\x83:Human\x83"
    "0\x83" "5\x83:10:10:10:10:10:10:10\xA3:2:2:2:2:2:2:12\x83" "3\x83" "1\x83Hero\"\r\n";

std::string Item(const std::string& name) { return "\xD7" + name + "\xD6" "1\xD6\xD6\\e.mve\xD6" "1\xD6" "1"; }

TilesetWork Work(bool firstPassable) {
    TilesetWork work;
    work.PasteTile(platform::NewPicture(kTilePixels, kTilePixels, platform::Rgb(200, 0, 0)), 0, 0);
    work.SetPassable(0, 0, firstPassable);
    return work;
}

// One window's hold on one file: it loads the file, changes what it holds,
// and saves; `question` answers the question of a file changed under it.
struct Window {
    const char* name;  // as the question names it: "into the level editor"
    std::function<void()> load;
    std::function<void()> change;
    std::function<void(std::optional<DialogAnswer> question)> save;
    bool staysOpen = true;  // it still holds the file after a save
};

class HeldFiles : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        MakeListFolders(folder_);
        for (const char* f : {"maps", "vantors"}) std::filesystem::create_directories(folder_ / f);
        WritePicture("\\images\\specialpics.bmp", 48, 120);
    }
    void TearDown() override {
        CloseWindows();
        GameFixture::TearDown();
    }

    // The questions and notices shown so far, the last last.
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const platform::ShownDialog& d : dialogs_->shown())
            if (d.kind == platform::DialogKind::MessageBox) texts.push_back(d.text);
        return texts;
    }
    std::string Bytes(const std::string& stored) { return ReadFileBytes(FullPath(stored)).value_or("<missing>"); }
    std::string Full(const std::string& stored) { return FullPath(stored).string(); }

    // The files as every row starts from, and the windows over them, fresh.
    void Start() {
        CloseWindows();
        MapFile map = SampleMap(18, 17);
        map.specialTiles.clear();
        WriteMap(kMap, map);
        WriteFile(kList, FormatContentListFile(Item("Potion") + Item("Bread")));
        ASSERT_TRUE(WriteTilesetWork(Work(true), FullPath(kTileset), nullptr));
        WriteFile(kVantor, kVantorBytes);
        WriteFile(kLog, FormatCommentLogFile("Old notes"));
        ConnectEditorHooks();
        editor_ = std::make_unique<LevelMaker>();
        editor_->game = main_.get();
        editor_->EndProgram = [] {};
        editor_->Form_Load();
        editor_->show();
    }
    void CloseWindows() {
        tilesets_.reset();
        if (RegVantor* w = RegVantor::Existing()) delete w;
        if (MiscCreators* w = MiscCreators::Existing()) delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mv::Creators() = CreatorsHooks{};
        editor_.reset();
    }
    TilesetCreator& Tilesets() {
        if (!tilesets_) {
            tilesets_ = std::make_unique<TilesetCreator>();
            tilesets_->editor = editor_.get();
        }
        return *tilesets_;
    }
    // The level editor's map commands wait while the file editor is open:
    // the author closes it first.
    void CloseTheFileEditor() {
        if (editor_->tools.filecontentframe->isVisible()) editor_->cmdclosefilecontent_Click();
    }
    void Answer(std::optional<DialogAnswer> question) {
        if (question) dialogs_->AnswerMessage(*question);
    }

    // The windows over each file.
    Window LevelEditor() {
        return {"into the level editor",
                [this] {
                    CloseTheFileEditor();
                    dialogs_->AnswerOpen(Full(kMap));
                    editor_->mnuMapLoad_Click();
                },
                [this] { editor_->chknight->setChecked(!editor_->chknight->isChecked()); },
                [this](std::optional<DialogAnswer> q) {
                    CloseTheFileEditor();
                    Answer(q);
                    editor_->mnuMapSave_Click();
                }};
    }
    Window CreatorsWindow() {
        return {"into the creators", [] { MiscCreators::Get(); },
                [] {},
                [this](std::optional<DialogAnswer> q) {
                    Answer(q);
                    MiscCreators& w = MiscCreators::Get();
                    const std::vector<std::string> lines = ListLines(w.lstCItems);
                    if (std::find(lines.begin(), lines.end(), "Potion") != lines.end()) SelectLine(w.lstCItems, "Potion");
                    w.cmdCItems_Click(2);  // Remove
                }};
    }
    Window TilesetCreatorOn() {
        return {"into the tileset creator",
                [this] {
                    dialogs_->AnswerOpen(Full(kTileset));
                    Tilesets().cmdtilesetops_Click(1);
                },
                [this] { Tilesets().work.SetPassable(0, 0, false); },
                [this](std::optional<DialogAnswer> q) {
                    dialogs_->AnswerSave(Full(kTileset));
                    Answer(q);
                    Tilesets().cmdtilesetops_Click(3);
                }};
    }
    Window VantorWindow() {
        return {"into the vantor window",
                [this] {
                    dialogs_->AnswerOpen(Full(kVantor));
                    RegVantor::EditExisting();
                },
                [] { RegVantor::Existing()->txtName->setText("Isle Bay"); },
                [this](std::optional<DialogAnswer> q) {
                    dialogs_->AnswerSave(Full(kVantor));
                    Answer(q);
                    if (q != DialogAnswer::No) dialogs_->AnswerMessage(DialogAnswer::Ok);  // "Vantor Created!"
                    RegVantor* window = RegVantor::Existing();
                    if (!window) {
                        ADD_FAILURE() << "the vantor window closed before its save";
                        return dialogs_->DropPendingAnswers();
                    }
                    window->cmdDone_Click();
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                },
                false};
    }
    Window LogBox() {
        return {"into the comment log box", [] {},
                [this] {
                    QTextCursor cursor(editor_->txtLog->document());
                    cursor.movePosition(QTextCursor::End);
                    editor_->txtLog->setTextCursor(cursor);
                    editor_->txtLog->insertPlainText(QStringLiteral(" and the bridge"));
                },
                [this](std::optional<DialogAnswer> q) {
                    Answer(q);
                    editor_->cmdComment_Click();
                }};
    }
    Window FileEditor(const char* file) {
        return {"into the file editor",
                [this, file] {
                    if (!editor_->tools.filecontentframe->isVisible()) editor_->mnuToolFile_Click();
                    dialogs_->AnswerOpen(Full(file));
                    editor_->cmdloadcont_Click();
                },
                [this] {
                    QPlainTextEdit& box = *editor_->tools.txtfilecontents;
                    QTextCursor cursor(box.document());
                    cursor.movePosition(QTextCursor::End);
                    box.setTextCursor(cursor);
                    box.insertPlainText(QString::fromLatin1(kTypedByTheFileEditor));
                },
                [this](std::optional<DialogAnswer> q) {
                    Answer(q);
                    editor_->cmdsavcont_Click();
                }};
    }
    // Another program writes the file.
    Window Program(const char* file, std::string bytes) {
        return {"", [] {}, [] {}, [this, file, bytes](std::optional<DialogAnswer>) { WriteFile(file, bytes); }};
    }

    std::unique_ptr<LevelMaker> editor_;
    std::unique_ptr<TilesetCreator> tilesets_;
};

TEST_F(HeldFiles, NoWindowWritesOverANewerFileUnasked) {
    MapFile otherMap = SampleMap(18, 17);
    otherMap.specialTiles.clear();
    otherMap.tune = "\\sfx\\field.mid";
    const std::string otherTileset = "\"" + std::string(2500, '1') + "town.bmp\"\r\n";
    struct Row {
        const char* file;  // the file the writer writes
        std::function<Window()> holder, writer;
        // The holder was told of the writer's save and holds its text: its
        // save asks nothing and keeps what the writer wrote. The writer's own
        // question first (the file editor's about the log box's notes).
        bool told = false;
        std::optional<DialogAnswer> writerAsked = std::nullopt;
    };
    const auto program = [this](const char* file, std::string bytes) {
        return [this, file, bytes] { return Program(file, bytes); };
    };
    const auto fileEditor = [this](const char* file) { return [this, file] { return FileEditor(file); }; };
    const Row rows[] = {
        {kMap, [this] { return LevelEditor(); }, program(kMap, FormatMapFile(otherMap))},
        {kMap, [this] { return LevelEditor(); }, fileEditor(kMap)},
        {kMap, fileEditor(kMap), program(kMap, FormatMapFile(otherMap))},
        {kList, [this] { return CreatorsWindow(); }, program(kList, FormatContentListFile(Item("Potion")))},
        {kList, [this] { return CreatorsWindow(); }, fileEditor(kList), true},
        {kList, fileEditor(kList), program(kList, FormatContentListFile(Item("Potion")))},
        {kList, fileEditor(kList), [this] { return CreatorsWindow(); }},
        {kTileset, [this] { return TilesetCreatorOn(); }, program(kTileset, otherTileset)},
        {kTileset, [this] { return TilesetCreatorOn(); }, fileEditor(kTileset)},
        {kPicture, [this] { return TilesetCreatorOn(); }, [this] {
             return Window{"", [] {}, [] {}, [this](std::optional<DialogAnswer>) { WritePicture(kPicture, 24, 24); }};
         }},
        {kTileset, fileEditor(kTileset), program(kTileset, otherTileset)},
        {kTileset, fileEditor(kTileset), [this] { return TilesetCreatorOn(); }},
        {kVantor, [this] { return VantorWindow(); }, program(kVantor, "\"Other\"\r\n")},
        {kVantor, [this] { return VantorWindow(); }, fileEditor(kVantor)},
        {kVantor, fileEditor(kVantor), program(kVantor, "\"Other\"\r\n")},
        {kVantor, fileEditor(kVantor), [this] { return VantorWindow(); }},
        {kLog, [this] { return LogBox(); }, program(kLog, FormatCommentLogFile("Other notes"))},
        {kLog, [this] { return LogBox(); }, fileEditor(kLog), true, DialogAnswer::Yes},
        {kLog, fileEditor(kLog), program(kLog, FormatCommentLogFile("Other notes"))},
        {kLog, fileEditor(kLog), [this] { return LogBox(); }},
    };
    for (const Row& row : rows) {
        // What the holder writes where nobody else wrote the file.
        Start();
        Window holder = row.holder();
        SCOPED_TRACE(std::string(holder.name) + ", " + row.file + ", written by " +
                     (row.writer().name[0] ? std::string(row.writer().name).substr(5) : std::string("another program")));
        holder.load();
        holder.change();
        holder.save(std::nullopt);
        const std::string held = Bytes(row.file);

        Start();
        holder = row.holder();
        Window writer = row.writer();
        holder.load();
        holder.change();
        writer.load();
        writer.change();
        writer.save(row.writerAsked);
        const std::string written = Bytes(row.file);
        ASSERT_NE(written, held);
        const std::vector<std::string> before = Messages();
        if (row.told) {
            holder.save(std::nullopt);
            EXPECT_EQ(Messages(), before);
            EXPECT_NE(Bytes(row.file).find(kTypedByTheFileEditor), std::string::npos) << Bytes(row.file);
            continue;
        }
        holder.save(DialogAnswer::No);
        if (Messages().size() != before.size() + 1) {
            ADD_FAILURE() << "the holder's save asked nothing";
            dialogs_->DropPendingAnswers();
            continue;
        }
        const std::string question = Messages().back();
        const std::string name = std::filesystem::path(FullPath(row.file)).filename().string();
        EXPECT_NE(question.find("\"" + name + "\" has changed since it was loaded " + holder.name), std::string::npos)
            << question;
        EXPECT_EQ(Bytes(row.file), written) << "No keeps what the other wrote";
        holder.save(DialogAnswer::Yes);
        EXPECT_EQ(Bytes(row.file), held) << "Yes writes what the holder holds";
        if (!holder.staysOpen) continue;
        const std::vector<std::string> once = Messages();
        holder.save(std::nullopt);
        EXPECT_EQ(Messages(), once) << "saved again, nothing is asked";
        EXPECT_EQ(Bytes(row.file), held);
    }
}

}  // namespace
}  // namespace mv::test
