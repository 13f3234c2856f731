#include "platform/media/sequencer_device.h"

#include <QCoreApplication>
#include <QString>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/media/audio_output.h"
#include "platform/media/midi_length.h"
#include "platform/system/clock.h"
#include "platform/system/stored_path.h"
#include "platform/system/text_encoding.h"
#include "platform/system/timer.h"

namespace fs = std::filesystem;

namespace mv::platform {
namespace {

// A tune reported to end sooner than this after it started is reported at
// this time instead, so a caller that replays every tune that ends (the
// game's music loop) cannot spin on an empty or broken file.
constexpr std::int64_t kShortestTuneMs = 1000;
// Longer tunes are treated as this long (a day).
constexpr std::int64_t kLongestTuneMs = 24LL * 60 * 60 * 1000;
// Tune files larger than this are not read.
constexpr std::uintmax_t kLargestTuneFile = 16u * 1024 * 1024;

bool SameText(std::string_view a, std::string_view b) {
    return FromWin1252(a).compare(FromWin1252(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

struct SequencerDevice::State : std::enable_shared_from_this<SequencerDevice::State> {
    std::string fileName;
    bool notify = false;
    bool wait = false;
    bool shareable = false;
    std::string deviceType;
    std::function<void(int)> done;

    Mode mode = Mode::NotOpen;
    std::string tune;  // the open tune file's bytes, when sound is on
    std::int64_t length = 0;
    // The open tune is timed in SMPTE frames, which the synthesizer cannot
    // play: "Play" refuses it, with sound or without.
    bool timedInFrames = false;
    // How long the tune has run up to its last start (its length and more
    // when its end was late), and Now() at that start.
    std::int64_t ranBefore = 0;
    std::int64_t startedAt = 0;
    std::uint64_t generation = 0;
    // The audio layer said the tune is over, and its end is not reported yet
    // (a pause came first, or a short tune's end is held back).
    bool endHeard = false;
    // The end of a silent tune, or the delayed end of a short one; made when
    // needed, so it runs on the clock in use at that time.
    std::unique_ptr<Timer> endTimer;

    std::int64_t Ran() const { return ranBefore + (mode == Mode::Playing ? Now() - startedAt : 0); }
    std::int64_t Played() const { return std::min(length, Ran()); }
    // When the end is reported: after the tune's length, and never sooner
    // than a second after it started.
    std::int64_t EndsAfter() const { return std::max(length, kShortestTuneMs); }

    void Notify(int code) {
        if (!notify) return;
        std::weak_ptr<State> weak = weak_from_this();
        PostToMainThread([weak, code] {
            auto self = weak.lock();
            if (!self || !self->done) return;
            auto handler = self->done;
            handler(code);
        });
    }

    Outcome Open();
    Outcome Play();
    void Pause();
    void Halt(bool report);
    void Close(bool report);
    void ReachedEnd();
    void Finish();
    void ScheduleEnd(std::int64_t inMs);
    void CancelEnd() {
        if (endTimer) endTimer->SetEnabled(false);
    }
};

namespace {

// The single music stream: the device that played last owns it.
struct MusicStream {
    SequencerDevice::State* owner = nullptr;
};

MusicStream& Stream() {
    static MusicStream stream;
    return stream;
}

// A playing device loses the stream to another: its tune is cut short.
// A paused one stays paused and starts its tune again on "Play".
void TakeStream(SequencerDevice::State* taker) {
    auto* previous = Stream().owner;
    Stream().owner = taker;
    if (!previous || previous == taker) return;
    if (previous->mode == SequencerDevice::Mode::Playing) {
        previous->ranBefore = previous->Ran();
        previous->CancelEnd();
        previous->mode = SequencerDevice::Mode::Stopped;
        previous->Notify(SequencerDevice::kNotifyAborted);
    }
}

// The synthesizer when tunes are heard; null when they are only pretended.
TuneSynth* Synth() { return audio::Available() ? audio::Tunes() : nullptr; }

void ReleaseStream(SequencerDevice::State* holder) {
    if (Stream().owner != holder) return;
    Stream().owner = nullptr;
    if (auto* synth = Synth()) synth->Halt();
}

// The tune's end, from the audio thread: a paused tune keeps it for its
// "Play"; the end of a tune that no longer plays is no news.
void OnMusicFinished(std::uint64_t generation) {
    auto* owner = Stream().owner;
    if (!owner || owner->generation != generation) return;
    if (owner->mode == SequencerDevice::Mode::Playing) {
        owner->ReachedEnd();
    } else if (owner->mode == SequencerDevice::Mode::Paused) {
        owner->endHeard = true;
    }
}

// Every device there is (main thread only), so that their tunes end before
// the application does. Never destroyed: a device may outlive the statics.
std::vector<SequencerDevice::State*>& EveryDevice() {
    static auto* devices = new std::vector<SequencerDevice::State*>;
    return *devices;
}

// Nothing is left to hear a tune's end once the application quits, and the
// audio thread must post no more news into its queues: every tune ends.
void EndEveryTune() {
    for (auto* device : EveryDevice()) device->Close(false);
}

void EndEveryTuneWithTheApplication() {
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, EndEveryTune);
    // An application that never ran its event loop ends without "about to
    // quit": its destruction ends the tunes.
    qAddPostRoutine(EndEveryTune);
}
Q_COREAPP_STARTUP_FUNCTION(EndEveryTuneWithTheApplication)

}  // namespace

Outcome SequencerDevice::State::Open() {
    if (!deviceType.empty() && !SameText(deviceType, "Sequencer")) {
        return Outcome::Failure("The device type \"" + deviceType + "\" cannot play MIDI tunes.");
    }
    Close(true);
    if (fileName.empty()) return Outcome::Failure("No file name was given for the tune.");
    const auto path = ResolveProgramPathText(fileName);
    std::error_code ec;
    if (!path || !fs::is_regular_file(*path, ec)) {
        return Outcome::Failure("The tune file " + fileName + " was not found.");
    }
    const auto size = fs::file_size(*path, ec);
    if (ec || size > kLargestTuneFile) return Outcome::Failure("The tune file " + fileName + " cannot be read.");
    std::ifstream in(*path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) return Outcome::Failure("The tune file " + fileName + " cannot be read.");
    const auto tuneLength = MidiLengthMs(bytes);
    if (!tuneLength) return Outcome::Failure("The file " + fileName + " is not a MIDI tune.");
    const bool inFrames = MidiTimedInFrames(bytes);
    if (audio::Available()) {
        if (!audio::Tunes()) {
            return Outcome::Failure("The tune " + fileName +
                                    " cannot be played: no General MIDI sound font could be loaded.");
        }
        tune = std::move(bytes);
    }
    length = std::clamp<std::int64_t>(*tuneLength, 0, kLongestTuneMs);
    timedInFrames = inFrames;
    ranBefore = 0;
    mode = Mode::Stopped;
    return Outcome::Success();
}

Outcome SequencerDevice::State::Play() {
    if (mode == Mode::NotOpen) return Outcome::Failure("The MIDI device is not open.");
    if (mode == Mode::Playing) return Outcome::Success();
    if (timedInFrames) {
        return Outcome::Failure("The tune " + fileName +
                                " cannot be played: it is timed in SMPTE frames, which the synthesizer cannot follow.");
    }
    const bool resume = mode == Mode::Paused && Stream().owner == this;
    TakeStream(this);
    auto* synth = Synth();
    if (synth && resume) {
        synth->Resume();
    } else if (synth) {
        generation = audio::NextMusicGeneration();
        if (!synth->Start(tune, length, generation)) {
            Stream().owner = nullptr;
            return Outcome::Failure("The tune " + fileName + " cannot be played.");
        }
        // The stream does not seek: a stopped or displaced tune starts over.
        ranBefore = 0;
        endHeard = false;
    } else if (ranBefore >= EndsAfter() && mode != Mode::Paused) {
        ranBefore = 0;  // a finished tune starts over
    }
    mode = Mode::Playing;
    startedAt = Now();
    if (!synth) {
        // A pause that came at the end (a timer due at the same moment, or
        // the end's own timer late) kept the end for this "Play".
        if (ranBefore >= EndsAfter()) {
            ReachedEnd();
        } else {
            ScheduleEnd(EndsAfter() - ranBefore);
        }
    } else if (endHeard) {
        ReachedEnd();  // the end that came while the tune was paused
    }
    return Outcome::Success();
}

void SequencerDevice::State::Pause() {
    if (mode != Mode::Playing) return;
    ranBefore = Ran();
    CancelEnd();  // a held-back end stays heard, and is set again on "Play"
    if (auto* synth = Synth(); synth && Stream().owner == this) synth->Pause();
    mode = Mode::Paused;
}

// Stops a playing or paused tune, keeping its position; the last notes of
// a tune that played to its end fall silent too.
void SequencerDevice::State::Halt(bool report) {
    ReleaseStream(this);
    if (mode != Mode::Playing && mode != Mode::Paused) return;
    ranBefore = Ran();
    CancelEnd();
    endHeard = false;
    mode = Mode::Stopped;
    if (report) Notify(kNotifyAborted);
}

void SequencerDevice::State::Close(bool report) {
    Halt(report);
    tune.clear();
    tune.shrink_to_fit();
    mode = Mode::NotOpen;
    length = 0;
    timedInFrames = false;
    ranBefore = 0;
}

// The audio layer says the tune is over.
void SequencerDevice::State::ReachedEnd() {
    endHeard = true;
    if (Ran() < kShortestTuneMs) {
        ScheduleEnd(kShortestTuneMs - Ran());
    } else {
        Finish();
    }
}

void SequencerDevice::State::Finish() {
    CancelEnd();
    ranBefore = std::max(Ran(), EndsAfter());
    endHeard = false;
    // The stream stays this device's: what rings after the tune's last
    // event sounds on until the tune is started again, stopped or closed.
    mode = Mode::Stopped;
    Notify(kNotifySuccessful);
}

void SequencerDevice::State::ScheduleEnd(std::int64_t inMs) {
    if (!endTimer) {
        std::weak_ptr<State> weak = weak_from_this();
        endTimer = std::make_unique<Timer>([weak] {
            auto self = weak.lock();
            if (self && self->mode == Mode::Playing) self->Finish();
        });
    }
    endTimer->SetEnabled(false);
    endTimer->SetInterval(static_cast<int>(std::clamp<std::int64_t>(inMs, 1, kLongestTuneMs)));
    endTimer->SetEnabled(true);
}

SequencerDevice::SequencerDevice() : state_(std::make_shared<State>()) {
    EveryDevice().push_back(state_.get());
    if (audio::Available()) audio::SetMusicFinishedHandler(OnMusicFinished);
}

SequencerDevice::~SequencerDevice() {
    // The owner is going away: nobody is left to be told.
    state_->done = nullptr;
    state_->Close(false);
    std::erase(EveryDevice(), state_.get());
}

void SequencerDevice::SetFileName(std::string fileName) { state_->fileName = std::move(fileName); }
const std::string& SequencerDevice::FileName() const { return state_->fileName; }
void SequencerDevice::SetNotify(bool on) { state_->notify = on; }
bool SequencerDevice::Notify() const { return state_->notify; }
void SequencerDevice::SetWait(bool on) { state_->wait = on; }
bool SequencerDevice::Wait() const { return state_->wait; }
void SequencerDevice::SetShareable(bool on) { state_->shareable = on; }
bool SequencerDevice::Shareable() const { return state_->shareable; }
void SequencerDevice::SetDeviceType(std::string type) { state_->deviceType = std::move(type); }
const std::string& SequencerDevice::DeviceType() const { return state_->deviceType; }
void SequencerDevice::SetDoneHandler(std::function<void(int)> handler) { state_->done = std::move(handler); }

Outcome SequencerDevice::Command(std::string_view command) {
    auto& state = *state_;
    if (SameText(command, "Open")) return state.Open();
    if (SameText(command, "Play")) return state.Play();
    if (SameText(command, "Pause") || SameText(command, "Stop")) {
        if (state.mode == Mode::NotOpen) return Outcome::Failure("The MIDI device is not open.");
        if (SameText(command, "Pause")) {
            state.Pause();
        } else {
            state.Halt(true);
        }
        return Outcome::Success();
    }
    if (SameText(command, "Close")) {
        state.Close(true);
        return Outcome::Success();
    }
    return Outcome::Success();  // unknown commands are ignored
}

SequencerDevice::Mode SequencerDevice::CurrentMode() const { return state_->mode; }
std::int64_t SequencerDevice::Position() const { return state_->Played(); }
std::int64_t SequencerDevice::Length() const { return state_->length; }

bool AudioIsSilent() { return !audio::Available(); }

void StartAudio() { audio::Available(); }

}  // namespace mv::platform
