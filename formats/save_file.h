#pragma once
// A saved game (".mvs" in "\saves"): one record line of 17 items.
//
//   1  CharacterString fields 0..39       10 days passed (number)
//   2  UserVariables                      11 PlayerItems
//   3  WeaponIsSword (truth value)        12 PlayerUsesImage (truth value)
//   4  WeaponIsFists (truth value)        13 PlayerImage
//   5  WeaponIsBow (truth value)          14 PlayerSprite (number)
//   6  PlayerEquipment                    15 "¥" CharacterString fields 40..49
//   7  PlayerSkills                       16 AnimationOn (truth value)
//   8  six bonus lists joined by "*"      17 JournalText
//   9  day (truth value)
//
// The CharacterString is item 1 followed directly by item 15: 50 fields
// joined by "¥" (0xA5), numbers as their decimal text.
//
// Fields 14 and 15 of the CharacterString were always written empty and are
// ignored by every reader of the player. They now keep what a save used to
// lose, the vantor being played:
//   field 14: the five ListFiles paths joined by "|" (no path can hold "|")
//   field 15: ExpStats "|" StatsToStart
// A save whose field 14 is empty (every older save) carries no vantor, and an
// older program reading a newer save still finds every other field in place.
// Being inside item 1, both survive the file editor, which keeps 17 items.
//
// What is left of the ground-item piles the player has taken from is kept the
// same way, where older readers look nowhere: as a 51st field after field 49,
// written only when some pile changed (so such saves stay byte for byte what
// they were). Older readers take fields 0 to 49 and ignore the rest; older
// saves have no 51st field and their piles lie whole. The field holds
// "Ä" map path "|" x ";" y "|" entries, one record per changed pile, the
// entries as the pile grid holds them ("ƒ" before each; none: emptied). A map
// path holds no "|" and pile entries no "Ä" or "¥".
#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "formats/game_value.h"
#include "formats/record_line.h"

namespace mv {

inline constexpr std::size_t kSaveFileItems = 17;
inline constexpr char kCharacterFieldSeparator = '\xA5';  // "¥"
inline constexpr const char* kSavesFolder = "\\saves";

// The vantor settings a game runs with, as a save now keeps them.
struct SavedVantor {
    // 0 equipment list, 1 item list, 2 skill list, 3 enemy list, 4 start map.
    std::array<std::string, 5> listFiles;
    std::string expStats;      // stat points per level-up, decimal text
    std::string statsToStart;  // stat points at creation, decimal text
    bool operator==(const SavedVantor&) const = default;
};

struct CharacterString {
    enum Field : std::size_t {
        PlayerHP, PlayerMaxHP, PlayerSP, PlayerMaxSP, PlayerGold, PlayerExperience, PlayerLevel,
        PlayerStrength, PlayerDefence, ArmourPower, WeaponPower, WeaponName, ArmourName, PlayerName,
        VantorListFiles,  // was always empty
        VantorPoints,     // was always empty
        PlayerRace, PlayerAgility, PlayerSpeed, PlayerSpellpower, ShieldPower, HelmetPower, BootsPower,
        GlovesPower, WeaponDurability, ArmourDurability, ShieldDurability, BootsDurability, GlovesDurability,
        HelmetDurability, WeaponMaxDurability, ArmourMaxDurability, ShieldMaxDurability, HelmetMaxDurability,
        BootsMaxDurability, GlovesMaxDurability, ShieldName, HelmetName, GlovesName, BootsName,
        ExpToNextLevel,  // first field of item 15
        ArmourPicturePath, HelmetPicturePath, BootsPicturePath, GlovesPicturePath, ShieldPicturePath,
        WeaponPicturePath,
        Followers,       // "£" before each follower's NPCRecord
        TilePosition,    // column ";" row
        CurrentMapPath,
        kFieldCount
    };
    static constexpr std::size_t kFirstPartFields = 40;  // fields 0..39 are item 1

    std::array<std::string, kFieldCount> fields;
    std::size_t fieldsRead = kFieldCount;  // how many fields the file held (padded when fewer)
    std::string pileRemains;  // the field after the last, written only when not empty

    std::string& operator[](Field f) { return fields[f]; }
    const std::string& operator[](Field f) const { return fields[f]; }
    // Stores a value as the save writes it: numbers in their shortest decimal
    // form, texts as they are.
    void set(Field f, const GameValue& v) { fields[f] = v.asText(); }

    std::optional<SavedVantor> savedVantor() const;
    void setSavedVantor(const std::optional<SavedVantor>& vantor);

    static CharacterString Parse(std::string_view firstPart, std::string_view secondPart);
    std::string FirstPart() const;   // item 1
    std::string SecondPart() const;  // item 15, "¥" first
    bool operator==(const CharacterString&) const = default;
};

// The name of each field, in field order.
std::span<const char* const> CharacterFieldNames();

// The worn slots in the order of item 8.
enum class SavedBonusSlot : std::size_t { Weapon, Armour, Shield, Helmet, Gloves, Boots };

struct SaveFile {
    CharacterString character;                 // 1 and 15
    std::string userVariables;                 // 2
    GameValue weaponIsSword;                   // 3
    GameValue weaponIsFists;                   // 4
    GameValue weaponIsBow;                     // 5
    std::string playerEquipment;               // 6
    std::string playerSkills;                  // 7
    std::array<std::string, 6> bonuses;        // 8, SavedBonusSlot order
    GameValue day;                             // 9
    GameValue daysPassed;                      // 10
    std::string playerItems;                   // 11
    GameValue usesImage;                       // 12
    std::string playerImage;                   // 13
    GameValue playerSprite;                    // 14
    GameValue animationOn;                     // 16
    std::string journal;                       // 17

    std::string& bonus(SavedBonusSlot s) { return bonuses[static_cast<std::size_t>(s)]; }
    const std::string& bonus(SavedBonusSlot s) const { return bonuses[static_cast<std::size_t>(s)]; }
    bool operator==(const SaveFile&) const = default;
};

// Reads the 17 items; fewer fail (std::nullopt, `error` names the missing
// item). A CharacterString of fewer than 50 fields is padded with empty ones;
// `character.fieldsRead` tells how many the file held.
std::optional<SaveFile> ParseSaveFile(std::string_view bytes, std::string* error = nullptr);
std::string FormatSaveFile(const SaveFile& save);

// Whether the save reads back as it is: nothing when it does, else the name
// of the first field that would come back otherwise (a "¥" in a field of the
// character record splits it). A quote coming back as an apostrophe counts
// as the same.
std::optional<std::string> FieldReadBackDifferently(const SaveFile& save);

std::optional<SaveFile> ReadSaveFile(const std::filesystem::path& path, std::string* error = nullptr);
bool WriteSaveFile(const std::filesystem::path& path, const SaveFile& save, std::string* error = nullptr);

}  // namespace mv
