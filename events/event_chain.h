#pragma once
// Telling a chain of events that goes on without end from a long one.
//
// Every scan that fires an event on a trigger of its own (a step, a map
// entry, a call; not the re-scan of what an earlier scan held back) is a
// link of a chain, caused by the run it happened in or was put off by. The
// game is a fixed procedure of its state: a link that repeats one of its own
// causes, with everything the coming runs can depend on the same, leads to
// itself once more, and again, since nothing outside the chain runs in
// between. That is the one case the engine stops. A chain of any length
// that does not repeat itself runs to its end.
//
// What counts as the same: the map, the trigger, the list scanned and the
// event fired; the player's cell and facing, the NPCs of the map, the
// switches of the player's controls and special tiles; and the value of
// every operand that a condition of the map's events (or of the list
// scanned) tests. A value no condition tests (a gold count, the journal)
// cannot steer the chain, so a loop that only counts is still one.
// "&Random" is left out: a loop whose way out is a draw is stopped too.
//
// A chain that never repeats exactly (a count that grows every lap and that
// a condition reads) is still stopped once it has made kMostLinks links: no
// run of the player's game needs that many events in a row, and the player
// gets the game back within seconds, with the chain's memory bounded.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "formats/game_value.h"
#include "state/game_state.h"

namespace mv {

class EventChains {
public:
    static constexpr std::size_t kMostLinks = 10000;

    // Starts a new chain; links of the chains before it cause nothing.
    void StartChain();
    // The link of a scan that fired `fired` from `list` with the trigger,
    // caused by `cause`; nothing when it repeats one of its causes or the
    // chain has made its most links (Full).
    std::optional<EventChainRef> Link(const GameState& g, bool playerEnters, const GameValue& x, const GameValue& y,
                       std::string_view list, std::string_view fired, EventChainRef cause);

    bool Full() const { return links_.size() >= kMostLinks; }
    // A stopped chain fires nothing more until the next one starts.
    void Stop() { stopped_ = true; }
    bool Stopped() const { return stopped_; }

private:
    struct ChainLink {
        std::uint64_t fingerprint;
        int cause;
    };
    std::uint64_t Fingerprint(const GameState& g, bool playerEnters, const GameValue& x, const GameValue& y,
                              std::string_view list, std::string_view fired);
    bool RepeatsACause(std::uint64_t fingerprint, int cause) const;

    std::uint64_t chain_ = 0;
    bool stopped_ = false;
    std::vector<ChainLink> links_;
    std::unordered_set<std::uint64_t> seen_;
    // The operands the conditions of the map being played test, read once
    // per map.
    std::string operandsOfMap_;
    std::size_t operandsOfMapEvents_ = 0;
    std::vector<std::string> mapOperands_;
};

// The "&" operands the conditions of an event list test, each once, in
// order of first use; "&Random" left out.
std::vector<std::string> TestedOperands(std::string_view eventList);

}  // namespace mv
