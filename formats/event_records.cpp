/*
 * Reads and writes the event language's records through field layouts. A condition splits at ":"
 * into three text fields, and an event splits at "£" into its name, a nested trigger, a
 * "ô"-prefixed condition list and the action text, which stays untouched. Event lists and
 * reference lists wrap these records. The trigger keeps its text as written and works out its
 * kind, parts, cell and shown position from it on each call.
 */
#include "formats/event_records.h"

#include <algorithm>

#include "formats/event_field_rows.h"
#include "formats/numbers.h"

namespace mv {
namespace {

constexpr FieldDef<EventIf> kConditionFields[] = {
    TextField<&EventIf::left>(0, "left operand", FieldKind::Word),
    TextField<&EventIf::op>(1, "operator", FieldKind::Word),
    TextField<&EventIf::right>(2, "right operand", FieldKind::Word),
};
constexpr FieldLayout<EventIf> kCondition{kConditionPartSeparator, kConditionFields};

constexpr FieldDef<EventRecord> kRecordFields[] = {
    TextField<&EventRecord::name>(0, "name", FieldKind::Text),
    NestedRecordField<&EventRecord::trigger>(1, "trigger", FieldKind::Word),
    PrefixedListField<&EventRecord::conditions, kConditionSeparator>(2, "conditions"),
    TextField<&EventRecord::actions>(3, "actions", FieldKind::List),
};
constexpr FieldLayout<EventRecord> kRecord{kEventFieldSeparator, kRecordFields};

}  // namespace

EventTrigger EventTrigger::Tile(int x, int y) {
    return {std::to_string(x) + kTriggerPartSeparator + std::to_string(y)};
}

EventTrigger EventTrigger::FromPositionLabel(std::string_view label) {
    std::string text;
    std::size_t start = 0;
    // Each ", " becomes ";", the reverse of PositionText for tiles: "12, 7" gives "12;7". A label
    // without ", " is kept whole.
    for (std::size_t at; (at = label.find(", ", start)) != std::string_view::npos; start = at + 2) {
        text += label.substr(start, at - start);
        text += kTriggerPartSeparator;
    }
    text += label.substr(start);
    return {text};
}

EventTrigger::Kind EventTrigger::kind() const {
    if (text == "-1;-1") return Kind::PlayerEnters;
    if (text == "-2;-2") return Kind::CallActivation;
    return Kind::Tile;
}

std::string EventTrigger::X() const { return std::string(PieceAt(text, kTriggerPartSeparator, 0)); }
std::string EventTrigger::Y() const { return std::string(PieceAt(text, kTriggerPartSeparator, 1)); }

std::optional<std::pair<int, int>> EventTrigger::Cell() const {
    // Exactly one ";" is needed, so "1;2;3" and "5" give nothing before either part is read.
    if (kind() != Kind::Tile || std::count(text.begin(), text.end(), kTriggerPartSeparator) != 1) return std::nullopt;
    const auto part = [](std::string_view t) -> std::optional<int> {
        if (!IsWholeNumberText(t)) return std::nullopt;
        const double n = NumberOf(t);
        // A value that differs from its IntFloor is refused, so only a whole number reaches
        // CellIndex; if either part fails, there is no cell.
        if (n != IntFloor(n)) return std::nullopt;
        return CellIndex(n);
    };
    const std::optional<int> x = part(PieceAt(text, kTriggerPartSeparator, 0));
    const std::optional<int> y = part(PieceAt(text, kTriggerPartSeparator, 1));
    if (!x || !y) return std::nullopt;
    return std::pair{*x, *y};
}

std::string EventTrigger::PositionText() const {
    switch (kind()) {
    case Kind::PlayerEnters: return std::string(kCaptions[1]);
    case Kind::CallActivation: return std::string(kCaptions[2]);
    case Kind::Tile: break;
    }
    // A tile text with no ";" shows as X, ", " and an empty Y, so "5" gives "5, ".
    return X() + ", " + Y();
}

EventIf EventIf::Parse(std::string_view text) { return kCondition.Parse(text); }
std::string EventIf::Build() const { return kCondition.Build(*this); }
std::string EventIf::ShownText() const { return left + " " + op + " " + right; }

EventRecord EventRecord::Parse(std::string_view text) { return kRecord.Parse(text); }
std::string EventRecord::Build() const { return kRecord.Build(*this); }
std::string EventRecord::DisplayText() const { return name + " - " + trigger.PositionText(); }

EventList EventList::Parse(std::string_view text) {
    return {ParseLeadingList<EventRecord>(text, kEventSeparator, EventRecord::Parse)};
}
std::string EventList::Build() const {
    return BuildLeadingList(events, kEventSeparator);
}

EventRefList EventRefList::Parse(std::string_view text) {
    EventRefList list;
    for (std::string_view piece : Pieces(text)) {
        const std::string_view ref = TrimBlanks(piece);
        // Blanks around each comma piece are dropped, and pieces left empty are skipped: "\a, ,
        // Guard " gives "\a" and "Guard".
        if (!ref.empty()) list.refs.emplace_back(ref);
    }
    return list;
}

std::vector<std::string_view> EventRefList::Pieces(std::string_view text) {
    return SplitSkippingEmpty(text, ',');
}

std::string EventRefList::Build() const {
    std::string text;
    // Joining through Append puts ", " between references, so Parse reads the list back unless a
    // reference is empty, holds a comma or has blanks at its ends.
    for (const std::string& ref : refs) text = Append(text, ref);
    return text;
}

std::string EventRefList::Append(std::string_view list, std::string_view ref) {
    std::string text(list);
    if (!text.empty()) text += ", ";
    text += ref;
    return text;
}

}  // namespace mv
