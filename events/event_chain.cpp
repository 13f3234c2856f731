/*
 * Gives each event-firing scan a 64-bit fingerprint and records it as a link of the current chain,
 * pointing at the index of the link that caused it. StartChain opens a chain: it bumps the chain
 * number and drops the links and the set of seen fingerprints. Link then hashes the scan and
 * refuses it when the chain is Full or when the fingerprint recurs on the link's own path of
 * causes. Fingerprint keeps the operands tested by the map's events between calls and parses those
 * of the scanned list on every call.
 */
#include "events/event_chain.h"

#include <algorithm>

#include "formats/event_records.h"
#include "formats/separated_fields.h"
#include "state/value_of.h"

namespace mv {

namespace {

// FNV-1a over the parts, each closed by a byte no part holds.
class Hash {
public:
    Hash& operator<<(std::string_view part) {
        for (const char c : part) Mix(static_cast<unsigned char>(c));
        // The closing byte keeps parts apart: "ab" then "c" and "a" then "bc" hash differently.
        Mix(0x1F);
        return *this;
    }
    Hash& operator<<(const GameValue& value) { return *this << value.asText(); }
    Hash& operator<<(bool on) { return *this << std::string_view(on ? "1" : "0"); }
    // The number goes in as its decimal text, so 12 and the text "12" add the same bytes.
    Hash& operator<<(int n) { return *this << std::string_view(std::to_string(n)); }
    std::uint64_t value() const { return h_; }

private:
    void Mix(unsigned char c) {
        h_ ^= c;
        h_ *= 1099511628211ULL;
    }
    std::uint64_t h_ = 14695981039346656037ULL;
};

bool IsRandom(std::string_view operand) { return operand == "&Random"; }

}  // namespace

// Field 2 of each element holds its conditions. Both sides of each condition are candidates, and
// `known` drops repeats while `operands` keeps first-use order: "&a:==:&b" followed by "&b:<:3"
// gives &a, &b.
std::vector<std::string> TestedOperands(std::string_view eventList) {
    std::vector<std::string> operands;
    std::unordered_set<std::string> known;
    for (std::string_view element : SplitSkippingEmpty(eventList, kEventSeparator)) {
        const std::string_view conditions = PieceAt(element, kEventFieldSeparator, 2);
        for (std::string_view condition : SplitSkippingEmpty(conditions, kConditionSeparator)) {
            const EventIf test = EventIf::Parse(condition);
            for (const std::string* operand : {&test.left, &test.right}) {
                if (operand->empty() || operand->front() != '&' || IsRandom(*operand)) continue;
                if (known.insert(*operand).second) operands.push_back(*operand);
            }
        }
    }
    return operands;
}

void EventChains::StartChain() {
    // Refs that carry an older chain number fail the check in Link and become roots with cause -1.
    ++chain_;
    stopped_ = false;
    links_.clear();
    seen_.clear();
}

std::uint64_t EventChains::Fingerprint(const GameState& g, bool playerEnters, const GameValue& x,
                                       const GameValue& y, std::string_view list, std::string_view fired) {
    const LevelState& level = g.Level;
    // The map's events change only with the map entered.
    if (operandsOfMap_ != level.CurrentMapPath || operandsOfMapEvents_ != level.MapEvents.size()) {
        operandsOfMap_ = level.CurrentMapPath;
        operandsOfMapEvents_ = level.MapEvents.size();
        mapOperands_ = TestedOperands(level.MapEvents);
    }
    const PlayerState& p = g.Player;
    Hash h;
    h << level.CurrentMapPath << playerEnters << x << y << list << fired;
    h << p.PlayerX << p.PlayerY << p.PlayerFacing << level.MapNPCs;
    h << g.Flags.ControlsDisabled << g.Flags.SpecialTilesDisabled << g.Message.eventinuse;
    // Read without creating the variables not yet set.
    const UserVariableList& variables = p.UserVariables;
    for (const std::string& operand : mapOperands_)
        h << operand << ValueWithoutCreating(g, variables, GameValue::Text(operand));
    // The scanned list's operands are hashed as well, even when the map's events test them too.
    for (const std::string& operand : TestedOperands(list))
        h << operand << ValueWithoutCreating(g, variables, GameValue::Text(operand));
    return h.value();
}

bool EventChains::RepeatsACause(std::uint64_t fingerprint, int cause) const {
    // The walk follows cause indices back to -1, so its cost is the depth of the link, not the
    // size of the chain.
    for (int link = cause; link >= 0; link = links_[static_cast<std::size_t>(link)].cause)
        if (links_[static_cast<std::size_t>(link)].fingerprint == fingerprint) return true;
    return false;
}

std::optional<EventChainRef> EventChains::Link(const GameState& g, bool playerEnters, const GameValue& x, const GameValue& y,
                                std::string_view list, std::string_view fired, EventChainRef cause) {
    // Checked before hashing: a full chain gives nothing, and the caller tells Full apart from a
    // repeat.
    if (Full()) return std::nullopt;
    // A cause from an earlier chain counts as no cause, so the new link starts a path of its own.
    const int causeLink = cause.chain == chain_ ? cause.link : -1;
    const std::uint64_t fingerprint = Fingerprint(g, playerEnters, x, y, list, fired);
    // Its causes are walked only when the same link was seen before in
    // this chain: a long chain that never repeats stays linear.
    if (!seen_.insert(fingerprint).second && RepeatsACause(fingerprint, causeLink)) return std::nullopt;
    // The new link's index is size minus one, which is the ref returned below.
    links_.push_back({fingerprint, causeLink});
    return EventChainRef{chain_, static_cast<int>(links_.size()) - 1};
}

}  // namespace mv
