/*
 * Maps the ten "ƒ"-separated fields of a vantor record through the kFields table. ReadRecord walks
 * that table for Parse, WriteFields walks it for Build, and VantorRecordFields hands it to other
 * code. Fields 2, 3 and 6 are lists with their own colon readers and writers, and field 6 joins
 * two seven-stat sets with "£". The record keeps numbers as text: the accessors convert them on
 * each call, and the setters store typed input in the form the registration window writes. Writing
 * refuses a record with unfit fields, or one whose file would exceed kVantorFileMaxBytes.
 */
#include "formats/vantor_file.h"

#include "formats/numbers.h"
#include "formats/record_fit.h"
#include "formats/single_item_file.h"

namespace mv {

namespace {

// ":" before every element; element 0 of the split is the empty text before
// the first ":". `Count` elements are read, missing ones as empty.
template <std::size_t Count>
std::array<std::string, Count> ReadColonArray(std::string_view text) {
    std::array<std::string, Count> out;
    // Piece i + 1 is read, so element 0 is skipped. For example, ":a:b" with Count 5 gives {"a",
    // "b", "", "", ""}.
    for (std::size_t i = 0; i < Count; ++i) out[i] = std::string(PieceAt(text, ':', i + 1));
    return out;
}

template <std::size_t Count>
std::string WriteColonArray(const std::array<std::string, Count>& values) {
    // Every one of the Count elements is written, empty ones included, so the array reads back at
    // the same positions.
    return JoinWithLeading(std::vector<std::string>(values.begin(), values.end()), ':');
}

std::vector<std::string> ReadRaces(std::string_view text) {
    const std::vector<std::string_view> pieces = SplitAll(text, ':');
    // Empty races are kept in their places: "::Elf" gives {"", "Elf"}. The filtering happens only
    // in racesOffered.
    return std::vector<std::string>(pieces.begin() + 1, pieces.end());
}

// The table's indices 0 to 9 follow the field order of the record text, and Parse and Build both
// rely on that order.
constexpr std::array<FieldDef<VantorRecord>, 10> kFields = {{
    TextField<&VantorRecord::name>(0, "name", FieldKind::Text),
    TextField<&VantorRecord::description>(1, "description", FieldKind::Text),
    {2, "files", FieldKind::List,
     [](const VantorRecord& r) { return WriteColonArray(r.files); },
     [](VantorRecord& r, std::string_view t) { r.files = ReadColonArray<kVantorFileCount>(t); }},
    {3, "races", FieldKind::List,
     [](const VantorRecord& r) { return JoinWithLeading(r.races, ':'); },
     [](VantorRecord& r, std::string_view t) { r.races = ReadRaces(t); }},
    TextField<&VantorRecord::editableStats>(4, "editable stats", FieldKind::Flag),
    TextField<&VantorRecord::startPoints>(5, "start points", FieldKind::Number),
    {6, "stats", FieldKind::List,
     [](const VantorRecord& r) {
         // The base set comes first, then "£", then the editable set. The reader takes pieces 0
         // and 1 of "£", so anything after a second "£" is dropped.
         return WriteColonArray(r.baseStats) + kVantorStatSetSeparator + WriteColonArray(r.editableStatValues);
     },
     [](VantorRecord& r, std::string_view t) {
         r.baseStats = ReadColonArray<kVantorStatCount>(PieceAt(t, kVantorStatSetSeparator, 0));
         r.editableStatValues = ReadColonArray<kVantorStatCount>(PieceAt(t, kVantorStatSetSeparator, 1));
     }},
    TextField<&VantorRecord::levelUpPoints>(7, "level-up points", FieldKind::Number),
    TextField<&VantorRecord::editableName>(8, "editable name", FieldKind::Flag),
    TextField<&VantorRecord::defaultName>(9, "default name", FieldKind::Text),
}};

}  // namespace

// {"", "Elf", ""} gives {"Elf"}; no races, or only empty ones, give {"Human"}.
std::vector<std::string> VantorRecord::racesOffered() const {
    std::vector<std::string> offered;
    for (const std::string& race : races)
        if (!race.empty()) offered.push_back(race);
    if (offered.empty()) offered.push_back("Human");
    return offered;
}

// The typed text is kept, so it is converted again on every call.
double VantorRecord::startPointsValue() const { return NumberOf(startPoints); }
double VantorRecord::levelUpPointsValue() const { return NumberOf(levelUpPoints); }

// The VantorStat order is the stored order, so the enum value is the array index.
double VantorRecord::baseStat(VantorStat stat) const { return NumberOf(baseStats[static_cast<std::size_t>(stat)]); }

int16_t VantorRecord::editableStat(VantorStat stat) const {
    return ToInt16(NumberOf(editableStatValues[static_cast<std::size_t>(stat)]));
}

void VantorRecord::setBaseStat(VantorStat stat, std::string_view typed) {
    // The stored text is normalized here, so baseStat reads back the number that was typed.
    baseStats[static_cast<std::size_t>(stat)] = FormatNumber(NumberOf(typed));
}

void VantorRecord::setEditableStat(VantorStat stat, std::string_view typed) {
    // The text is the decimal form of the 16-bit value that editableStat returns.
    editableStatValues[static_cast<std::size_t>(stat)] = std::to_string(ToInt16(NumberOf(typed)));
}

VantorRecord VantorRecord::Parse(std::string_view text) { return ReadRecord<VantorRecord>(text, kVantorFieldSeparator, kFields); }

std::string VantorRecord::Build() const { return WriteFields<VantorRecord>(*this, kVantorFieldSeparator, kFields); }

std::span<const FieldDef<VantorRecord>> VantorRecordFields() { return kFields; }

std::optional<VantorRecord> ParseVantorFile(std::string_view bytes) {
    return ParseSingleItemRecord<VantorRecord>(bytes);
}

std::string FormatVantorFile(const VantorRecord& record) { return FormatSingleItemFile(record.Build()); }

std::optional<VantorRecord> ReadVantorFile(const std::filesystem::path& path) {
    return ReadSingleItemRecord<VantorRecord>(path, kVantorFileMaxBytes);
}

bool WriteVantorFile(const std::filesystem::path& path, const VantorRecord& record, std::string* error,
                     FileMark* written) {
    // The check order is fit, then build, then size; nothing is written unless all three pass.
    if (RefuseUnfit(UnfitField(record), error)) return false;
    const std::string text = record.Build();
    // The quotes around the item and the line end.
    if (text.size() + 4 > kVantorFileMaxBytes) {
        if (error) *error = kVantorTooLongText;
        return false;
    }
    // `written`, when given, is passed on to WriteSingleItemFile.
    return WriteSingleItemFile(path, text, error, written);
}

}  // namespace mv
