/*
 * Answers a sequencer notification: only a successful one while playing asks for a restart, and it
 * clears `playing_` until Played is called again.
 */
#include "editor/objects/midi_loop.h"

#include "platform/media/sequencer_device.h"

namespace mv {

bool MidiLoop::RestartAfter(int notifyCode) {
    if (!playing_ || notifyCode != platform::SequencerDevice::kNotifySuccessful) return false;
    playing_ = false;
    return true;
}

}  // namespace mv
