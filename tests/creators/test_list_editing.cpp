// Changing list texts by key, the sorted and combined chooser lists, and the
// separator checks of typed texts.
#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "creators/list_editing.h"
#include "creators/list_rows.h"

namespace mv::test {
namespace {

using K = ContentListKind;

TEST(ListByKey, ReplaceRemoveAndAppendDropEmptyElementsAndKeepOrder) {
    const std::string list = ",,Sword:Iron:5:40//,Shield:Iron:2:30//,,Fists:Bare:1:1//";
    EXPECT_EQ(ReplaceRecords(K::Equipment, list, "Iron-Sword", "Sword:Steel:7:50//"),
              ",Sword:Steel:7:50//,Shield:Iron:2:30//,Fists:Bare:1:1//");
    std::string removed;
    EXPECT_EQ(RemoveRecords(K::Equipment, list, "Iron-Shield", &removed), ",Sword:Iron:5:40//,Fists:Bare:1:1//");
    EXPECT_EQ(removed, "Shield:Iron:2:30//");
    EXPECT_EQ(RemoveRecords(K::Equipment, list, "", &removed), ",Sword:Iron:5:40//,Shield:Iron:2:30//,Fists:Bare:1:1//");
    EXPECT_EQ(AppendRecord(K::Skills, "", "Heal:0:1:HP:1"), "/Heal:0:1:HP:1");
}

// Replace, Remove and a creator's Done on lists of any shape (empty
// elements, no separator in front, keys repeated) give what rebuilding the
// list from its records gives.
TEST(ListByKey, ChangesGiveTheListRebuiltFromItsRecords) {
    std::mt19937 draws(29);
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(draws); };
    const std::vector<std::string> names = {"Heal", "Fire", "heal", "Ice", "H"};
    const std::vector<std::string> kinds = {"HP", "Dam"};
    const auto key = [&] { return names[pick(names.size())] + "-" + kinds[pick(kinds.size())]; };
    for (int round = 0; round < 300; ++round) {
        std::string list;
        for (std::size_t n = pick(8); n > 0; --n) {
            if (!list.empty() || pick(4) != 0) list += '/';
            if (pick(5) == 0) list += '/';
            list += names[pick(names.size())] + ":1:1:" + kinds[pick(kinds.size())] + ":2";
        }
        if (pick(6) == 0) list += '/';
        const std::vector<std::string_view> records = ListRecords(K::Skills, list);
        const auto rebuilt = [&](const std::string& k, std::optional<std::string_view> with) {
            std::string out;
            for (std::string_view r : records) {
                if (ListEntryIs(K::Skills, r, k) && !with) continue;
                out += '/';
                out += ListEntryIs(K::Skills, r, k) ? *with : r;
            }
            return out;
        };
        const std::string k = key(), edited = key(), record = k.substr(0, k.find('-')) + ":0:1:" + k.substr(k.find('-') + 1) + ":1";
        EXPECT_EQ(ReplaceRecords(K::Skills, list, k, "New:0:1:HP:1"), rebuilt(k, "New:0:1:HP:1")) << list;
        EXPECT_EQ(RemoveRecords(K::Skills, list, k), rebuilt(k, std::nullopt)) << list;

        bool keyThere = false, editedThere = false;
        for (std::string_view r : records) {
            keyThere = keyThere || ListEntryIs(K::Skills, r, k);
            editedThere = editedThere || ListEntryIs(K::Skills, r, edited);
        }
        for (bool editing : {false, true}) {
            const bool replacing = editing && editedThere;
            std::optional<std::string> expected;
            if (!keyThere || (replacing && k == edited))
                expected = replacing ? rebuilt(edited, record) : list + "/" + record;
            EXPECT_EQ(PutRecord(K::Skills, list, k, record, editing, edited), expected)
                << list << (editing ? " editing " + edited : "") << " putting " << k;
        }
    }
}

TEST(ListByKey, AKeyIsTakenByAnyOtherRecordButNotByTheOneBeingEdited) {
    const std::string list = "/Fire:1:1:Dam:2/Heal:0:1:HP:1";
    EXPECT_TRUE(KeyTaken(K::Skills, list, "Heal-HP"));
    EXPECT_FALSE(KeyTaken(K::Skills, list, "heal-HP"));  // letter case counts
    EXPECT_FALSE(KeyTaken(K::Skills, list, "Heal-HP", std::string_view("Heal-HP")));
    EXPECT_TRUE(KeyTaken(K::Skills, list, "Heal-HP", std::string_view("Fire-Dam")));
}

TEST(Choosers, ReReadingAListReplacesItsEntriesInBothChoosers) {
    ChooserLists c;
    c.SetEntries(K::Equipment, {"Iron-Sword", "axe-Sword"});
    c.SetEntries(K::Skills, {"Heal-HP"});
    c.SetEntries(K::Items, {"Potion", "Bread"});
    EXPECT_EQ(c.RewardChoices(), (std::vector<std::string>{"axe-Sword", "Bread", "Heal-HP", "Iron-Sword", "Potion"}));
    EXPECT_EQ(c.PileChoices(), (std::vector<std::string>{"Iron-Sword", "axe-Sword", "Potion", "Bread"}));
    c.SetEntries(K::Items, {"Potion", "Bread"});
    EXPECT_EQ(c.RewardChoices().size(), 5u);
    EXPECT_EQ(c.PileChoices().size(), 4u);
    c.Clear();
    EXPECT_TRUE(c.RewardChoices().empty());
}

// A list box as ListRows changes it: its rows after each change must be the
// rows a full refill with the new entries shows, in list order or sorted.
std::vector<std::string> Applied(std::vector<std::string> box, const ListRows& rows, const RowChanges& c) {
    if (c.refill) return rows.Texts();
    for (std::size_t row : c.removed) box.erase(box.begin() + static_cast<std::ptrdiff_t>(row));
    for (const auto& [row, text] : c.added) box.insert(box.begin() + static_cast<std::ptrdiff_t>(row), text);
    return box;
}

TEST(ListRows, EveryChangeShowsWhatARefillShows) {
    // Few texts, in both letter cases, so equal texts and ties are common.
    const std::vector<std::string> words = {"Axe", "axe", "Bow", "bow", "Cap", "Z", "a", "", "Axe-Sword", "\xD7"};
    std::mt19937 draws(29);
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(draws); };
    for (const auto& mode : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
        // Plain names, not a structured binding: the lambdas below take them.
        const bool sorted = mode.first, asText = mode.second;
        // As list texts: an enemy list (in list order) or a skill list
        // (sorted) whose records show the words as their names.
        const K list = sorted ? K::Skills : K::Enemies;
        // Some words stand behind an empty element, and a list starting
        // with "a" has no separator in front, as a list file written by
        // hand may have.
        const auto textOf = [&](const std::vector<std::string>& names) {
            const std::string separator(1, ListRecordSeparator(list));
            std::string text;
            for (const std::string& n : names) {
                if (!text.empty() || n != "a") text += separator;
                if (n == "bow" || n == "Z") text += separator;
                text += n + (sorted ? ":1:1:Dam:2" : ":Warrior:1");
            }
            return text;
        };
        ListRows rows(sorted);
        std::vector<std::string> entries, box;
        for (int step = 0; step < 400; ++step) {
            // The changes a creator makes: one entry replaced, added,
            // removed, several of one key removed, or a new list read.
            const std::size_t kind = pick(5);
            if (kind == 0 && !entries.empty()) entries[pick(entries.size())] = words[pick(words.size())];
            if (kind == 1) entries.push_back(words[pick(words.size())]);
            if (kind == 2 && !entries.empty()) entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(pick(entries.size())));
            if (kind == 3 && !entries.empty()) std::erase(entries, entries[pick(entries.size())]);
            if (kind == 4 && pick(8) == 0) {
                entries.clear();
                for (std::size_t n = pick(60); n > 0; --n) entries.push_back(words[pick(words.size())]);
            }
            const std::string text = textOf(entries);
            const std::vector<std::string> shown = asText ? ListEntries(list, text) : entries;
            box = Applied(box, rows, asText ? rows.SetList(list, text) : rows.Set(entries));
            ASSERT_EQ(box, sorted ? SortedEntries(shown) : shown)
                << "step " << step << (sorted ? " sorted" : "") << (asText ? " from the text" : "");
            ASSERT_EQ(rows.Texts(), box);
        }
    }
}

