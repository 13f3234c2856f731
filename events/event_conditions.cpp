#include "events/event_conditions.h"

#include <algorithm>

#include "formats/separated_fields.h"
#include "state/game_state.h"
#include "state/value_of.h"

namespace mv {

namespace {

// A truth value counts as the number -1 or 0.
bool ActsAsNumber(const GameValue& v) { return v.isNumber() || v.isTruth(); }

int Sign(double d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }

int CompareTexts(const std::string& a, const std::string& b) {
    // By character codes: bytes taken as unsigned, so "é" (0xE9) sorts above "z".
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

int CompareOperands(const GameValue& left, const GameValue& right) {
    // "True" and "False" are the truth values -1 and 0 on either side.
    const GameValue a = WithTruthWords(left);
    const GameValue b = WithTruthWords(right);
    if (a.isEmpty() && b.isEmpty()) return 0;
    // An empty value takes the kind of the other side: 0 or the empty text.
    const bool aNumber = a.isEmpty() ? ActsAsNumber(b) : ActsAsNumber(a);
    const bool bNumber = b.isEmpty() ? ActsAsNumber(a) : ActsAsNumber(b);
    if (aNumber && bNumber) return Sign(a.asNumber() - b.asNumber());
    if (!aNumber && !bNumber) return CompareTexts(a.asText(), b.asText());
    return aNumber ? -1 : 1;  // a number is below any text
}

bool ConditionHolds(GameState& g, const EventIf& c) {
    UserVariableList& vars = g.Player.UserVariables;
    const GameValue left = ValueOf(g, vars, GameValue::Text(c.left));
    const GameValue right = ValueOf(g, vars, GameValue::Text(c.right));
    const int order = CompareOperands(left, right);
    if (c.op == ">=") return order >= 0;
    if (c.op == "<=") return order <= 0;
    if (c.op == "==") return order == 0;
    if (c.op == "<>") return order != 0;
    if (c.op == "<") return order < 0;
    if (c.op == ">") return order > 0;
    return true;
}

bool ConditionsHold(GameState& g, const std::vector<EventIf>& conditions) {
    for (const EventIf& condition : conditions)
        if (!ConditionHolds(g, condition)) return false;
    return true;
}

bool ConditionsFieldHolds(GameState& g, std::string_view conditionsField) {
    for (std::string_view condition : SplitSkippingEmpty(conditionsField, kConditionSeparator))
        if (!ConditionHolds(g, EventIf::Parse(condition))) return false;
    return true;
}

}  // namespace mv
