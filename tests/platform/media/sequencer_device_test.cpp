#include "platform/media/sequencer_device.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "platform/system/clock.h"
#include "platform/system/stored_path.h"
#include "platform/system/timer.h"
#include "tests/platform/media/midi_bytes.h"
#include "tests/platform/system/scratch_folder.h"

namespace mv::platform {
namespace {

using Mode = SequencerDevice::Mode;
// Done notifications as (notify code, time of delivery).
using Dones = std::vector<std::pair<int, std::int64_t>>;

class SequencerTest : public ::testing::Test {
protected:
    SequencerTest() {
        folder.Write("sfx/tune.mid", test::TwoSecondTune());
        folder.Write("sfx/empty.mid", test::MidiFile(0, 96, {test::EndOfTrack()}));
        folder.Write("sfx/broken.mid", "not a tune");
    }

    // Set up as the windows do: notify on, wait on, not shareable, "Sequencer".
    void Prepare(SequencerDevice& device, Dones& dones) {
        device.SetNotify(true);
        device.SetWait(true);
        device.SetShareable(false);
        device.SetDeviceType("Sequencer");
        device.SetDoneHandler([&dones](int code) { dones.emplace_back(code, Now()); });
    }

    void OpenAndPlay(SequencerDevice& device, const std::string& stored = "\\sfx\\tune.mid") {
        device.SetFileName(ProgramFolderText() + stored);
        ASSERT_TRUE(device.Command("Open").ok) << device.Command("Open").error;
        ASSERT_TRUE(device.Command("Play").ok);
    }

