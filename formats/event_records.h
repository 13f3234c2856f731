#pragma once
// The outer layers of the event language: a level's event list, one event
// record, its trigger and its conditions, and the reference lists by which
// NPCs, items, Combat actions and prompt answers point at events. The actions
// field is kept as the text it is (action_records.h takes it apart).
//
// Every separator is one Windows-1252 byte and nothing is escaped: a text
// holding a separator breaks the record that carries it.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

namespace mv {

inline constexpr char kEventSeparator = '\xDC';       // before each event of a list
inline constexpr char kEventFieldSeparator = '\xA3';  // between an event's four fields
inline constexpr char kConditionSeparator = '\xF4';   // before each condition
inline constexpr char kConditionPartSeparator = ':';
inline constexpr char kTriggerPartSeparator = ';';

// Field 1 of an event: a tile x ";" y, "-1;-1" (the player enters the level)
// or "-2;-2" (run only when called by name). Kept as written; its parts are
// read on demand, so any text survives a round trip.
struct EventTrigger {
    enum class Kind { Tile = 0, PlayerEnters = 1, CallActivation = 2 };

    std::string text;

    static EventTrigger Parse(std::string_view text) { return {std::string(text)}; }
    std::string Build() const { return text; }

    static EventTrigger Tile(int x, int y);
    static EventTrigger PlayerEnters() { return {"-1;-1"}; }
    static EventTrigger CallActivation() { return {"-2;-2"}; }
    // From the editor's position label, which holds x ", " y.
    static EventTrigger FromPositionLabel(std::string_view label);

    // Only the exact texts "-1;-1" and "-2;-2" are special; "0;0", "-1;-2"
    // and any other text are tiles.
    Kind kind() const;
    std::string X() const;  // part 0 at ";" (tiles)
    std::string Y() const;  // part 1 at ";" (tiles; empty when there is no ";")
    // As the event list shows it: "12, 7", "Player Enters", "Call Activation".
    std::string PositionText() const;
    // The tile's cell (column, row): a tile trigger of two parts that are
    // whole numbers, as the level editor's map click gives them, each a cell
    // index of CellIndex. Nothing for the special triggers and any other
    // text ("abc;def", "4294967296;3", "2.5;3", "1;2;3"); whether the cell
    // lies on a map is the caller's question.
    std::optional<std::pair<int, int>> Cell() const;

    // The editor's option captions, by option index (= Kind).
    static constexpr std::array<std::string_view, 3> kCaptions = {"Player Touchs Tile", "Player Enters",
                                                                 "Call Activation"};

    bool operator==(const EventTrigger&) const = default;
};

struct ConditionOperator {
    int option;                // index of the condition dialog's option button
    std::string_view text;     // as stored
    std::string_view caption;  // the option's caption
};
inline constexpr std::array<ConditionOperator, 6> kConditionOperators = {{
    {0, ">=", "is Greater than or equal to"},
    {1, "<=", "is Less than or equal to"},
    {2, "==", "is Equal to"},
    {3, "<", "is Less than "},
    {4, ">", "is Greater than "},
    {5, "<>", "is Not Equal to"},
}};

// One condition: left ":" operator ":" right.
struct EventIf {
    std::string left;
    std::string op;
    std::string right;

    static EventIf Parse(std::string_view text);
    std::string Build() const;
    // As the condition list shows it: "&Gold >= 100".
    std::string ShownText() const;

    bool operator==(const EventIf&) const = default;
};

// One event: name "£" trigger "£" conditions "£" actions.
struct EventRecord {
    std::string name;
    EventTrigger trigger;
    std::vector<EventIf> conditions;  // each written behind "ô"
    std::string actions;              // the action list text

    static EventRecord Parse(std::string_view text);
    std::string Build() const;
    // The event list's entry and the key by which the editor finds an event:
    // name " - " position, e.g. "Guard - 12, 7".
    std::string DisplayText() const;

    bool operator==(const EventRecord&) const = default;
};

// A level's events, each written behind "Ü"; readers skip empty pieces.
struct EventList {
    std::vector<EventRecord> events;

    static EventList Parse(std::string_view text);
    std::string Build() const;

    bool operator==(const EventList&) const = default;
};

// References to events joined by ", ": each the path of a saved-event file
// (beginning with "\") or the name of a "Call Activation" event of the map.
// Readers split at the comma, ignore blanks around a reference and skip
// empty references.
struct EventRefList {
    std::vector<std::string> refs;

    static EventRefList Parse(std::string_view text);
    // The pieces between the commas as the list holds them, blanks included,
    // empty pieces skipped (for notices that quote a reference as written).
    static std::vector<std::string_view> Pieces(std::string_view text);
    std::string Build() const;
    // How writers add a reference to a field: the reference alone when the
    // field is empty, else the field, ", " and the reference.
    static std::string Append(std::string_view list, std::string_view ref);
    static bool IsSavedEventPath(std::string_view ref) { return !ref.empty() && ref.front() == '\\'; }

    bool operator==(const EventRefList&) const = default;
};

}  // namespace mv
