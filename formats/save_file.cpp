/*
 * Converts between a SaveFile and its 17-item record line through one table, kSaveItems, with one
 * row per item in file order: FormatSaveFile calls every row's getter, and ParseSaveFile calls
 * every row's setter after ParseRecordLine has split the line. Items 1 and 15 have no setter,
 * because they are the two halves of the 50-field CharacterString: they are read afterwards,
 * joined, and split again on "¥". The vantor settings travel inside character fields 14 and 15,
 * and changed piles travel as a field after the last one. FieldReadBackDifferently formats and
 * reparses a save to name the first character field that would change, and WriteSaveFile passes
 * the formatted line to WriteFileBytes.
 */
#include "formats/save_file.h"

#include "formats/record_fit.h"
#include "formats/separated_fields.h"

namespace mv {

namespace {

// Indexed by CharacterString::Field, so entry k names field k; FieldReadBackDifferently returns
// these names.
constexpr std::array<const char*, CharacterString::kFieldCount> kCharacterFieldNames = {
    "PlayerHP", "PlayerMaxHP", "PlayerSP", "PlayerMaxSP", "PlayerGold", "PlayerExperience", "PlayerLevel",
    "PlayerStrength", "PlayerDefence", "ArmourPower", "WeaponPower", "WeaponName", "ArmourName", "PlayerName",
    "VantorListFiles", "VantorPoints", "PlayerRace", "PlayerAgility", "PlayerSpeed", "PlayerSpellpower",
    "ShieldPower", "HelmetPower", "BootsPower", "GlovesPower", "WeaponDurability", "ArmourDurability",
    "ShieldDurability", "BootsDurability", "GlovesDurability", "HelmetDurability", "WeaponMaxDurability",
    "ArmourMaxDurability", "ShieldMaxDurability", "HelmetMaxDurability", "BootsMaxDurability",
    "GlovesMaxDurability", "ShieldName", "HelmetName", "GlovesName", "BootsName", "ExpToNextLevel",
    "ArmourPicturePath", "HelmetPicturePath", "BootsPicturePath", "GlovesPicturePath", "ShieldPicturePath",
    "WeaponPicturePath", "Followers", "TilePosition", "CurrentMapPath",
};

// The path separator inside the vantor fields: no Windows path can hold it.
constexpr char kVantorPartSeparator = '|';

// One row per item of the file, in file order. Items 1 and 15 (the two
// halves of the CharacterString) are read together after the table.
struct SaveItemDef {
    const char* name;
    // get builds the item as the file writes it; set stores an item that has been read into the
    // save.
    RecordItem (*get)(const SaveFile&);
    void (*set)(SaveFile&, const RecordItem&);  // nullptr: items 1 and 15
};

// M is a pointer to a std::string member of SaveFile, and s.*M reads or assigns that member.
template <auto M>
constexpr SaveItemDef TextItem(const char* name) {
    return {name, [](const SaveFile& s) { return RecordItem::MakeText(s.*M); },
            [](SaveFile& s, const RecordItem& i) { s.*M = i.AsText(); }};
}

// Number and truth items read as such also when the file editor wrote them
// quoted.
template <auto M>
constexpr SaveItemDef NumberItem(const char* name) {
    return {name, [](const SaveFile& s) { return RecordItem::FromValue(s.*M); },
            [](SaveFile& s, const RecordItem& i) { s.*M = i.AsNumberValue(); }};
}

template <auto M>
constexpr SaveItemDef TruthItem(const char* name) {
    return {name, [](const SaveFile& s) { return RecordItem::FromValue(s.*M); },
            [](SaveFile& s, const RecordItem& i) { s.*M = i.AsTruthValue(); }};
}

// Row k is item k+1, and ParseSaveFile reads the character halves from rows 0 and 14, so adding or
// moving a row shifts those two indices.
constexpr std::array<SaveItemDef, kSaveFileItems> kSaveItems = {{
    {"CharacterString first part", [](const SaveFile& s) { return RecordItem::MakeText(s.character.FirstPart()); },
     nullptr},
    TextItem<&SaveFile::userVariables>("UserVariables"),
    TruthItem<&SaveFile::weaponIsSword>("WeaponIsSword"),
    TruthItem<&SaveFile::weaponIsFists>("WeaponIsFists"),
    TruthItem<&SaveFile::weaponIsBow>("WeaponIsBow"),
    TextItem<&SaveFile::playerEquipment>("PlayerEquipment"),
    TextItem<&SaveFile::playerSkills>("PlayerSkills"),
    {"bonus lists",
     [](const SaveFile& s) {
         // The six slot lists are joined by "*" in SavedBonusSlot order, so six empty lists write
         // "*****".
         return RecordItem::MakeText(JoinFields(std::vector<std::string>(s.bonuses.begin(), s.bonuses.end()), '*'));
     },
     [](SaveFile& s, const RecordItem& i) {
         const std::string text = i.AsText();
         // Piece k goes to slot k; pieces after the sixth are not read.
         for (std::size_t k = 0; k < s.bonuses.size(); ++k) s.bonuses[k] = std::string(PieceAt(text, '*', k));
     }},
    TruthItem<&SaveFile::day>("day"),
    NumberItem<&SaveFile::daysPassed>("days passed"),
    TextItem<&SaveFile::playerItems>("PlayerItems"),
    TruthItem<&SaveFile::usesImage>("PlayerUsesImage"),
    TextItem<&SaveFile::playerImage>("PlayerImage"),
    NumberItem<&SaveFile::playerSprite>("PlayerSprite"),
    {"CharacterString second part",
     [](const SaveFile& s) { return RecordItem::MakeText(s.character.SecondPart()); }, nullptr},
    TruthItem<&SaveFile::animationOn>("AnimationOn"),
    TextItem<&SaveFile::journal>("JournalText"),
}};

}  // namespace

std::span<const char* const> CharacterFieldNames() { return kCharacterFieldNames; }

std::optional<SavedVantor> CharacterString::savedVantor() const {
    const std::string& files = fields[VantorListFiles];
    // An empty field 14 means no vantor, whatever field 15 holds.
    if (files.empty()) return std::nullopt;
    SavedVantor v;
    // Example: field 14 "e.txt|i.txt|s.txt|n.txt|m.map" fills listFiles in that order, and field
    // 15 "3|10" gives expStats "3" and statsToStart "10".
    for (std::size_t k = 0; k < v.listFiles.size(); ++k)
        v.listFiles[k] = std::string(PieceAt(files, kVantorPartSeparator, k));
    v.expStats = std::string(PieceAt(fields[VantorPoints], kVantorPartSeparator, 0));
    v.statsToStart = std::string(PieceAt(fields[VantorPoints], kVantorPartSeparator, 1));
    return v;
}

void CharacterString::setSavedVantor(const std::optional<SavedVantor>& vantor) {
    // Clearing both fields makes the save read back with no vantor, as older saves do.
    if (!vantor) {
        fields[VantorListFiles].clear();
        fields[VantorPoints].clear();
        return;
    }
    fields[VantorListFiles] =
        JoinFields(std::vector<std::string>(vantor->listFiles.begin(), vantor->listFiles.end()), kVantorPartSeparator);
    // Five empty paths would still join to "||||", so field 14 is never empty
    // for a save that carries a vantor.
    fields[VantorPoints] = vantor->expStats + kVantorPartSeparator + vantor->statsToStart;
}

CharacterString CharacterString::Parse(std::string_view firstPart, std::string_view secondPart) {
    std::string joined(firstPart);
    // SecondPart begins with the separator, so appending it restores the "¥" between fields 39 and
    // 40 before the split.
    joined += secondPart;
    const std::vector<std::string_view> pieces = SplitAll(joined, kCharacterFieldSeparator);
    CharacterString c;
    // Counts every piece, a pile field included. Example: 45 pieces give fieldsRead 45 and leave
    // fields 45 to 49 empty.
    c.fieldsRead = pieces.size();
    for (std::size_t k = 0; k < kFieldCount && k < pieces.size(); ++k) c.fields[k] = std::string(pieces[k]);
    // Piece 50 becomes pileRemains; no piece after it is kept.
    if (pieces.size() > kFieldCount) c.pileRemains = std::string(pieces[kFieldCount]);
    return c;
}

std::string CharacterString::FirstPart() const {
    // Item 1 has no separator after field 39, because SecondPart supplies it.
    return JoinFields(std::vector<std::string>(fields.begin(), fields.begin() + kFirstPartFields),
                      kCharacterFieldSeparator);
}

std::string CharacterString::SecondPart() const {
    std::string part = kCharacterFieldSeparator +
                       JoinFields(std::vector<std::string>(fields.begin() + kFirstPartFields, fields.end()),
                                  kCharacterFieldSeparator);
    // Only a non-empty pileRemains adds a 51st field, so a save with no changed piles formats as
    // 50 fields.
    if (!pileRemains.empty()) part += kCharacterFieldSeparator + pileRemains;
    return part;
}

std::optional<SaveFile> ParseSaveFile(std::string_view bytes, std::string* error) {
    const auto items = ParseRecordLine(bytes, kSaveFileItems, error);
    if (!items) return std::nullopt;
    SaveFile save;
    for (std::size_t k = 0; k < kSaveItems.size(); ++k)
        if (kSaveItems[k].set) kSaveItems[k].set(save, (*items)[k]);
    // Item 1 is index 0 and item 15 is index 14.
    save.character = CharacterString::Parse((*items)[0].AsText(), (*items)[14].AsText());
    return save;
}

std::string FormatSaveFile(const SaveFile& save) {
    std::vector<RecordItem> items;
    items.reserve(kSaveItems.size());
    // Every row, items 1 and 15 included, has a getter, so the line always carries 17 items in
    // table order.
    for (const SaveItemDef& def : kSaveItems) items.push_back(def.get(save));
    return FormatRecordLine(items);
}

namespace {

// A text item as it comes back: the writer puts an apostrophe for a quote.
std::string AsWrittenInAnItem(std::string text) {
    for (char& c : text)
        if (c == '"') c = '\'';
    return text;
}

}  // namespace

std::optional<std::string> FieldReadBackDifferently(const SaveFile& save) {
    // Uses the same formatter and parser as a real save, but compares only the character fields
    // and pileRemains.
    const std::optional<SaveFile> back = ParseSaveFile(FormatSaveFile(save));
    if (!back) return std::string("the saved game");
    const CharacterString& c = save.character;
    const CharacterString& r = back->character;
    // Example: a PlayerName of "A¥B" splits into two pieces, so field 13 reads back "A" and every
    // later field shifts by one; "PlayerName" is returned.
    for (std::size_t k = 0; k < CharacterString::kFieldCount; ++k)
        if (r.fields[k] != AsWrittenInAnItem(c.fields[k])) return std::string(kCharacterFieldNames[k]);
    if (r.pileRemains != AsWrittenInAnItem(c.pileRemains)) return std::string("PileRemains");
    return std::nullopt;
}

std::optional<SaveFile> ReadSaveFile(const std::filesystem::path& path, std::string* error) {
    return ReadAndParse(path, error, [](std::string_view b, std::string* e) { return ParseSaveFile(b, e); });
}

bool WriteSaveFile(const std::filesystem::path& path, const SaveFile& save, std::string* error) {
    // A true from RefuseUnfit stops the save before any byte is written.
    if (RefuseUnfit(UnfitField(save), error)) return false;
    // WriteFileBytes writes a temporary file and renames it over the target, so a failed write
    // leaves the old save in place.
    return WriteFileBytes(path, FormatSaveFile(save), error);
}

}  // namespace mv
