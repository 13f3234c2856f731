#include "tools/soak/soak_options.h"

#include <charconv>
#include <cmath>

namespace mv::soak {

namespace {

// The whole text as a number of type T, or nothing.
template <class T>
std::optional<T> WholeNumber(std::string_view text) {
    T value{};
    if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::uint64_t> ReadSeed(std::string_view text) { return WholeNumber<std::uint64_t>(text); }

ReadOptions ReadSoakOptions(const std::vector<std::string>& args) {
    SoakOptions o;
    const auto refused = [](const std::string& why) { return ReadOptions{std::nullopt, why}; };
    for (std::size_t i = 0; i < args.size(); i += 2) {
        const std::string& name = args[i];
        if (i + 1 >= args.size()) return refused(name + " needs a value");
        const std::string& value = args[i + 1];
        if (name == "--program") {
            o.program = value;
        } else if (name == "--target") {
            if (value != "game" && value != "tools") return refused("--target is game or tools, not \"" + value + "\"");
            o.target = value == "game" ? SoakTarget::Game : SoakTarget::Tools;
        } else if (name == "--seed") {
            const std::optional<std::uint64_t> seed = ReadSeed(value);
            if (!seed) return refused("the seed \"" + value + "\" is not a whole number from 0 to 18446744073709551615");
            o.seed = *seed;
        } else if (name == "--minutes") {
            const std::optional<double> minutes = WholeNumber<double>(value);
            if (!minutes || !std::isfinite(*minutes) || *minutes <= 0)
                return refused("--minutes \"" + value + "\" is not a number of minutes above 0");
            o.minutes = *minutes;
        } else if (name == "--hang-seconds" || name == "--pause-ms") {
            const std::optional<int> number = WholeNumber<int>(value);
            if (!number || *number <= 0) return refused(name + " \"" + value + "\" is not a whole number above 0");
            (name == "--hang-seconds" ? o.hangSeconds : o.pauseMs) = *number;
        } else if (name == "--out") {
            o.out = value;
        } else if (name == "--user") {
            o.user = value;
        } else if (name == "--replay") {
            o.replay = value;
        } else {
            return refused("unknown option " + name);
        }
    }
    if (o.program.empty()) return refused("--program is missing");
    return ReadOptions{o, {}};
}

}  // namespace mv::soak
