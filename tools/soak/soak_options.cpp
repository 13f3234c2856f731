/*
 * Reads the driver's arguments into a SoakOptions, stopping at the first option that is unknown,
 * lacks a value or holds a number outside its bounds, and returning a ReadOptions whose error
 * names it. A replay file, when one is named, is read whole through ReadReplayLine after the other
 * options are accepted. A run is therefore refused before it starts on a log it could not play, or
 * on one with no action in it.
 */
#include "tools/soak/soak_options.h"

#include <cmath>
#include <fstream>

namespace mv::soak {

namespace {

// Why a replay cannot be played: it cannot be read, a line of it is neither
// a note nor an action the driver can send, or no line of it is an action.
std::optional<std::string> ReplayRefused(const std::string& file) {
    std::ifstream in(file);
    if (!in) return "--replay: " + file + " cannot be read";
    std::string line;
    bool anAction = false;
    // Lines are counted from 1, so a refusal names the line as a text editor numbers it, and the
    // first refused line ends the reading.
    for (long number = 1; std::getline(in, line); ++number) {
        const ReplayLine read = ReadReplayLine(line);
        if (read.kind == ReplayLine::Kind::Refused)
            return "--replay: " + file + ", line " + std::to_string(number) + ": " + read.why;
        // Notes are read but not counted: an empty file, or one holding only notes, is refused
        // below.
        anAction = anAction || read.kind == ReplayLine::Kind::Action;
    }
    // getline also stops on a read error, so a reading that stops short of the end of the file is
    // refused rather than passed on what was read.
    if (!in.eof()) return "--replay: " + file + " cannot be read to its end";
    if (!anAction) return "--replay: " + file + " holds no action to send (an actions.log of a soak run has one a line)";
    return std::nullopt;
}

}  // namespace

std::optional<std::uint64_t> ReadSeed(std::string_view text) { return WholeNumber<std::uint64_t>(text); }

ReadOptions ReadSoakOptions(const std::vector<std::string>& args) {
    SoakOptions o;
    const auto refused = [](const std::string& why) { return ReadOptions{std::nullopt, why}; };
    // Options come in name-value pairs, taken two at a time. A name given twice keeps its last
    // value, and a name with nothing after it is refused.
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
            // A value that is zero, negative, not finite or above kMostMinutes (525600, a year of
            // minutes) is refused.
            if (!minutes || !std::isfinite(*minutes) || *minutes <= 0 || *minutes > kMostMinutes)
                return refused("--minutes \"" + value + "\" is not a number of minutes above 0 and up to " +
                               std::to_string(static_cast<int>(kMostMinutes)));
            o.minutes = *minutes;
        } else if (name == "--hang-seconds" || name == "--start-seconds" || name == "--pause-ms") {
            const int most = name == "--pause-ms" ? kMostPauseMs : kMostHangSeconds;
            const std::optional<int> number = WholeNumber<int>(value);
            // The three options share one reader. Only --pause-ms is bounded by kMostPauseMs; the
            // other two are bounded by kMostHangSeconds (86400). The conditional below picks the
            // field that receives the number.
            if (!number || *number <= 0 || *number > most)
                return refused(name + " \"" + value + "\" is not a whole number from 1 to " + std::to_string(most));
            (name == "--hang-seconds" ? o.hangSeconds : name == "--start-seconds" ? o.startSeconds : o.pauseMs) = *number;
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
    // This is checked only after every pair has been read, so an unknown option or a bad value is
    // named before a missing --program.
    if (o.program.empty()) return refused("--program is missing");
    // The replay file is read last, only once every other option has been accepted.
    if (!o.replay.empty())
        if (std::optional<std::string> why = ReplayRefused(o.replay)) return refused(*why);
    return ReadOptions{o, {}};
}

}  // namespace mv::soak
