/*
 * Builds and converts the game value, which holds one alternative of a variant whose order (empty,
 * number, text, truth) kind() maps onto Kind. The factory functions each store one alternative,
 * and the as* readers convert across kinds. Texts become numbers through NumberOf, and their truth
 * words are read through TruthWord, so the text "#TRUE#" reads as true.
 */
#include "formats/game_value.h"

#include "formats/numbers.h"

namespace mv {

namespace {

// Only ASCII a-z are upper-cased, so other bytes, Windows-1252 letters included, must match
// exactly. The strings are equal only when both end together: "Tru" against "True" stops at the
// end of a with b[3] still 'e', so false.
bool EqualsIgnoringCase(std::string_view a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return i == a.size() && b[i] == '\0';
}

}  // namespace

std::optional<bool> TruthWord(std::string_view text) {
    if (EqualsIgnoringCase(text, "True") || EqualsIgnoringCase(text, "#TRUE#")) return true;
    if (EqualsIgnoringCase(text, "False") || EqualsIgnoringCase(text, "#FALSE#")) return false;
    return std::nullopt;
}

GameValue GameValue::Number(double n) {
    GameValue v;
    v.v_ = KeptInRange(n);
    return v;
}

GameValue GameValue::Text(std::string t) {
    GameValue v;
    v.v_ = std::move(t);
    return v;
}

GameValue GameValue::Truth(bool b) {
    GameValue v;
    v.v_ = b;
    return v;
}

GameValue::Kind GameValue::kind() const {
    // The case numbers follow the variant's alternative order; reordering the variant's types
    // changes what each index means.
    switch (v_.index()) {
        case 1: return Kind::Number;
        case 2: return Kind::Text;
        case 3: return Kind::Truth;
        default: return Kind::Empty;
    }
}

double GameValue::asNumber() const {
    switch (kind()) {
        case Kind::Number: return std::get<double>(v_);
        case Kind::Truth: return std::get<bool>(v_) ? -1 : 0;
        case Kind::Text: return NumberOf(std::get<std::string>(v_));
        case Kind::Empty: break;
    }
    return 0;
}

std::string GameValue::asText() const {
    switch (kind()) {
        case Kind::Number: return FormatNumber(std::get<double>(v_));
        case Kind::Truth: return std::get<bool>(v_) ? "True" : "False";
        case Kind::Text: return std::get<std::string>(v_);
        case Kind::Empty: break;
    }
    return {};
}

bool GameValue::asTruth() const {
    switch (kind()) {
        case Kind::Number: return std::get<double>(v_) != 0;
        case Kind::Truth: return std::get<bool>(v_);
        case Kind::Text: {
            const std::string& t = std::get<std::string>(v_);
            if (const std::optional<bool> word = TruthWord(t)) return *word;
            // A text that is no truth word is true when NumberOf gives a non-zero number.
            return NumberOf(t) != 0;
        }
        case Kind::Empty: break;
    }
    return false;
}

GameValue WithTruthWords(GameValue v) {
    if (v.isText()) {
        // Only these exact spellings convert, unlike TruthWord: "true" or "#TRUE#" stay texts.
        if (v.asText() == "True") return GameValue::Truth(true);
        if (v.asText() == "False") return GameValue::Truth(false);
    }
    return v;
}

}  // namespace mv
