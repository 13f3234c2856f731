#include "creators/vantor_rules.h"

#include <cfenv>
#include <cmath>

#include "formats/numbers.h"

namespace mv {

bool HoldsVantorSeparator(std::string_view text) {
    return text.find_first_of(std::string_view("\x83:\"", 3)) != std::string_view::npos;
}

std::optional<int16_t> EditableStatOf(std::string_view typed) {
    const double v = NumberOf(typed);
    if (!std::isfinite(v)) return std::nullopt;
    const double r = std::nearbyint(v);  // the default rounding: halves to even
    if (r < -32768.0 || r > 32767.0) return std::nullopt;
    return static_cast<int16_t>(r);
}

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
        for (std::size_t i = 0; i < kVantorStatCount; ++i) BaseStats[i] = NumberOf(statBoxes[i]);
        for (std::size_t i = 0; i < kVantorStatCount; ++i) statBoxes[i] = std::to_string(EditableStats[i]);
    }
    showingEditable = editable;
    return std::nullopt;
}

std::optional<std::string> VantorForm::CheckBeforeDialog() const {
    if (name.empty() || description.empty() || raceFrameOpen) return std::string(kVantorMissingPartsText);
    bool separator = HoldsVantorSeparator(name) || HoldsVantorSeparator(description) || HoldsVantorSeparator(defaultName);
    for (const std::string& race : races) separator = separator || HoldsVantorSeparator(race);
    if (separator) return std::string(kVantorSeparatorText);
    return std::nullopt;
}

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
        for (std::size_t i = 0; i < kVantorStatCount; ++i) BaseStats[i] = NumberOf(statBoxes[i]);
    }
    for (std::size_t i = 0; i < kVantorStatCount; ++i) {
        if (!editableStats && statBoxes[i].empty()) {
            out.refusal = kVantorMissingStatText;
            return out;
        }
        r.baseStats[i] = FormatNumber(BaseStats[i]);
        r.editableStatValues[i] = std::to_string(EditableStats[i]);
    }
    r.name = name;
    r.description = description;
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