TEST(TypedTexts, InputCheckerAndTheSeparatorRefusal) {
    struct Case {
        const char* text;
        bool inputChecker;
        bool storable;
    };
    const Case cases[] = {
        {"Might", true, true},      {"", true, true},           {"a:b", false, false}, {"a|b", false, false},
        {"a,b", false, false},      {"a/b", false, false},      {"a\\b", true, false}, {"a\xD6" "b", true, false},
        {"a\xD7" "b", true, false}, {"a\xF4" "b", true, false}, {"a\"b", true, false}, {"a-b & c", true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InputChecker(c.text), c.inputChecker) << c.text;
        EXPECT_EQ(SeparatorRefusal("Name:", c.text, RecordField::ItemName).empty(), c.storable) << c.text;
    }
    EXPECT_EQ(SeparatorRefusal("Path:", "\\events\\a.mve, \\events\\b.mve", RecordField::ItemEvents), "");
    EXPECT_NE(SeparatorRefusal("Name:", "a:b", RecordField::ItemName).find("\"Name:\""), std::string::npos);
    // A character that is no list separator but splits where the record goes
    // (here a shop article's "~") gets the table's notice.
    EXPECT_EQ(SeparatorRefusal("Name:", "a~b", RecordField::ItemName), "The Name box cannot hold the character \"~\"!");
}

}  // namespace
}  // namespace mv::test
