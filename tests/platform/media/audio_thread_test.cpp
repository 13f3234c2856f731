// The sequencer device on the real output path: SDL's own audio thread on its
// "disk" driver, which renders the music stream block after block at the pace
// of a sound card and writes it to a file, and the real clock. These are the
// only media tests that wait for real time; each waits within a bound.
#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/media/sequencer_device.h"
#include "platform/system/clock.h"
#include "platform/system/stored_path.h"
#include "tests/platform/media/midi_bytes.h"
#include "tests/platform/system/scratch_folder.h"

namespace mv::platform {
namespace {

using Mode = SequencerDevice::Mode;

// How far from the silent device's figure an end may be reported.
constexpr std::int64_t kEarly = 50;
constexpr std::int64_t kLate = 500;

// Blocks the main thread, as a long step of the game does: the audio thread
// goes on, and what it posts waits.
void Busy(std::int64_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

struct Done {
    int code;
    std::int64_t at;  // Now() when it was delivered
};

class AudioThreadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Before the audio device first opens, for the whole program: the
        // disk driver writes what is played into a file of its own.
        static test::ScratchFolder output(false);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (output.Path() / "heard.raw").c_str(), 1);
    }

    void SetUp() override {
        if (AudioIsSilent()) GTEST_SKIP() << "no audio device on the disk driver";
        folder.Write("sfx/silent.mid", test::MidiFile(0, 96, {test::Tempo(0, 1000000) + test::EndOfTrack(192)}));
        folder.Write("sfx/empty.mid", test::MidiFile(0, 96, {test::EndOfTrack()}));
        folder.Write("sfx/note.mid", test::TwoSecondTune());
        Prepare(device, dones);
        device.SetFileName(ProgramFolderText() + "\\sfx\\silent.mid");
        if (!device.Command("Open").ok) GTEST_SKIP() << "no General MIDI sound font";
    }

    static void Prepare(SequencerDevice& device, std::vector<Done>& dones) {
        device.SetNotify(true);
        device.SetWait(true);
        device.SetShareable(false);
        device.SetDeviceType("Sequencer");
        device.SetDoneHandler([&dones](int code) { dones.push_back({code, Now()}); });
    }

    // "Close", "Open", "Play" of a stored tune, as the windows send them; the
    // time of the "Play".
    std::int64_t Start(SequencerDevice& on, const std::string& stored) {
        on.Command("Close");
        on.SetFileName(ProgramFolderText() + stored);
        EXPECT_TRUE(on.Command("Open").ok) << stored;
        EXPECT_TRUE(on.Command("Play").ok) << stored;
        return Now();
    }

