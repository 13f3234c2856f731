#pragma once
// The value most game-state fields hold: empty, a number, a text or a truth
// value, of the kind last stored. Texts are Windows-1252 bytes.
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace mv {

class GameValue {
public:
    enum class Kind { Empty, Number, Text, Truth };

    GameValue() = default;
    // A number kept in the number rule's range (KeptInRange), so that every
    // stat, the gold and every variable is always a number.
    static GameValue Number(double n);
    static GameValue Text(std::string t);
    static GameValue Truth(bool b);

    Kind kind() const;
    bool isEmpty() const { return kind() == Kind::Empty; }
    bool isNumber() const { return kind() == Kind::Number; }
    bool isText() const { return kind() == Kind::Text; }
    bool isTruth() const { return kind() == Kind::Truth; }

    // As a number: a number as is, a truth value as -1 / 0, a text by NumberOf,
    // empty as 0.
    double asNumber() const;
    // As a text: a number in its shortest decimal form, a truth value as
    // "True" / "False", empty as "".
    std::string asText() const;
    // As a truth value: true/-1/non-zero numbers and the texts "True"/"#TRUE#"
    // (any case) are true.
    bool asTruth() const;

    bool operator==(const GameValue&) const = default;

private:
    std::variant<std::monostate, double, std::string, bool> v_;
};

// The words that spell a truth value in a text: "True" and "#TRUE#",
// "False" and "#FALSE#", in any letter case; nothing for any other text.
// Every reader of a truth value in a file or a game value reads its words
// through this one rule.
std::optional<bool> TruthWord(std::string_view text);

// The texts "True" and "False" (a truth value as the Change Variable action
// stores it) as the truth values they name; any other value as it is.
GameValue WithTruthWords(GameValue v);

}  // namespace mv
