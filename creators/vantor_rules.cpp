/*
 * Checks, reads and fills the vantor registration form. VantorRecordFault checks a record's layout
 * field by field, and ReadVantorForEditing uses it on the one record read from a file before
 * VantorRecord::Parse sees it. VantorForm keeps two stat sets behind one row of stat boxes:
 * ShowStatSet and Create store the boxes into the set they show before anything else, so typed
 * values are not lost. CheckBeforeDialog runs before the save dialog and Create runs after a file
 * is chosen. FromRecord fills both sets and shows the base set, which matches showingEditable's
 * default of false.
 */
#include "creators/vantor_rules.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

#include "formats/field_fit.h"
#include "formats/numbers.h"
#include "formats/record_line.h"
#include "formats/single_item_file.h"

namespace mv {

namespace {

std::size_t Count(std::string_view text, char c) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), c)); }

// A list field: `count` values, each preceded by ":".
bool HoldsList(std::string_view field, std::size_t count) {
    // The count of ":" must equal `count`, and a non-empty list must start with one. With count 3,
    // ":4:5:6" and ":::" pass, while "4:5:6" (two colons) fails; an empty field passes only when
    // count is 0.
    return Count(field, ':') == count && (count == 0 || field.starts_with(':'));
}

}  // namespace

std::optional<std::string> VantorRecordFault(std::string_view text) {
    // Nine separators make ten fields. Field indexes below count from 0: 2 is the file list, 6 the
    // stats, and 4 and 8 the two check boxes.
    if (Count(text, kVantorFieldSeparator) != 9) return "It does not hold the ten fields of a vantor.";
    if (!HoldsList(PieceAt(text, kVantorFieldSeparator, 2), kVantorFileCount))
        return "Its list of the five files it is played with is damaged.";
    const std::string_view stats = PieceAt(text, kVantorFieldSeparator, 6);
    // The stats field must split on exactly one set separator into two lists, each of
    // kVantorStatCount values.
    if (Count(stats, kVantorStatSetSeparator) != 1 || !HoldsList(PieceAt(stats, kVantorStatSetSeparator, 0), kVantorStatCount) ||
        !HoldsList(PieceAt(stats, kVantorStatSetSeparator, 1), kVantorStatCount))
        return "Its player stats are damaged.";
    for (const std::size_t flag : {std::size_t{4}, std::size_t{8}}) {
        const std::string_view value = PieceAt(text, kVantorFieldSeparator, flag);
        // Only the exact texts "0" and "1" pass; " 1" or "01" are refused.
        if (value != "0" && value != "1") return "Its check box settings are damaged.";
    }
    return std::nullopt;
}

VantorFileRead ReadVantorForEditing(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code overload does not throw, so a missing path or a folder gets this notice.
    if (!std::filesystem::is_regular_file(file, ec)) return {std::nullopt, "The file could not be opened."};
    std::string why;
    // The bound is on the record the game reads: a note after it, however
    // long, is never read.
    const std::optional<std::string> bytes = ReadItemsWithin(file, 1, kVantorFileMaxBytes, &why);
    // Only a record that is too long gets its own notice. Other read failures leave `bytes` empty
    // and end at the general notice below.
    if (!bytes && why == kItemsTooLongText) return {std::nullopt, "Its record is longer than any vantor file holds."};
    // A record holding a double quote is read only up to it: "Create!" would
    // write that part back, over the file the author chooses.
    const std::optional<std::string> item =
        bytes ? ParseWholeSingleItemFile(*bytes, AfterTheItem::FurtherItems, &why) : std::nullopt;
    if (!item && why == kQuoteInsideItemText)
        return {std::nullopt, "Its record holds a double quote, so it cannot be read whole."};
    if (!item) return {std::nullopt, "The file could not be read, or it is empty."};
    // A faulty layout is refused before Parse, so Parse only receives text whose ten fields, lists
    // and flags are laid out as checked above.
    if (std::optional<std::string> fault = VantorRecordFault(*item)) return {std::nullopt, std::move(*fault)};
    return {VantorRecord::Parse(*item), {}};
}

std::optional<std::string> UnfitVantorFile(std::size_t index, std::string_view stored) {
    if (index >= kVantorFileCount) return std::nullopt;
    // The last file box ("Start Level") is checked against the start-map field, and the other four
    // against the list-file field.
    const RecordField field = index + 1 == kVantorFileCount ? RecordField::VantorStartMap : RecordField::VantorListFile;
    return UnfitBoxNotice(field, kVantorFileBoxNames[index], stored);
}

std::optional<std::string> UnfitVantorRace(std::string_view race) {
    return UnfitBoxNotice(RecordField::VantorRace, kVantorRaceBox, race);
}

std::optional<int16_t> EditableStatOf(std::string_view typed) {
    const double v = NumberOf(typed);
    if (!std::isfinite(v)) return std::nullopt;
    // Rounding happens before the range test. 2.5 gives 2 and 3.5 gives 4. 32767.4 gives 32767 and
    // is kept, while 32767.5 gives 32768 and is refused.
    const double r = std::nearbyint(v);  // the default rounding: halves to even
    if (r < -32768.0 || r > 32767.0) return std::nullopt;
    return static_cast<int16_t>(r);
}

