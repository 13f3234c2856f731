/*
 * Works out a MIDI tune's playing time without playing it. StandardMidiFile unwraps an RMID
 * container, and ReadHeader checks the "MThd" chunk and leaves its Reader on the next chunk.
 * ReadTrack walks each "MTrk" chunk for its last tick while gathering every tempo change, and
 * MidiLengthMs turns the latest tick into milliseconds, through the merged tempo map or, for SMPTE
 * division, at a fixed frame rate. Every read goes through Reader, which reports running out of
 * bytes instead of reading past them, so damage shortens the result rather than failing it.
 */
#include "platform/media/midi_length.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace mv::platform {
namespace {

// A bounds-checked reader over the file's bytes.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool AtEnd() const { return pos_ >= bytes_.size(); }
    std::size_t Left() const { return bytes_.size() - pos_; }
    // Only called right after a byte was read, so pos_ is at least 1 here.
    void StepBack() { --pos_; }

    bool Byte(std::uint32_t& out) {
        if (AtEnd()) return false;
        out = static_cast<unsigned char>(bytes_[pos_++]);
        return true;
    }
    bool BigEndian(int count, std::uint32_t& out) {
        out = 0;
        for (int i = 0; i < count; ++i) {
            std::uint32_t b;
            if (!Byte(b)) return false;
            out = (out << 8) | b;
        }
        return true;
    }
    // The variable-length quantity of MIDI files: at most four bytes.
    bool VarLen(std::uint32_t& out) {
        out = 0;
        for (int i = 0; i < 4; ++i) {
            std::uint32_t b;
            if (!Byte(b)) return false;
            // Seven bits per byte, high bit meaning more follows: 0x81 0x00 gives (1 << 7) | 0 =
            // 128.
            out = (out << 7) | (b & 0x7F);
            if (!(b & 0x80)) return true;
        }
        // Four bytes that all have the continuation bit set are refused, so values stay below
        // 2^28.
        return false;
    }
    bool Skip(std::uint64_t count) {
        // Comparing against Left() before adding keeps pos_ inside the bytes, even for a count
        // wider than size_t.
        if (count > Left()) return false;
        pos_ += static_cast<std::size_t>(count);
        return true;
    }
    std::string_view Take(std::size_t count) {
        // The count is clamped to what is left, so callers compare the result's size with what
        // they asked for to spot a cut-off chunk.
        count = std::min(count, Left());
        auto part = bytes_.substr(pos_, count);
        pos_ += count;
        return part;
    }
    bool Tag(std::string_view& out) {
        if (Left() < 4) return false;
        out = Take(4);
        return true;
    }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

// Collected from every track at absolute ticks; microsPerQuarter is the 24-bit value of the tempo
// meta event.
struct TempoChange {
    std::uint64_t tick;
    std::uint32_t microsPerQuarter;
};

// Reads one track's events; returns the tick of its last event. A damaged
// track ends where the damage begins.
std::uint64_t ReadTrack(std::string_view data, std::vector<TempoChange>& tempos) {
    Reader in(data);
    std::uint64_t tick = 0;
    // Zero means no channel status is in force, so a data byte with nothing to repeat ends the
    // track.
    std::uint32_t runningStatus = 0;
    while (!in.AtEnd()) {
        std::uint32_t delta, status;
        if (!in.VarLen(delta) || !in.Byte(status)) break;
        const std::uint64_t eventTick = tick + delta;
        // Running status: after 0x90 0x3C 0x40, a next event of 0x3E 0x40 is another 0x90 event,
        // and its first byte is reread as data.
        if (status < 0x80) {
            if (runningStatus == 0) break;
            status = runningStatus;
            in.StepBack();  // the byte read was the first data byte
        }
        if (status == 0xFF) {
            std::uint32_t type, length;
            if (!in.Byte(type) || !in.VarLen(length)) break;
            std::string_view body = in.Take(length);
            if (body.size() < length) break;
            tick = eventTick;
            // Three big-endian bytes, so 07 A1 20 gives 500000 microseconds per quarter note; meta
            // events leave running status alone.
            if (type == 0x51 && length >= 3) {
                const auto b = [&](int i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(body[i])); };
                tempos.push_back({tick, (b(0) << 16) | (b(1) << 8) | b(2)});
            }
            if (type == 0x2F) break;  // end of track
        } else if (status == 0xF0 || status == 0xF7) {
            std::uint32_t length;
            if (!in.VarLen(length) || !in.Skip(length)) break;
            tick = eventTick;
            runningStatus = 0;
        } else if (status >= 0x80 && status <= 0xEF) {
            // Program change and channel pressure (0xC0 to 0xDF) carry one data byte; the other
            // channel messages carry two.
            const int dataBytes = (status >= 0xC0 && status <= 0xDF) ? 1 : 2;
            if (!in.Skip(dataBytes)) break;
            tick = eventTick;
            runningStatus = status;
        } else {
            break;  // real-time bytes have no place in a file
        }
    }
    // tick advances only once an event was read whole, so a damaged event adds nothing to the
    // length.
    return tick;
}

