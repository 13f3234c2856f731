// Items beyond the count a reader takes are never read and do no harm: a
// double quote in one of them leaves every reader that checks its file for
// damage taking the file, and the file editor writes them back as they
// stand; a quote in an item the reader takes is still damage.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "creators/vantor_rules.h"
#include "editor/map/level_map_file.h"
#include "editor/objects/file_editor.h"
#include "formats/content_list_file.h"
#include "formats/enemy_set_file.h"
#include "formats/map_file.h"
#include "formats/record_line.h"
#include "formats/single_item_file.h"
#include "tests/editor/map/editor_folder.h"

namespace mv::test {
namespace {

class ItemsBeyondTheCount : public EditorFolder {};

// The bytes of a good file with `tail` after its last item, before its line end.
std::string WithTail(const std::string& good, const std::string& tail) {
    return good.substr(0, good.size() - 2) + tail + "\r\n";
}

TEST_F(ItemsBeyondTheCount, AQuoteAfterTheItemsAReaderTakesLeavesTheFileWhole) {
    const std::string vantor = "Isle\x83" "d\x83:\\a:\\b:\\c:\\d:\\e\x83:Human\x83" "0\x83" "5\x83"
                               ":1:1:1:1:1:1:1\xA3:0:0:0:0:0:0:0\x83" "3\x83" "1\x83Hero";
    MapFile map = MapFile::NewLevel(18, 17);
    map.start = "1|2";
    struct Reader {
        const char* name;
        const char* file;  // where the file editor finds it
        std::string good;
        // Whether the reader takes the bytes, and what it read of its item.
        std::function<bool(const std::string& bytes, std::string* read)> takes;
    };
    const Reader readers[] = {
        {"content list", "\\config\\list.mvc", FormatContentListFile("/Fire:1:1:Dam:2"),
         [](const std::string& bytes, std::string* read) {
             const std::optional<std::string> list = ParseContentListFile(bytes);
             if (list) *read = *list;
             return list.has_value();
         }},
        {"enemy set", "\\sets\\enemies\\forest.mvl", FormatEnemySetFile({{"Goblin-Warrior", "1", "5"}}),
         [](const std::string& bytes, std::string* read) {
             const std::optional<LevelEnemyList> set = ParseEnemySetFile(bytes);
             if (set) *read = BuildLevelEnemyList(*set);
             return set.has_value();
         }},
        {"editor's map load", "\\maps\\town.mvm", FormatMapFile(map),
         [](const std::string& bytes, std::string* read) {
             const std::optional<EditorLevel> level = ReadLevelMap(bytes, NewState().level, nullptr, nullptr);
             if (level) *read = std::to_string(level->StartX) + "|" + std::to_string(level->StartY);
             return level.has_value();
         }},
        {"Edit Existing Vantor", "\\vantors\\isle.mvv", FormatSingleItemFile(vantor),
         [this](const std::string& bytes, std::string* read) {
             WriteFile("\\vantors\\isle.mvv", bytes);
             const VantorFileRead vantorRead = ReadVantorForEditing(Under("\\vantors\\isle.mvv"));
             if (vantorRead.record) *read = vantorRead.record->defaultName;
             return vantorRead.record.has_value();
         }},
    };
    const std::string tails[] = {
        ",\"note: the \"old\" list\"",          // a note added by hand
        "\r\n\"note: the \"old\" list\"",       // on a line of its own, as the file editor writes
        ",\"first\",note \"bare\",\"x\"y\"",    // several, a bare one among them
    };
    for (const Reader& r : readers) {
        SCOPED_TRACE(r.name);
        std::string whole;
        ASSERT_TRUE(r.takes(r.good, &whole));
        const std::size_t count = *FileEditorItemCount(r.file);
        for (const std::string& tail : tails) {
            SCOPED_TRACE(tail);
            const std::string bytes = WithTail(r.good, tail);
            std::string read;
            EXPECT_TRUE(r.takes(bytes, &read));
            EXPECT_EQ(read, whole);

            WriteFile(r.file, bytes);
            const FileEditorLoad load = LoadForEditing(Under(r.file), count);
            EXPECT_TRUE(load.ok) << load.error;
            EXPECT_GT(load.items.size(), count);

            // The file editor saves it unchanged: the reader reads the same,
            // and the items after are shown again as they were.
            const FileEditorSave saved = SaveEdited(Under(r.file), load.ok, count, {}, load.items);
            ASSERT_TRUE(saved.ok) << saved.error;
            const std::string again = *ReadFileBytes(Under(r.file));
            EXPECT_TRUE(r.takes(again, &read));
            EXPECT_EQ(read, whole);
            EXPECT_EQ(LoadForEditing(Under(r.file), count).items, load.items);
        }
        // A quote inside an item the reader takes is damage still.
        std::string damaged = r.good;
        damaged.insert(damaged.size() - 3, "\"x\"");
        std::string read;
        EXPECT_FALSE(r.takes(damaged, &read));
        WriteFile(r.file, damaged);
        EXPECT_EQ(LoadForEditing(Under(r.file), count).error, kQuoteInsideItemText);
    }
}

}  // namespace
}  // namespace mv::test