    // Runs the event loop until `done` holds or `boundMs` have passed.
    static bool WaitFor(const std::function<bool()>& done, std::int64_t boundMs) {
        const std::int64_t until = Now() + boundMs;
        for (;;) {
            DoEvents();
            if (done()) return true;
            if (Now() >= until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void RunEvents(std::int64_t ms) {
        WaitFor([] { return false; }, ms);
    }
    // An end reported `figure` ms after `from`, give or take what may be.
    static void ExpectOnTime(std::int64_t ended, std::int64_t from, std::int64_t figure, const std::string& what = {}) {
        ASSERT_NE(ended, -1) << what << ": no end reported";
        EXPECT_GE(ended - from, figure - kEarly) << what;
        EXPECT_LE(ended - from, figure + kLate) << what;
    }
    // Waits for the next successful end; its time, or -1.
    std::int64_t NextEnd(std::int64_t boundMs) {
        const auto count = Successes();
        if (!WaitFor([&] { return Successes() > count; }, boundMs)) return -1;
        for (auto it = dones.rbegin(); it != dones.rend(); ++it)
            if (it->code == SequencerDevice::kNotifySuccessful) return it->at;
        return -1;
    }
    std::size_t Successes() const {
        std::size_t count = 0;
        for (const Done& done : dones) count += done.code == SequencerDevice::kNotifySuccessful;
        return count;
    }

    int argc = 1;
    char name[16] = "audio_tests";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QCoreApplication> app = std::make_unique<QCoreApplication>(argc, argv);
    test::ScratchFolder folder;
    std::vector<Done> dones;
    SequencerDevice device;
};

// The figures are the silent device's: a tune's length from its file, and a
// second for a tune shorter than that.
TEST_F(AudioThreadTest, ATunesEndIsReportedWhenItsLengthHasPlayed) {
    const std::pair<const char*, std::int64_t> cases[] = {
        {"\\sfx\\silent.mid", 2000}, {"\\sfx\\empty.mid", 1000}, {"\\sfx\\note.mid", 2000}};
    for (const auto& [tune, figure] : cases) {
        dones.clear();
        const std::int64_t started = Start(device, tune);
        ExpectOnTime(NextEnd(figure + 3000), started, figure, tune);
        RunEvents(300);
        EXPECT_EQ(dones.size(), 1u) << tune;
    }
}

// As without sound: a tune timed in SMPTE frames opens, and its "Play" fails.
TEST_F(AudioThreadTest, ATuneTimedInSmpteFramesCannotBePlayed) {
    folder.Write("sfx/frames.mid", test::SmpteTimedTune());
    device.Command("Close");
    device.SetFileName(ProgramFolderText() + "\\sfx\\frames.mid");
    ASSERT_TRUE(device.Command("Open").ok);
    EXPECT_FALSE(device.Command("Play").ok);
    EXPECT_EQ(device.CurrentMode(), Mode::Stopped);
    RunEvents(1500);
    EXPECT_TRUE(dones.empty());
}

// A step that starts a battle pauses the map tune while the tune's end is on
// its way from the audio thread: the end is kept for "Play".
TEST_F(AudioThreadTest, AnEndThatComesWhilePausedIsReportedAfterPlay) {
    Start(device, "\\sfx\\silent.mid");
    Busy(2000 + 300);
    ASSERT_TRUE(device.Command("Pause").ok);
    RunEvents(300);
    EXPECT_TRUE(dones.empty());
    ASSERT_TRUE(device.Command("Play").ok);
    const std::int64_t resumed = Now();
    ExpectOnTime(NextEnd(3000), resumed, 0, "resumed");
    // The loop goes on: started again, the tune ends again.
    const std::int64_t again = Start(device, "\\sfx\\silent.mid");
    ExpectOnTime(NextEnd(5000), again, 2000, "again");
}

// A tune shorter than a second has its end held back until the second is
// over; a pause keeps what is left of it.
TEST_F(AudioThreadTest, AHeldBackEndIsReportedAfterPlay) {
    const std::int64_t started = Start(device, "\\sfx\\empty.mid");
    RunEvents(300);
    ASSERT_TRUE(device.Command("Pause").ok);
    const std::int64_t ran = Now() - started;
    RunEvents(1500);
    EXPECT_TRUE(dones.empty());
    ASSERT_TRUE(device.Command("Play").ok);
    const std::int64_t resumed = Now();
    ExpectOnTime(NextEnd(3000), resumed, 1000 - ran);
}

// An event may change the tune over and over between two blocks of sound:
// every change is carried out, and only the last tune's end is reported.
TEST_F(AudioThreadTest, AThousandChangesEndInOneReportedEnd) {
    Start(device, "\\sfx\\silent.mid");
    std::int64_t last = 0;
    for (int change = 0; change < 1000; ++change)
        last = Start(device, change % 2 ? "\\sfx\\silent.mid" : "\\sfx\\note.mid");
    ExpectOnTime(NextEnd(5000), last, 2000);
    RunEvents(300);
    std::size_t aborted = 0;
    for (const Done& done : dones) aborted += done.code == SequencerDevice::kNotifyAborted;
    EXPECT_EQ(aborted, 1000u);
    EXPECT_EQ(Successes(), 1u);
}

// The end of a tune that the audio thread reported just before the tune was
// started again never ends the new round.
TEST_F(AudioThreadTest, AnOldTunesEndNeverEndsANewOne) {
    Start(device, "\\sfx\\silent.mid");
    Busy(2000 + 300);
    const std::int64_t again = Start(device, "\\sfx\\silent.mid");
    ExpectOnTime(NextEnd(5000), again, 2000);
    ASSERT_EQ(dones.size(), 2u);
    EXPECT_EQ(dones[0].code, SequencerDevice::kNotifyAborted);
}

// The game window's, the battle window's and the level editor's devices: no
// tune plays on while the application and its queues end.
TEST_F(AudioThreadTest, EveryTuneEndsBeforeTheApplicationDoes) {
    SequencerDevice battle, editor;
    std::vector<Done> battleDones, editorDones;
    Prepare(battle, battleDones);
    Prepare(editor, editorDones);
    Start(device, "\\sfx\\empty.mid");
    device.Command("Pause");
    Start(battle, "\\sfx\\empty.mid");
    QTimer::singleShot(50, app.get(), [] { QCoreApplication::quit(); });
    app->exec();
    EXPECT_TRUE(device.CurrentMode() == Mode::NotOpen) << "the paused map tune";
    EXPECT_TRUE(battle.CurrentMode() == Mode::NotOpen) << "the battle tune";

    // An application that never ran its event loop ends its tunes when it is
    // destroyed.
    app.reset();
    app = std::make_unique<QCoreApplication>(argc, argv);
    Start(editor, "\\sfx\\empty.mid");
    app.reset();
    EXPECT_TRUE(editor.CurrentMode() == Mode::NotOpen) << "the editor's tune";
    app = std::make_unique<QCoreApplication>(argc, argv);
    RunEvents(1500);
    EXPECT_TRUE(dones.empty());
    EXPECT_TRUE(battleDones.empty());
    EXPECT_TRUE(editorDones.empty());
}

}  // namespace
}  // namespace mv::platform