// Asking for the set already shown changes nothing. Leaving the editable set, every box is
// converted into a local array first, so one out-of-range box returns the refusal with both sets
// and the boxes untouched.
std::optional<std::string> VantorForm::ShowStatSet(bool editable) {
    if (editable == showingEditable) return std::nullopt;
    if (showingEditable) {
        std::array<int16_t, kVantorStatCount> values{};
        for (std::size_t i = 0; i < kVantorStatCount; ++i) {
            const std::optional<int16_t> v = EditableStatOf(statBoxes[i]);
            if (!v) return std::string(kVantorStatRangeText);
            values[i] = *v;
        }
        EditableStats = values;
        for (std::size_t i = 0; i < kVantorStatCount; ++i) statBoxes[i] = FormatNumber(BaseStats[i]);
    } else {
        // Base stats are taken with NumberOf, without a range check, and the boxes then show the
        // editable set as whole numbers.
        for (std::size_t i = 0; i < kVantorStatCount; ++i) BaseStats[i] = NumberOf(statBoxes[i]);
        for (std::size_t i = 0; i < kVantorStatCount; ++i) statBoxes[i] = std::to_string(EditableStats[i]);
    }
    showingEditable = editable;
    return std::nullopt;
}

std::optional<std::string> VantorForm::CheckBeforeDialog() const {
    // This check comes first, so an empty name or description, or an open race frame, is reported
    // before any field-fit notice.
    if (name.empty() || description.empty() || raceFrameOpen) return std::string(kVantorMissingPartsText);
    if (auto unfit = UnfitBoxNotice(RecordField::VantorName, kVantorNameBox, name)) return unfit;
    if (auto unfit = UnfitBoxNotice(RecordField::VantorDescription, kVantorDescriptionBox, description)) return unfit;
    for (const std::string& race : races)
        if (auto unfit = UnfitVantorRace(race)) return unfit;
    if (auto unfit = UnfitBoxNotice(RecordField::VantorDefaultName, kVantorDefaultNameBox, defaultName)) return unfit;
    for (std::size_t i = 0; i < kVantorFileCount; ++i)
        if (std::optional<std::string> unfit = UnfitVantorFile(i, lists[i])) return unfit;
    if (auto unfit = UnfitBoxNotice(RecordField::VantorStartPoints, kVantorStartPointsBox, startPoints)) return unfit;
    if (auto unfit = UnfitBoxNotice(RecordField::VantorLevelUpPoints, kVantorLevelUpPointsBox, levelUpPoints))
        return unfit;
    // Tested after the start-points box has passed its field check, so NumberOf reads text the
    // field can hold.
    if (NumberOf(startPoints) < 0) return std::string(kVantorNegativeStartPointsText);
    return std::nullopt;
}

// The refusals come in a fixed order: any empty file box, then no race, then an out-of-range
// editable box, then an empty stat box. Only the first refusal met is reported.
VantorForm::Outcome VantorForm::Create() {
    Outcome out;
    VantorRecord r;
    for (std::size_t i = 0; i < kVantorFileCount; ++i) {
        if (lists[i].empty()) {
            out.refusal = kVantorMissingListText;
            return out;
        }
        r.files[i] = lists[i];
    }
    if (races.empty()) {
        out.refusal = kVantorNoRaceText;
        return out;
    }
    r.races = races;
    if (showingEditable) {
        std::array<int16_t, kVantorStatCount> values{};
        for (std::size_t i = 0; i < kVantorStatCount; ++i) {
            const std::optional<int16_t> v = EditableStatOf(statBoxes[i]);
            if (!v) {
                out.refusal = kVantorStatRangeText;
                return out;
            }
            values[i] = *v;
        }
        EditableStats = values;
    } else {
        // An empty base box is stored as whatever NumberOf gives for empty text; the test below
        // decides whether that is refused.
        for (std::size_t i = 0; i < kVantorStatCount; ++i) BaseStats[i] = NumberOf(statBoxes[i]);
    }
    for (std::size_t i = 0; i < kVantorStatCount; ++i) {
        // Empty shown boxes are refused only while the editable-stats check box is off.
        if (!editableStats && statBoxes[i].empty()) {
            out.refusal = kVantorMissingStatText;
            return out;
        }
        // Both sets go into the record: base values through FormatNumber, editable values as whole
        // numbers.
        r.baseStats[i] = FormatNumber(BaseStats[i]);
        r.editableStatValues[i] = std::to_string(EditableStats[i]);
    }
    r.name = name;
    r.description = description;
    // Each check box is written as "1" or "0", the only values VantorRecordFault accepts in the
    // flag fields.
    r.editableStats = editableStats ? "1" : "0";
    r.startPoints = startPoints;
    r.levelUpPoints = levelUpPoints;
    r.editableName = editableName ? "1" : "0";
    r.defaultName = defaultName;
    out.record = std::move(r);
    return out;
}

VantorForm VantorForm::FromRecord(const VantorRecord& record) {
    VantorForm f;
    f.name = record.name;
    f.description = record.description;
    f.lists = record.files;
    f.races = record.races;
    f.editableStats = record.statsEditable();
    f.startPoints = record.startPoints;
    f.levelUpPoints = record.levelUpPoints;
    f.editableName = record.nameEditable();
    f.defaultName = record.defaultName;
    for (std::size_t i = 0; i < kVantorStatCount; ++i) {
        const auto stat = static_cast<VantorStat>(i);
        f.BaseStats[i] = record.baseStat(stat);
        f.EditableStats[i] = record.editableStat(stat);
        f.statBoxes[i] = FormatNumber(f.BaseStats[i]);
    }
    return f;
}

}  // namespace mv
