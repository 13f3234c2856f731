/*
 * Parses and builds each of the nine action kinds from constexpr field layouts, splits an event's
 * action list, and turns one action's text, data "^" code, into the typed ActionData variant. Each
 * kind's Parse and Build delegate to its FieldLayout, except MessageAction::Parse, which splits
 * its data by hand. EventAction stores the raw text and decodes it only in Read, where ReadKind
 * walks the variant's alternatives to find the one whose kCode matches. The free visit helpers
 * dispatch code, kind name, data text and display line over whichever kind the variant holds.
 */
#include "formats/action_records.h"

#include <utility>

#include "formats/event_field_rows.h"
#include "formats/numbers.h"

namespace mv {
namespace {

// A field's index is its position in the written data; the character that joins the fields is
// given by the FieldLayout that follows each table.
constexpr FieldDef<ChangeVariableAction> kChangeVariableFields[] = {
    TextField<&ChangeVariableAction::name>(0, "name", FieldKind::Word),
    TextField<&ChangeVariableAction::op>(1, "operator", FieldKind::Word),
    TextField<&ChangeVariableAction::value>(2, "value", FieldKind::Text),
};
constexpr FieldLayout<ChangeVariableAction> kChangeVariable{':', kChangeVariableFields};

constexpr FieldDef<MessageAction> kMessageFields[] = {
    TextField<&MessageAction::source>(0, "source", FieldKind::Text),
    TextField<&MessageAction::text>(1, "text", FieldKind::Text),
};
constexpr FieldLayout<MessageAction> kMessage{';', kMessageFields};

// x and y default to "0"; FromEditor uses these defaults to fill an empty coordinate, so a Warp
// typed without an x is written with x "0".
constexpr FieldDef<WarpAction> kWarpFields[] = {
    TextField<&WarpAction::level>(0, "level", FieldKind::Path),
    TextField<&WarpAction::x>(1, "x", FieldKind::Number, "0"),
    TextField<&WarpAction::y>(2, "y", FieldKind::Number, "0"),
};
constexpr FieldLayout<WarpAction> kWarp{':', kWarpFields};

// The articles are one field whose entries each begin with a backquote, inside the '%'-joined
// layout; the shop name's default is kDefaultName, the same text NameToWrite falls back to.
constexpr FieldDef<ShopAction> kShopFields[] = {
    PrefixedListField<&ShopAction::articles, '`'>(0, "articles"),
    TextField<&ShopAction::canRepair>(1, "can repair", FieldKind::Flag),
    TextField<&ShopAction::canSell>(2, "can sell", FieldKind::Flag),
    TextField<&ShopAction::canBuy>(3, "can buy", FieldKind::Flag),
    TextField<&ShopAction::shopName>(4, "shop name", FieldKind::Text, ShopAction::kDefaultName.data()),
    TextField<&ShopAction::welcome>(5, "welcome", FieldKind::Text),
    TextField<&ShopAction::picture>(6, "picture", FieldKind::Path),
};
constexpr FieldLayout<ShopAction> kShop{'%', kShopFields};

// The steps use ':' as their prefix while the fields are joined by ';', so the two never share a
// character.
constexpr FieldDef<ObjectManipAction> kObjectManipFields[] = {
    TextField<&ObjectManipAction::object>(0, "object", FieldKind::Word),
    PrefixedListField<&ObjectManipAction::steps, ':'>(1, "steps"),
    TextField<&ObjectManipAction::delay>(2, "delay", FieldKind::Number),
};
constexpr FieldLayout<ObjectManipAction> kObjectManip{';', kObjectManipFields};

constexpr FieldDef<CombatAction> kCombatFields[] = {
    TextField<&CombatAction::enemy>(0, "enemy", FieldKind::Word),
    TextField<&CombatAction::defeatEvents>(1, "defeat events", FieldKind::List),
    TextField<&CombatAction::victoryEvents>(2, "victory events", FieldKind::List),
};
constexpr FieldLayout<CombatAction> kCombat{';', kCombatFields};

constexpr FieldDef<MultimediaAction> kMultimediaFields[] = {
    TextField<&MultimediaAction::musicFlag>(0, "music flag", FieldKind::Word),
    TextField<&MultimediaAction::musicPath>(1, "music path", FieldKind::Path),
    TextField<&MultimediaAction::soundFlag>(2, "sound flag", FieldKind::Word),
    TextField<&MultimediaAction::soundName>(3, "sound name", FieldKind::Text),
};
constexpr FieldLayout<MultimediaAction> kMultimedia{':', kMultimediaFields};

constexpr FieldDef<GetInputAction> kGetInputFields[] = {
    TextField<&GetInputAction::question>(0, "question", FieldKind::Text),
    PrefixedListField<&GetInputAction::answers, ':'>(1, "answers"),
};
constexpr FieldLayout<GetInputAction> kGetInput{';', kGetInputFields};

constexpr FieldDef<JournalEntry> kJournalFields[] = {
    TextField<&JournalEntry::title>(0, "title", FieldKind::Text),
    TextField<&JournalEntry::body>(1, "body", FieldKind::Text),
    TextField<&JournalEntry::variable>(2, "variable", FieldKind::Word),
};
constexpr FieldLayout<JournalEntry> kJournal{';', kJournalFields};

// Longest part of a message, question or journal title shown on a display line; only MessageAction
// adds "..." when it cuts.
constexpr std::size_t kShownLength = 20;

// Appends only the closing ")": the prefix carries the opening one, so Wrapped("Shop (", "Inn")
// gives "Shop (Inn)".
std::string Wrapped(std::string_view prefix, std::string_view inner) {
    std::string out(prefix);
    out += inner;
    out += ")";
    return out;
}

// The kind whose code equals `code`, parsed from `data`.
template <std::size_t I = 0>
std::optional<ActionData> ReadKind(std::string_view code, std::string_view data) {
    // Recursion ends past the last alternative, so a code matching no kind, such as "0" or "10",
    // yields nothing.
    if constexpr (I == std::variant_size_v<ActionData>) {
        return std::nullopt;
    } else {
        using Kind = std::variant_alternative_t<I, ActionData>;
        // Alternatives are tried in variant order: code "3" fails at indexes 0 and 1 and parses as
        // WarpAction at index 2; in_place_index builds the alternative by that position.
        if (code == Kind::kCode) return ActionData(std::in_place_index<I>, Kind::Parse(data));
        return ReadKind<I + 1>(code, data);
    }
}

}  // namespace

ChangeVariableAction ChangeVariableAction::Parse(std::string_view data) { return kChangeVariable.Parse(data); }
std::string ChangeVariableAction::Build() const { return kChangeVariable.Build(*this); }
// op carries its own blanks, so name "&Keys", op " += " and value "5" show as "&Keys += 5".
std::string ChangeVariableAction::DisplayText() const { return name + op + value; }

// The speaker ends at the first ";"; the text is all the rest, ";" included.
MessageAction MessageAction::Parse(std::string_view data) {
    // Only the first ';' splits: "Guard;Halt;who goes" gives source "Guard" and text "Halt;who
    // goes". Without any ';' the whole data becomes the source and the text is empty.
    const std::size_t cut = data.find(kMessage.separator);
    if (cut == std::string_view::npos) return {std::string(data), {}};
    return {std::string(data.substr(0, cut)), std::string(data.substr(cut + 1))};
}
std::string MessageAction::Build() const { return kMessage.Build(*this); }
std::string MessageAction::DisplayText() const {
    // substr clamps to the text's length, so shorter text is shown whole; "..." is added only when
    // more than 20 characters exist, so text of exactly 20 shows without it.
    std::string shown(std::string_view(text).substr(0, kShownLength));
    if (text.size() > kShownLength) shown += "...";
    return Wrapped("Message(", shown);
}

WarpAction WarpAction::Parse(std::string_view data) { return kWarp.Parse(data); }
std::string WarpAction::Build() const { return kWarp.Build(*this); }
WarpAction WarpAction::FromEditor(std::string_view level, std::string_view x, std::string_view y) {
    // Fields are taken as typed; ApplyEmptyDefaults then fills those left empty that have a
    // default in kWarpFields, which here are x and y.
    WarpAction warp{std::string(level), std::string(x), std::string(y)};
    ApplyEmptyDefaults<WarpAction>(kWarpFields, warp);
    return warp;
}
std::string WarpAction::DisplayText() const { return "Warp(" + level + " (" + x + ", " + y + "))"; }

ShopAction ShopAction::Parse(std::string_view data) { return kShop.Parse(data); }
std::string ShopAction::Build() const { return kShop.Build(*this); }
std::string ShopAction::NameToWrite(std::string_view typedName) {
    // Only an empty name falls back to the default; a name made of blanks is written as typed.
    return std::string(typedName.empty() ? kDefaultName : typedName);
}
// NumberOf reads the flag text leniently; ToInt16 brings that number to the check box's whole
// value.
int ShopAction::FlagValue(std::string_view flag) { return ToInt16(NumberOf(flag)); }
std::string ShopAction::DisplayText() const { return Wrapped("Shop (", shopName); }

ObjectManipAction ObjectManipAction::Parse(std::string_view data) { return kObjectManip.Parse(data); }
std::string ObjectManipAction::Build() const { return kObjectManip.Build(*this); }
// Reads the typed text as a number and writes the number back out, so "0200" becomes "200".
std::string ObjectManipAction::DelayToWrite(std::string_view typedDelay) { return FormatNumber(NumberOf(typedDelay)); }
std::string ObjectManipAction::DisplayText() const { return Wrapped("Move (", object); }

CombatAction CombatAction::Parse(std::string_view data) { return kCombat.Parse(data); }
std::string CombatAction::Build() const { return kCombat.Build(*this); }
CombatAction CombatAction::ForNewAction(std::string_view enemy, std::string_view defeatEvents,
                                        std::string_view victoryEvents) {
    // Only the two event lists are trimmed; the enemy key is stored exactly as passed.
    return {std::string(enemy), std::string(TrimBlanks(defeatEvents)),
            std::string(TrimBlanks(victoryEvents))};
}
std::string CombatAction::DisplayText() const { return Wrapped("Combat (", enemy); }

MultimediaAction MultimediaAction::Parse(std::string_view data) { return kMultimedia.Parse(data); }
std::string MultimediaAction::Build() const { return kMultimedia.Build(*this); }
std::string MultimediaAction::DisplayText() const {
    // Music is checked first, so when both flags are "True" the music path is shown; with neither
    // the line is "Change SFX ()".
    if (ChangesMusic()) return Wrapped("Change SFX (", musicPath);
    if (PlaysSound()) return Wrapped("Change SFX (", soundName);
    return Wrapped("Change SFX (", "");
}

GetInputAction GetInputAction::Parse(std::string_view data) { return kGetInput.Parse(data); }
std::string GetInputAction::Build() const { return kGetInput.Build(*this); }
std::string GetInputAction::DisplayText() const {
    // Cut at 20 characters with no "..." marker, unlike MessageAction.
    return Wrapped("Prompt (", std::string_view(question).substr(0, kShownLength));
}

JournalEntry JournalEntry::Parse(std::string_view data) { return kJournal.Parse(data); }
std::string JournalEntry::Build() const { return kJournal.Build(*this); }
std::string JournalEntry::DisplayText() const {
    return Wrapped("Journal (", std::string_view(title).substr(0, kShownLength));
}

std::string_view ActionCode(const ActionData& data) {
    // decay_t strips the const reference so the held kind's static kCode can be named; every
    // alternative declares one.
    return std::visit([](const auto& a) { return std::decay_t<decltype(a)>::kCode; }, data);
}
std::string_view ActionKindName(const ActionData& data) {
    return std::visit([](const auto& a) { return std::decay_t<decltype(a)>::kKind; }, data);
}
std::string BuildActionData(const ActionData& data) {
    return std::visit([](const auto& a) { return a.Build(); }, data);
}
std::string ActionDisplayText(const ActionData& data) {
    return std::visit([](const auto& a) { return a.DisplayText(); }, data);
}

EventAction EventAction::From(const ActionData& data) {
    // The kind's data text, then "^" and its code: a Warp whose built data is town:3:4 becomes
    // "town:3:4^3".
    std::string text = BuildActionData(data);
    text += kActionCodeSeparator;
    text += ActionCode(data);
    return {text};
}

// Data is piece 0 and Code piece 1 of the text at "^"; neither is decoded here.
std::string EventAction::Data() const { return std::string(PieceAt(text, kActionCodeSeparator, 0)); }
std::string EventAction::Code() const { return std::string(PieceAt(text, kActionCodeSeparator, 1)); }

std::optional<ActionData> EventAction::Read() const {
    // ReadKind takes the code first, so piece 1 is passed before piece 0; only a code equal to one
    // of the nine kCode values yields data.
    return ReadKind(PieceAt(text, kActionCodeSeparator, 1), PieceAt(text, kActionCodeSeparator, 0));
}

std::optional<std::string> EventAction::DisplayText() const {
    // An unreadable code gives no line rather than an empty one, so callers can tell the two
    // apart.
    const auto data = Read();
    if (!data) return std::nullopt;
    return ActionDisplayText(*data);
}

ActionList ActionList::Parse(std::string_view text) {
    // Each piece between "*" becomes an EventAction holding its text unchanged, so an action with
    // an unknown code survives a parse and build.
    return {ParseLeadingList<EventAction>(text, kActionSeparator, EventAction::Parse)};
}
std::string ActionList::Build() const {
    return BuildLeadingList(actions, kActionSeparator, [](const EventAction& a) { return a.Build(); });
}

}  // namespace mv