    // Before any device: without sound, tunes end on the virtual clock.
    bool virtualClock = (UseVirtualClock(), true);
    test::ScratchFolder folder;
    SequencerDevice device;
    Dones dones;
};

TEST_F(SequencerTest, ATunePlayedToItsEndReportsSuccess) {
    EXPECT_TRUE(AudioIsSilent());
    Prepare(device, dones);
    device.SetFileName(ProgramFolderText() + "\\SFX\\Tune.MID");  // any letter case
    ASSERT_TRUE(device.Command("open").ok);
    EXPECT_EQ(device.CurrentMode(), Mode::Stopped);
    EXPECT_EQ(device.Length(), 2000);
    ASSERT_TRUE(device.Command("Play").ok);
    EXPECT_EQ(device.CurrentMode(), Mode::Playing);
    AdvanceVirtualClock(1999);
    EXPECT_TRUE(dones.empty());
    EXPECT_EQ(device.Position(), 1999);
    AdvanceVirtualClock(1);
    EXPECT_EQ(dones, (Dones{{1, 2000}}));
    EXPECT_EQ(device.CurrentMode(), Mode::Stopped);
    AdvanceVirtualClock(10000);
    EXPECT_EQ(dones.size(), 1u);
}

TEST_F(SequencerTest, StopCloseAndReopenAbortAPlayingTuneLater) {
    Prepare(device, dones);
    OpenAndPlay(device);
    AdvanceVirtualClock(500);
    ASSERT_TRUE(device.Command("Stop").ok);
    EXPECT_TRUE(dones.empty());  // never from inside the command
    DoEvents();
    EXPECT_EQ(dones, (Dones{{4, 500}}));
    EXPECT_EQ(device.CurrentMode(), Mode::Stopped);
    AdvanceVirtualClock(5000);  // the stopped tune's end never comes
    EXPECT_EQ(dones.size(), 1u);

    ASSERT_TRUE(device.Command("Play").ok);
    ASSERT_TRUE(device.Command("Open").ok);  // opening again cuts the tune short
    ASSERT_TRUE(device.Command("Play").ok);
    ASSERT_TRUE(device.Command("Close").ok);
    DoEvents();
    EXPECT_EQ(dones, (Dones{{4, 500}, {4, 5500}, {4, 5500}}));
    EXPECT_EQ(device.CurrentMode(), Mode::NotOpen);
    ASSERT_TRUE(device.Command("Close").ok);  // closing a closed device says nothing
    DoEvents();
    EXPECT_EQ(dones.size(), 3u);
}

TEST_F(SequencerTest, PauseKeepsTheEndPendingUntilPlayResumes) {
    Prepare(device, dones);
    OpenAndPlay(device);
    AdvanceVirtualClock(500);
    ASSERT_TRUE(device.Command("Pause").ok);
    EXPECT_EQ(device.CurrentMode(), Mode::Paused);
    AdvanceVirtualClock(10000);
    EXPECT_TRUE(dones.empty());
    EXPECT_EQ(device.Position(), 500);
    ASSERT_TRUE(device.Command("Play").ok);
    AdvanceVirtualClock(1499);
    EXPECT_TRUE(dones.empty());
    AdvanceVirtualClock(1);
    EXPECT_EQ(dones, (Dones{{1, 12000}}));
}

// A pause that lands on the tune's end keeps that end for "Play", which
// reports it at once: a timer due at the same moment as the end pauses the
// tune, or one that pauses it when the end is already overdue (the end's own
// timer late behind a busy handler).
TEST_F(SequencerTest, APauseAtTheVeryEndReportsTheEndAtOnceOnPlay) {
    struct Case {
        const char* name;
        int pauseAfter;
        std::int64_t busy;  // how long the pausing handler runs first
    };
    const Case cases[] = {{"paused with the end", 2000, 0}, {"paused with the end overdue", 1990, 60}};
    Prepare(device, dones);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dones.clear();
        // Made before the tune plays: due with its end, it ticks first.
        Timer pause;
        pause.SetTickHandler([&] {
            pause.SetEnabled(false);
            Sleep(c.busy);
            device.Command("Pause");
        });
        pause.SetInterval(c.pauseAfter);
        pause.SetEnabled(true);
        OpenAndPlay(device);
        AdvanceVirtualClock(2500);
        ASSERT_EQ(device.CurrentMode(), Mode::Paused);
        EXPECT_TRUE(dones.empty());

        AdvanceVirtualClock(5000);
        ASSERT_TRUE(device.Command("Play").ok);
        DoEvents();
        EXPECT_EQ(dones, (Dones{{1, Now()}}));
        EXPECT_EQ(device.CurrentMode(), Mode::Stopped);
        AdvanceVirtualClock(5000);
        EXPECT_EQ(dones.size(), 1u);
    }
}

// The game's loop: a successful end is answered with Close, Open and Play.
TEST_F(SequencerTest, ReplayingOnSuccessLoopsTheTune) {
    Prepare(device, dones);
    device.SetDoneHandler([&](int code) {
        dones.emplace_back(code, Now());
        if (code != SequencerDevice::kNotifySuccessful) return;
        device.Command("Close");
        device.Command("Open");
        device.Command("Play");
    });
    OpenAndPlay(device);
    AdvanceVirtualClock(6000);
    EXPECT_EQ(dones, (Dones{{1, 2000}, {1, 4000}, {1, 6000}}));
    // The editor's "Stop": the abort is not answered, so the loop ends.
    device.Command("Stop");
    AdvanceVirtualClock(10000);
    EXPECT_EQ(dones.back(), (std::pair<int, std::int64_t>{4, 6000}));
    EXPECT_EQ(dones.size(), 4u);
}

TEST_F(SequencerTest, AnEmptyTuneEndsOnlyAfterOneSecond) {
    Prepare(device, dones);
    OpenAndPlay(device, "\\sfx\\empty.mid");
    AdvanceVirtualClock(999);
    EXPECT_TRUE(dones.empty());
    AdvanceVirtualClock(1);
    EXPECT_EQ(dones, (Dones{{1, 1000}}));

    // A pause keeps what is left of the second.
    OpenAndPlay(device, "\\sfx\\empty.mid");
    AdvanceVirtualClock(300);
    device.Command("Pause");
    AdvanceVirtualClock(5000);
    device.Command("Play");
    AdvanceVirtualClock(699);
    EXPECT_EQ(dones.size(), 1u);
    AdvanceVirtualClock(1);
    EXPECT_EQ(dones, (Dones{{1, 1000}, {1, 7000}}));
}

TEST_F(SequencerTest, WithNotifyOffNothingIsReported) {
    Prepare(device, dones);
    device.SetNotify(false);
    OpenAndPlay(device);
    AdvanceVirtualClock(3000);
    OpenAndPlay(device);
    device.Command("Stop");
    AdvanceVirtualClock(3000);
    EXPECT_TRUE(dones.empty());
}

TEST_F(SequencerTest, FailuresCarryATextAndLeaveTheDeviceAsItWas) {
    Prepare(device, dones);
    for (const std::string& name : {ProgramFolderText() + "\\sfx\\missing.mid", ProgramFolderText() + "\\sfx\\broken.mid",
                                     ProgramFolderText() + "\\..\\sfx\\tune.mid", std::string("/etc/passwd"),
                                     std::string()}) {
        device.SetFileName(name);
        const Outcome outcome = device.Command("Open");
        EXPECT_FALSE(outcome.ok) << name;
        EXPECT_FALSE(outcome.error.empty()) << name;
        EXPECT_EQ(device.CurrentMode(), Mode::NotOpen) << name;
    }
    for (const char* command : {"Play", "Pause", "Stop"}) EXPECT_FALSE(device.Command(command).ok) << command;
    EXPECT_TRUE(device.Command("Seek").ok);  // unknown commands are ignored
    EXPECT_EQ(device.CurrentMode(), Mode::NotOpen);

    device.SetDeviceType("CDAudio");
    device.SetFileName(ProgramFolderText() + "\\sfx\\tune.mid");
    EXPECT_FALSE(device.Command("Open").ok);
    DoEvents();
    EXPECT_TRUE(dones.empty());
}

// A tune timed in SMPTE frames opens (its length reads) but the synthesizer
// cannot time it: its "Play" fails, as it would with sound, and nothing is
// reported; the tune playing on another device plays on.
TEST_F(SequencerTest, ATuneTimedInSmpteFramesCannotBePlayed) {
    folder.Write("sfx/frames.mid", test::SmpteTimedTune());
    SequencerDevice other;
    Dones otherDones;
    Prepare(device, dones);
    Prepare(other, otherDones);
    OpenAndPlay(other);
    AdvanceVirtualClock(500);

    device.SetFileName(ProgramFolderText() + "\\sfx\\frames.mid");
    ASSERT_TRUE(device.Command("Open").ok);
    EXPECT_EQ(device.Length(), 1000);
    const Outcome played = device.Command("Play");
    EXPECT_FALSE(played.ok);
    EXPECT_NE(played.error.find("SMPTE"), std::string::npos) << played.error;
    EXPECT_EQ(device.CurrentMode(), Mode::Stopped);
    EXPECT_EQ(other.CurrentMode(), Mode::Playing);
    AdvanceVirtualClock(5000);
    EXPECT_TRUE(dones.empty());
    EXPECT_EQ(otherDones, (Dones{{1, 2000}}));
}

// The game window, the battle window and the level editor each own a device.
TEST_F(SequencerTest, ThreeDevicesShareTheOneMusicStream) {
    SequencerDevice battle, editor;
    Dones battleDones, editorDones;
    Prepare(device, dones);
    Prepare(battle, battleDones);
    Prepare(editor, editorDones);

    OpenAndPlay(device);
    AdvanceVirtualClock(500);
    device.Command("Pause");  // a battle starts: the map tune pauses
    OpenAndPlay(battle);
    AdvanceVirtualClock(100);
    EXPECT_EQ(device.CurrentMode(), Mode::Paused);
    EXPECT_TRUE(dones.empty());

    OpenAndPlay(editor);  // the editor takes the stream from the battle
    DoEvents();
    EXPECT_EQ(battleDones, (Dones{{4, 600}}));
    EXPECT_EQ(battle.CurrentMode(), Mode::Stopped);
    EXPECT_EQ(device.CurrentMode(), Mode::Paused);
    AdvanceVirtualClock(2000);
    EXPECT_EQ(editorDones, (Dones{{1, 2600}}));

    battle.Command("Close");  // the battle ends: the map tune resumes
    ASSERT_TRUE(device.Command("Play").ok);
    AdvanceVirtualClock(1500);
    EXPECT_EQ(dones, (Dones{{1, 4100}}));
    EXPECT_EQ(battleDones.size(), 1u);
    EXPECT_EQ(editorDones.size(), 1u);
    EXPECT_EQ(battle.FileName(), ProgramFolderText() + "\\sfx\\tune.mid");
}

TEST_F(SequencerTest, ADeviceDestroyedBeforeItsNotificationIsNotCalled) {
    bool called = false;
    {
        SequencerDevice doomed;
        doomed.SetNotify(true);
        doomed.SetDoneHandler([&](int) { called = true; });
        OpenAndPlay(doomed);
        doomed.Command("Stop");
    }
    AdvanceVirtualClock(5000);
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace mv::platform
