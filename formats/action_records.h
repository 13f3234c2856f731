#pragma once
// The actions field of an event: actions each written behind "*", each its
// data, "^" and a one-digit code "1" to "9". The data layout depends on the
// code; each kind below declares its fields once and parses and builds its
// data text. Every field is kept as the text it is written as, so the game
// and the editor each read flags and numbers by their own rule.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "formats/action_parts.h"

namespace mv {

inline constexpr char kActionSeparator = '*';      // before each action
inline constexpr char kActionCodeSeparator = '^';  // between data and code

// Code "1": name ":" operator ":" value.
struct ChangeVariableAction {
    static constexpr std::string_view kCode = "1";
    static constexpr std::string_view kKind = "Change Variable";
    static constexpr std::string_view kIncrease = " += ";
    static constexpr std::string_view kDecrease = " -= ";
    static constexpr std::string_view kSet = " = ";

    std::string name;
    std::string op;  // one of the three operators, blanks included
    std::string value;

    static ChangeVariableAction Parse(std::string_view data);
    std::string Build() const;
    std::string DisplayText() const;  // "&Keys += 5"
    bool operator==(const ChangeVariableAction&) const = default;
};

// Code "2": source ";" text.
struct MessageAction {
    static constexpr std::string_view kCode = "2";
    static constexpr std::string_view kKind = "Message";

    std::string source;
    std::string text;  // everything after the speaker's ";", further ";" included

    static MessageAction Parse(std::string_view data);
    std::string Build() const;
    std::string DisplayText() const;  // "Message(" up to 20 characters, "..." when cut ")"
    bool operator==(const MessageAction&) const = default;
};

// Code "3": level ":" x ":" y.
struct WarpAction {
    static constexpr std::string_view kCode = "3";
    static constexpr std::string_view kKind = "Warp";

    std::string level;
    std::string x;  // a column, or "SL" for the map's default start
    std::string y;

    static WarpAction Parse(std::string_view data);
    std::string Build() const;
    // As the Warp editor writes it: an empty coordinate is written "0".
    static WarpAction FromEditor(std::string_view level, std::string_view x, std::string_view y);
    std::string DisplayText() const;  // "Warp(" level " (" x ", " y "))"
    bool operator==(const WarpAction&) const = default;
};

// Code "4": articles "%" can repair "%" can sell "%" can buy "%" shop name
// "%" welcome "%" picture.
struct ShopAction {
    static constexpr std::string_view kCode = "4";
    static constexpr std::string_view kKind = "Shop";
    static constexpr std::string_view kDefaultName = "Ye Old Shoppe";

    std::vector<ShopArticle> articles;  // each written behind "`"
    std::string canRepair;              // "1" ticked, "0" not
    std::string canSell;
    std::string canBuy;
    std::string shopName;
    std::string welcome;
    std::string picture;

    static ShopAction Parse(std::string_view data);
    std::string Build() const;
    static std::string FlagText(bool ticked) { return ticked ? "1" : "0"; }
    // A shop name left empty is written as the default name.
    static std::string NameToWrite(std::string_view typedName);
    // The editor reads a flag as its lenient numeric value, to the nearest
    // whole number (the check box's value).
    static int FlagValue(std::string_view flag);
    // The game disables a command only for the exact text "0".
    static bool FlagEnables(std::string_view flag) { return flag != "0"; }
    std::string DisplayText() const;  // "Shop (" name ")"
    bool operator==(const ShopAction&) const = default;
};

// Code "5": object ";" steps ";" delay.
struct ObjectManipAction {
    static constexpr std::string_view kCode = "5";
    static constexpr std::string_view kKind = "Object Manip.";
    static constexpr std::string_view kPlayer = "Player";
    static constexpr std::string_view kDefaultDelay = "200";

    std::string object;  // "Player" or an NPC's name
    std::vector<ObjectStep> steps;  // each written behind ":"
    std::string delay;  // milliseconds between two steps

