/*
 * Tests MidiLengthMs on MIDI bytes built in code with the midi_bytes helpers: one test checks the
 * length in milliseconds of readable files, the other that unreadable input gives std::nullopt.
 */
#include "platform/media/midi_length.h"

#include <gtest/gtest.h>

#include "tests/platform/media/midi_bytes.h"

namespace mv::platform {
namespace {

using namespace mv::test;

TEST(MidiLength, TimesReadableFiles) {
    // With no tempo event the standard default of 500000 µs a quarter applies, so 960 ticks at 480
    // a quarter make two quarters, 1000 ms.
    const std::string oneSecond = MidiFile(0, 480, {NoteOn(0) + NoteOff(960) + EndOfTrack()});
    struct Case {
        const char* what;
        std::string bytes;
        std::int64_t ms;
    };
    // For the tempo change: the first 100 ticks at 500000 µs make 500 ms, then 200 ticks at
    // 1000000 µs make 2000 ms, 2500 in all. For the cut-off track, 14 header bytes, 8 of track
    // header and 9 of events end after the NoteOff at tick 480, and a lone 0x81 starts a delta
    // that never ends.
    const Case cases[] = {
        {"default tempo", oneSecond, 1000},
        {"two-second tune", TwoSecondTune(), 2000},
        {"tempo change half-way",
         MidiFile(0, 100, {Tempo(0, 500000) + NoteOn(0) + Tempo(100, 1000000) + NoteOff(200) + EndOfTrack()}), 2500},
        {"running status",
         MidiFile(0, 480, {NoteOn(0) + VarLen(480) + Bytes({0x3C, 0x00}) + EndOfTrack()}), 500},
        {"program change has one data byte",
         MidiFile(0, 480, {VarLen(0) + Bytes({0xC0, 0x05}) + NoteOn(0) + NoteOff(480) + EndOfTrack()}), 500},
        {"system exclusive skipped",
         MidiFile(0, 480, {VarLen(0) + Bytes({0xF0, 0x03, 0x7E, 0x7F, 0xF7}) + NoteOn(0) + NoteOff(480) + EndOfTrack()}),
         500},
        {"tempo track applies to the others",
         MidiFile(1, 480, {Tempo(0, 250000) + EndOfTrack(), NoteOn(0) + NoteOff(960) + EndOfTrack()}), 500},
        {"longest track counts",
         MidiFile(1, 480, {NoteOn(0) + NoteOff(480) + EndOfTrack(), NoteOn(0) + NoteOff(1920) + EndOfTrack()}), 2000},
        {"SMPTE 25 frames of 40 ticks", MidiFile(0, 0xE728, {NoteOn(0) + NoteOff(1000) + EndOfTrack()}), 1000},
        {"end of track later than the last note", MidiFile(0, 480, {NoteOn(0) + EndOfTrack(480)}), 500},
        {"empty track", MidiFile(0, 480, {EndOfTrack()}), 0},
        {"cut-off track keeps what is there",
         MidiFile(0, 480, {NoteOn(0) + NoteOff(480) + NoteOn(480)}).substr(0, 14 + 8 + 9) + "\x81", 500},
        {"RIFF wrapped", RiffWrapped(oneSecond), 1000},
    };
    // The label names the failing case.
    for (const auto& c : cases) EXPECT_EQ(MidiLengthMs(c.bytes), c.ms) << c.what;
}

TEST(MidiLength, RefusesWhatIsNotAMidiFile) {
    // A header for format 0 with one track that stops before the division field.
    const std::string header = "MThd" + BigEndian(6, 4) + BigEndian(0, 2) + BigEndian(1, 2);
    const std::string cases[] = {
        "",
        "RIFF....WAVEfmt ",
        "MThd",
        header,                                                     // cut off before the division
        header + BigEndian(480, 2),                                 // no track
        MidiFile(0, 0, {EndOfTrack()}),                             // division 0
        MidiFile(3, 480, {EndOfTrack()}),                           // no such format
        "MThd" + BigEndian(6, 4) + BigEndian(0, 2) + BigEndian(1, 2) + BigEndian(480, 2) + "XXXX" + BigEndian(0, 4),
    };
    // The size tells the cases apart, since their bytes may not print.
    for (const auto& bytes : cases) EXPECT_EQ(MidiLengthMs(bytes), std::nullopt) << bytes.size();
}

}  // namespace
}  // namespace mv::platform
