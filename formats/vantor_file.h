#pragma once
// The vantor file (".mvv" in "\vantors"): one quoted item, the VantorRecord.
//
//   VantorRecord: ten fields joined by "ƒ" (the single byte 0x83)
//     0 name, 1 description,
//     2 ":" equipment list ":" item list ":" skill list ":" enemy list ":" start map,
//     3 ":" race, repeated,
//     4 "1" when the stats may be edited, 5 stat points at the start,
//     6 ":" base stat x 7, "£" (0xA3), ":" editable stat x 7,
//     7 stat points per level-up, 8 "1" when the name may be edited, 9 default name
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formats/file_mark.h"
#include "formats/separated_fields.h"

namespace mv {

inline constexpr char kVantorFieldSeparator = '\x83';  // "ƒ"

// The longest vantor record, with its quotes and line end: the game reads no
// further into a file of "\vantors", and the registration window writes no
// longer vantor. What follows the record is never read. Of the
// ten fields, the five stored paths, the fourteen stats, the two point
// numbers and the two flags take under 2 KB; the rest is typed text (the
// name, the races, the default name and the description), and 64 KB holds a
// description of some thirty pages beside them. A file whose record is longer
// is no vantor, whatever it holds.
inline constexpr std::size_t kVantorFileMaxBytes = 64 * 1024;
// Why a vantor is not written when its file would be longer.
inline constexpr const char* kVantorTooLongText =
    "The vantor is longer than a vantor file can hold (64 KB): please shorten its description.";
inline constexpr char kVantorStatSetSeparator = '\xA3';  // "£"

// The stat order of both stat sets.
enum class VantorStat { Strength, Defence, HitPoints, SkillPoints, SkillPower, Speed, Agility };
inline constexpr std::size_t kVantorStatCount = 7;

// The five files of field 2, in their order.
enum class VantorFileSlot { EquipList, ItemList, SkillList, EnemyList, StartMap };
inline constexpr std::size_t kVantorFileCount = 5;

struct VantorRecord {
    std::string name;
    std::string description;  // may hold line ends
    std::array<std::string, kVantorFileCount> files;  // "\..." relative to the program folder
    std::vector<std::string> races;  // as written, empty names included
    std::string editableStats;       // "1" or "0"
    std::string startPoints;         // as typed
    std::array<std::string, kVantorStatCount> baseStats;      // numbers in shortest decimal form
    std::array<std::string, kVantorStatCount> editableStatValues;  // 16-bit whole numbers
    std::string levelUpPoints;       // as typed
    std::string editableName;        // "1" or "0"
    std::string defaultName;

    const std::string& file(VantorFileSlot slot) const { return files[static_cast<std::size_t>(slot)]; }
    // The races a player may choose: the non-empty names, or "Human" alone.
    std::vector<std::string> racesOffered() const;
    bool statsEditable() const { return editableStats == "1"; }
    // The game locks the name only when the field is "0".
    bool nameEditable() const { return editableName != "0"; }
    double startPointsValue() const;
    double levelUpPointsValue() const;

    double baseStat(VantorStat stat) const;
    int16_t editableStat(VantorStat stat) const;
    // Written the way the registration window converts its boxes: base stats
    // as lenient numbers in shortest form ("2.50" gives 2.5, "x" gives 0),
    // editable stats as 16-bit whole numbers, halves to even (12.5 gives 12).
    void setBaseStat(VantorStat stat, std::string_view typed);
    void setEditableStat(VantorStat stat, std::string_view typed);

    // Tolerant: missing fields, files and stats read as empty.
    static VantorRecord Parse(std::string_view text);
    std::string Build() const;
    bool operator==(const VantorRecord&) const = default;
};

std::span<const FieldDef<VantorRecord>> VantorRecordFields();

std::optional<VantorRecord> ParseVantorFile(std::string_view bytes);
std::string FormatVantorFile(const VantorRecord& record);
// Reads no more than kVantorFileMaxBytes; a longer record gives none.
std::optional<VantorRecord> ReadVantorFile(const std::filesystem::path& path);
// Refuses (kVantorTooLongText) a record whose file would be longer.
// `written` gets the mark of the bytes written.
bool WriteVantorFile(const std::filesystem::path& path, const VantorRecord& record, std::string* error = nullptr,
                     FileMark* written = nullptr);

}  // namespace mv
