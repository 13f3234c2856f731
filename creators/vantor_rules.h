#pragma once
// The vantor registration window's rules: the boxes of the window as a plain
// form, the two stat sets, the checks of "Create!" in their order and the
// vantor record they give.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/vantor_file.h"

namespace mv {

inline constexpr std::string_view kVantorMissingPartsText = "Unable to create! You are forgetting very important parts!";
inline constexpr std::string_view kVantorMissingListText =
    "You MUST select which equipment/items/skills/enemies list you will use! Ensure you have them all chosen!";
inline constexpr std::string_view kVantorNoRaceText = "You need at least one race the player can choose!";
inline constexpr std::string_view kVantorMissingStatText = "You forget to enter all the player stats!";
inline constexpr std::string_view kVantorStatRangeText =
    "Editable stats must be whole numbers from -32768 to 32767!";
// A character of a vantor started with fewer than no points could never be
// accepted by the character form.
inline constexpr std::string_view kVantorNegativeStartPointsText =
    "The Stat Points Available at Start cannot be a negative number!";

// The boxes of the five files, as the window names them.
inline constexpr std::array<std::string_view, kVantorFileCount> kVantorFileBoxNames = {
    "Equip. List", "Item List", "Skill List", "Enemy List", "Start Level"};
inline constexpr std::string_view kVantorStartPointsBox = "Stat Points Available at Start";
inline constexpr std::string_view kVantorLevelUpPointsBox = "Stat Points Available Per Level Up";
inline constexpr std::string_view kVantorNameBox = "Name";
inline constexpr std::string_view kVantorDescriptionBox = "Description";
inline constexpr std::string_view kVantorDefaultNameBox = "Default Name";
// The "Name:" box of the "New Race" frame.
inline constexpr std::string_view kVantorRaceBox = "New Race";

// Why the file (stored path) of the file box `index` cannot stand in the
// vantor and the saved games played with it; nothing when it can.
std::optional<std::string> UnfitVantorFile(std::size_t index, std::string_view stored);

// "Edit Existing Vantor": the record of a vantor file, or the reason it
// cannot be shown (unreadable, empty, holding a double quote inside its
// record, or not laid out as a vantor record).
struct VantorFileRead {
    std::optional<VantorRecord> record;
    std::string error;
};
VantorFileRead ReadVantorForEditing(const std::filesystem::path& file);
// What is wrong with a vantor record's text: its ten fields, the five files,
// the two stat sets of seven and the two check box fields; nothing when it is
// well formed.
std::optional<std::string> VantorRecordFault(std::string_view text);

// Why a race cannot stand in the vantor and the saved games played with it
// (a ":" would split it in two); nothing when it can.
std::optional<std::string> UnfitVantorRace(std::string_view race);

// An editable stat as typed: the nearest whole number (halves to the even
// neighbour), or nothing when it lies outside the 16-bit range.
std::optional<int16_t> EditableStatOf(std::string_view typed);

// The boxes of the registration window.
struct VantorForm {
    std::string name;
    std::string description;
    std::array<std::string, kVantorFileCount> lists;
    std::vector<std::string> races;
    bool raceFrameOpen = false;
    bool showingEditable = false;  // "Editable Stats" chosen in the option buttons
    std::array<std::string, kVantorStatCount> statBoxes;
    bool editableStats = false;  // chkPSS
    std::string startPoints;
    std::string levelUpPoints;
    bool editableName = true;
    std::string defaultName;

    // The two stat sets; the boxes show one of them.
    std::array<double, kVantorStatCount> BaseStats{};
    std::array<int16_t, kVantorStatCount> EditableStats{};

    // Stores the boxes into the set they show, then shows the other set.
    // Nothing changes and the refusal is the answer when an editable box is
    // out of range.
    std::optional<std::string> ShowStatSet(bool editable);

    // Step 1 of "Create!", before the save dialog (then the field table's
    // check of each box against its own field: the name, the description,
    // the races, the default name, the files and the stat-point boxes; and
    // the start points, which must not be negative).
    std::optional<std::string> CheckBeforeDialog() const;
    // Steps 3 to 6 after a file was chosen: the record, or the refusal.
    // The shown stat boxes are stored into their set even when a later check
    // refuses.
    struct Outcome {
        std::optional<VantorRecord> record;
        std::string refusal;
    };
    Outcome Create();

    // A form filled from a vantor record ("Edit Existing Vantor"): the base
    // set shown, both sets filled.
    static VantorForm FromRecord(const VantorRecord& record);
};

}  // namespace mv