struct Header {
    std::uint32_t format = 0;
    std::uint32_t trackCount = 0;
    std::uint32_t division = 0;
};

// The file's header chunk; `in` is left at the first chunk after it.
std::optional<Header> ReadHeader(Reader& in) {
    std::string_view tag;
    std::uint32_t headerLength;
    Header h;
    // Requiring at least 6 keeps headerLength - 6 on the skip below from wrapping.
    if (!in.Tag(tag) || tag != "MThd" || !in.BigEndian(4, headerLength) || headerLength < 6) return std::nullopt;
    if (!in.BigEndian(2, h.format) || !in.BigEndian(2, h.trackCount) || !in.BigEndian(2, h.division))
        return std::nullopt;
    // Division 0 is refused because the beats path divides by it.
    if (!in.Skip(headerLength - 6) || h.format > 2 || h.division == 0) return std::nullopt;
    return h;
}

// The time division counts SMPTE frames rather than beats.
bool InFrames(const Header& h) { return (h.division & 0x8000) != 0; }

}  // namespace

std::string_view StandardMidiFile(std::string_view bytes) {
    // Bytes that are not an RMID container are returned untouched as a bare Standard MIDI File.
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "RMID") return bytes;
    Reader in(bytes.substr(12));
    std::string_view tag;
    while (in.Tag(tag)) {
        std::uint32_t size = 0;
        for (int i = 0; i < 4; ++i) {  // RIFF sizes are little-endian
            std::uint32_t b;
            // A cut-off size field gives an empty view, which ReadHeader then refuses.
            if (!in.Byte(b)) return {};
            size |= b << (8 * i);
        }
        std::string_view body = in.Take(size);
        if (tag == "data") return body;
        // RIFF chunks are padded to an even length; a missing pad byte just ends the loop at the
        // next Tag.
        in.Skip(size & 1);
    }
    return {};
}

bool MidiTimedInFrames(std::string_view bytes) {
    Reader in(StandardMidiFile(bytes));
    const std::optional<Header> header = ReadHeader(in);
    return header && InFrames(*header);
}

std::optional<std::int64_t> MidiLengthMs(std::string_view bytes) {
    Reader in(StandardMidiFile(bytes));
    const std::optional<Header> header = ReadHeader(in);
    if (!header) return std::nullopt;
    const std::uint32_t trackCount = header->trackCount;
    const std::uint32_t division = header->division;
    std::string_view tag;

    std::vector<TempoChange> tempos;
    std::uint64_t lastTick = 0;
    std::uint32_t tracksRead = 0;
    // Stops after the header's count of "MTrk" chunks; other chunks are read past without
    // counting.
    while (tracksRead < trackCount && in.Tag(tag)) {
        std::uint32_t length;
        if (!in.BigEndian(4, length)) break;
        std::string_view body = in.Take(length);  // a cut-off file keeps what is there
        if (tag != "MTrk") continue;              // unknown chunks are skipped
        // Each track is measured from tick 0 and the longest wins, which times a format 2 file as
        // if its tracks played together.
        lastTick = std::max(lastTick, ReadTrack(body, tempos));
        ++tracksRead;
    }
    if (tracksRead == 0) return std::nullopt;

    double micros = 0;
    if (InFrames(*header)) {
        // SMPTE: frames per second (negative in the high byte) and ticks per frame.
        int fps = -static_cast<int>(static_cast<signed char>(division >> 8));
        const int ticksPerFrame = static_cast<int>(division & 0xFF);
        if (fps <= 0 || ticksPerFrame == 0) return std::nullopt;
        // A rate of 29 is taken as the 29.97 drop-frame rate.
        const double framesPerSecond = fps == 29 ? 29.97 : fps;
        micros = static_cast<double>(lastTick) * 1e6 / (framesPerSecond * ticksPerFrame);
    } else {
        // A stable sort keeps read order for changes sharing a tick, so the last one read wins and
        // the earlier ones cover zero ticks.
        std::stable_sort(tempos.begin(), tempos.end(),
                         [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
        std::uint64_t tick = 0;
        double tempo = 500000;  // 120 beats a minute until told otherwise
        for (const auto& change : tempos) {
            if (change.tick >= lastTick) break;
            // With division 480 and the default tempo, 960 ticks take 960 * 500000 / 480 = 1000000
            // microseconds, or 1000 ms.
            micros += static_cast<double>(change.tick - tick) * tempo / division;
            tick = change.tick;
            tempo = change.microsPerQuarter;
        }
        micros += static_cast<double>(lastTick - tick) * tempo / division;
    }
    // A file claiming ages is held to a value that still fits the answer.
    return static_cast<std::int64_t>(std::llround(std::min(micros, 1e18) / 1000.0));
}

}  // namespace mv::platform
