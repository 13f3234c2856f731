// Any bytes through the content readers: the four list files with every
// record kind they hold, each record parser on its own, the tileset file and
// the vantor file. Besides not crashing, reading what was written must give
// back the same record (build after parse is a fixed point).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/content_list_file.h"
#include "formats/tileset_file.h"
#include "formats/vantor_file.h"
#include "fuzz/fuzz_check.h"

namespace {

template <class Record>
void CheckRecord(std::string_view text) {
    const Record record = Record::Parse(text);
    const std::string built = record.Build();
    Require(Record::Parse(built) == record);
    Require(Record::Parse(built).Build() == built);
}

void CheckRecords(std::string_view text) {
    CheckRecord<mv::EquipRecord>(text);
    CheckRecord<mv::BonusEntry>(text);
    CheckRecord<mv::SkillRecord>(text);
    CheckRecord<mv::ArticleEntry>(text);
    CheckRecord<mv::ItemRecord>(text);
    CheckRecord<mv::RequirementEntry>(text);
    CheckRecord<mv::VantorRecord>(text);
    const mv::EnemyRecord enemy = mv::EnemyRecord::Parse(text);
    CheckRecord<mv::EnemyRecord>(text);
    Require(mv::EnemyPictureFromStored(mv::StoredEnemyPicture(enemy.picturePath())) == enemy.picturePath());
    (void)enemy.weapon();
    (void)mv::ArticleKindOfDisplayKey(text);
}

void CheckLists(std::string_view listText) {
    for (int number = 0; number < 4; ++number) {
        const mv::ContentListKind kind = *mv::ContentListKindFromNumber(number);
        const std::vector<std::string> entries = mv::ListEntries(kind, listText);
        if (!entries.empty()) Require(mv::FindListRecord(kind, listText, entries.front()).has_value());
    }
    const auto equip = mv::ParseEquipList(listText);
    Require(mv::ParseEquipList(mv::BuildEquipList(equip)) == equip);
    const auto enemies = mv::ParseEnemyList(listText);
    Require(mv::ParseEnemyList(mv::BuildEnemyList(enemies)) == enemies);
    const auto items = mv::ParseItemList(listText);
    Require(mv::ParseItemList(mv::BuildItemList(items)) == items);
    const auto skills = mv::ParseSkillList(listText);
    Require(mv::ParseSkillList(mv::BuildSkillList(skills)) == skills);
}

// A file written from what was read reads back the same, once the writer's
// one change is made: a double quote inside a text item becomes "'".
std::string QuotesReplaced(std::string text) {
    for (char& c : text)
        if (c == '"') c = '\'';
    return text;
}

template <class Record, class Parse, class Format>
void CheckFileRoundTrip(const Record& first, Parse parse, Format format) {
    const auto second = parse(format(first));
    Require(second.has_value());
    Require(format(*second) == format(first) || QuotesReplaced(format(first)) == format(*second));
    Require(parse(format(*second)) == second);
}

void CheckFiles(std::string_view bytes) {
    if (const auto listText = mv::ParseContentListFile(bytes)) {
        Require(mv::ParseContentListFile(mv::FormatContentListFile(*listText)) == QuotesReplaced(*listText));
        CheckLists(*listText);
    }
    if (const auto tileset = mv::ParseTilesetFile(bytes))
        CheckFileRoundTrip(*tileset, [](std::string_view b) { return mv::ParseTilesetFile(b); },
                           [](const mv::TilesetFile& t) { return mv::FormatTilesetFile(t); });
    if (const auto vantor = mv::ParseVantorFile(bytes)) {
        CheckFileRoundTrip(*vantor, [](std::string_view b) { return mv::ParseVantorFile(b); },
                           [](const mv::VantorRecord& v) { return mv::FormatVantorFile(v); });
        (void)vantor->racesOffered();
        for (std::size_t i = 0; i < mv::kVantorStatCount; ++i)
            (void)vantor->editableStat(static_cast<mv::VantorStat>(i));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckFiles(bytes);
    CheckRecords(bytes);
    CheckLists(bytes);
    return 0;
}