    static ObjectManipAction Parse(std::string_view data);
    std::string Build() const;
    // The typed delay as written: the text of its lenient numeric value
    // (a typed 0200 is written 200).
    static std::string DelayToWrite(std::string_view typedDelay);
    std::string DisplayText() const;  // "Move (" object ")"
    bool operator==(const ObjectManipAction&) const = default;
};

// Code "6": enemy ";" defeat events ";" victory events.
struct CombatAction {
    static constexpr std::string_view kCode = "6";
    static constexpr std::string_view kKind = "Combat";

    std::string enemy;          // the enemy's display key
    std::string defeatEvents;   // an event reference list, as written
    std::string victoryEvents;  // an event reference list, as written

    static CombatAction Parse(std::string_view data);
    std::string Build() const;
    // A Combat action added new stores both lists without leading and
    // trailing blanks (one rewritten by editing stores them as they stand).
    static CombatAction ForNewAction(std::string_view enemy, std::string_view defeatEvents,
                                     std::string_view victoryEvents);
    std::string DisplayText() const;  // "Combat (" enemy ")"
    bool operator==(const CombatAction&) const = default;
};

// Code "7": music flag ":" music path ":" sound flag ":" sound name.
struct MultimediaAction {
    static constexpr std::string_view kCode = "7";
    static constexpr std::string_view kKind = "Multimedia Manip.";

    std::string musicFlag;  // "True" or "False"
    std::string musicPath;
    std::string soundFlag;  // "True" or "False"
    std::string soundName;  // a file name inside "\sfx", played as it stands (blanks included)

    static MultimediaAction Parse(std::string_view data);
    std::string Build() const;
    static std::string FlagText(bool chosen) { return chosen ? "True" : "False"; }
    bool ChangesMusic() const { return musicFlag == "True"; }
    bool PlaysSound() const { return soundFlag == "True"; }
    std::string DisplayText() const;  // "Change SFX (" chosen path ")"
    bool operator==(const MultimediaAction&) const = default;
};

// Code "8": question ";" answers.
struct GetInputAction {
    static constexpr std::string_view kCode = "8";
    static constexpr std::string_view kKind = "Get Input";

    std::string question;
    std::vector<PromptAnswer> answers;  // each written behind ":"

    static GetInputAction Parse(std::string_view data);
    std::string Build() const;
    std::string DisplayText() const;  // "Prompt (" first 20 characters ")"
    bool operator==(const GetInputAction&) const = default;
};

// Code "9": the whole data is one journal entry, title ";" body ";" variable.
// The game's journal keeps its entries in the same layout.
struct JournalEntry {
    static constexpr std::string_view kCode = "9";
    static constexpr std::string_view kKind = "Journal Entry";

    std::string title;
    std::string body;
    std::string variable;  // meant without the leading "&"

    static JournalEntry Parse(std::string_view data);
    std::string Build() const;
    std::string DisplayText() const;  // "Journal (" first 20 characters ")"
    bool operator==(const JournalEntry&) const = default;
};

using ActionData = std::variant<ChangeVariableAction, MessageAction, WarpAction, ShopAction, ObjectManipAction,
                                CombatAction, MultimediaAction, GetInputAction, JournalEntry>;

// One action as written between two "*": data "^" code. Kept whole, so list
// operations copy an action unchanged whatever it holds.
struct EventAction {
    std::string text;

    static EventAction Parse(std::string_view text) { return {std::string(text)}; }
    std::string Build() const { return text; }
    static EventAction From(const ActionData& data);

    std::string Data() const;  // piece 0 at "^"
    std::string Code() const;  // piece 1 at "^"
    // The typed data; nothing for a code other than "1" to "9".
    std::optional<ActionData> Read() const;
    // The editor's action list line; nothing for a code other than "1" to "9".
    std::optional<std::string> DisplayText() const;

    bool operator==(const EventAction&) const = default;
};

// The action list: each non-empty piece between "*" is one action, in the
// order they run. The empty text holds none.
struct ActionList {
    std::vector<EventAction> actions;

    static ActionList Parse(std::string_view text);
    std::string Build() const;

    bool operator==(const ActionList&) const = default;
};

std::string_view ActionCode(const ActionData& data);
std::string_view ActionKindName(const ActionData& data);
std::string BuildActionData(const ActionData& data);
std::string ActionDisplayText(const ActionData& data);

}  // namespace mv
