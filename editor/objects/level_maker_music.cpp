// Level music and the MIDI player on the editor's own sequencer mvmid2.
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "editor/map/level_maker.h"
#include "editor/objects/entry_text.h"
#include "editor/objects/object_tools.h"
#include "editor/objects/tool_window_text.h"
#include "platform/system/stored_path.h"

namespace mv {

namespace {

constexpr const char* kDefaultTune = "\\sfx\\default.mid";

// The MIDI file chosen in the dialog as full path text; empty when cancelled
// or failed (a failure is reported with `failure`).
std::string ChooseMidi(LevelMaker& editor, const char* title, const char* failure) {
    CommonDialog& d = editor.save;
    d.DialogTitle = title;
    d.FileName.clear();
    d.OverwritePrompt = true;
    d.InitDir = platform::ProgramFolderText() + "\\sfx";
    d.Filter = "Midi Files (*.mid)|*.mid";
    d.DefaultExt.clear();
    std::string error;
    d.ShowOpen(&error);
    if (!error.empty()) SayFailure(failure, error);
    return d.FileName;
}

}  // namespace

// The frame opens and closes from this one menu item, and setting is true only while the frame is
// shown. A level with no music gets kDefaultTune on opening, and that counts as a change to the
// level.
void LevelMaker::mnuEditMusic_Click() {
    ObjectTools& t = tools;
    if (!t.musicframe->isVisible()) {
        if (state.level.LevelMusic.empty()) {
            state.level.LevelMusic = kDefaultTune;
            LChanged = true;
        }
        SetCaption(t.lblcurmusic, state.level.LevelMusic);
        t.musicframe->show();
        t.musicframe->raise();
        setting = true;
        return;
    }
    t.musicframe->hide();
    setting = false;
}

// Only a file that platform::ToStoredPath can express is kept, and UnfitBox may still refuse it as
// MapTune. LChanged is set only when the stored form differs, so choosing the current tune again
// leaves the level unchanged.
void LevelMaker::cmdchangemusic_Click() {
    const std::string chosen = ChooseMidi(*this, "Set Level Music", "There was an error while setting Level Music!");
    if (chosen.empty()) return;
    if (const auto stored = platform::ToStoredPath(platform::FullPathFromText(chosen))) {
        if (const ObjectNotice refused = UnfitBox(RecordField::MapTune, "Level Music", *stored); refused.refused()) {
            Say(refused);
            return;
        }
        if (*stored != state.level.LevelMusic) LChanged = true;
        state.level.LevelMusic = *stored;
    } else {
        Say(ObjectNotice::Of("Please don't use music files other than ones stored in the 'sfx' folder!"));
    }
    // Reached after a keep and after the sfx-folder notice, so the label always shows the music
    // the level now holds.
    SetCaption(tools.lblcurmusic, state.level.LevelMusic);
}

void LevelMaker::cmdclosemusic_Click() {
    tools.musicframe->hide();
    setting = false;
}

// Closing is always allowed, but opening waits until RefusedForOpenTool lets it.
void LevelMaker::mnuToolsMidi_Click() {
    if (tools.midiplayerframe->isVisible()) {
        setting = false;
        tools.midiplayerframe->hide();
    } else if (!RefusedForOpenTool()) {
        setting = true;
        tools.midiplayerframe->show();
        tools.midiplayerframe->raise();
    }
}

void LevelMaker::cmdbrowsemidis_Click() {
    const std::string chosen =
        ChooseMidi(*this, "Listen to Music", "There was an error while trying to listen to a midi!");
    if (chosen.empty()) return;
    const auto stored = platform::ToStoredPath(platform::FullPathFromText(chosen));
    if (!stored) {
        Say(ObjectNotice::Of("You may only listen to files that are in the 'Morvane' directory!"));
        return;
    }
    // Play uses the full path in MidiPlayerFile, while the box only shows the stored form of it.
    tools.MidiPlayerFile = chosen;
    SetBox(tools.txtmidipath, *stored);
}

void LevelMaker::cmdplay_Click() {
    ObjectTools& t = tools;
    const std::string path = TextToCheck(t.txtmidipath);
    // Typing in the box alone is not enough: MidiPlayerFile must also be set by Browse, and the
    // text "None" counts as no path.
    if (path.empty() || path == "None" || t.MidiPlayerFile.empty()) {
        Say(ObjectNotice::Of("Enter a path for the midi!"));
        return;
    }
    // The loop is cleared first and marked played again only after Open and Play both succeed, so
    // a failed start never loops.
    t.midiLoop.Stopped();
    mvmid2.Command("Close");
    mvmid2.SetFileName(t.MidiPlayerFile);
    SetCaption(t.lblcurplaying, path);
    // Play runs only if Open succeeded, and done keeps the error of whichever step failed first.
    platform::Outcome done = mvmid2.Command("Open");
    if (done) done = mvmid2.Command("Play");
    if (!done) {
        SetCaption(t.lblcurplaying, "None");
        SayFailure("There was an error using Morvane midi player!", done.error);
        return;
    }
    t.midiLoop.Played(t.MidiPlayerFile);
}

// The "None" caption is set before Stop, so mvmid2_Done returns at once for this stop and never
// restarts the tune.
void LevelMaker::cmdstop_Click() {
    tools.midiLoop.Stopped();
    mvmid2.SetFileName("");
    SetCaption(tools.lblcurplaying, "None");
    mvmid2.Command("Stop");
}

void LevelMaker::cmdclosemidi_Click() {
    tools.midiplayerframe->hide();
    setting = false;
}

// This restarts a tune when it ends. It reopens the file midiLoop last played, not MidiPlayerFile,
// which a later Browse may have changed.
void LevelMaker::mvmid2_Done(int NotifyCode) {
    if (Entry(tools.lblcurplaying->text()) == "None" || !tools.midiLoop.RestartAfter(NotifyCode)) return;
    const std::string tune = tools.midiLoop.file();
    mvmid2.Command("Close");
    mvmid2.SetFileName(tune);
    platform::Outcome done = mvmid2.Command("Open");
    if (done) done = mvmid2.Command("Play");
    if (done) {
        tools.midiLoop.Played(tune);
    } else {
        // A tune that can no longer be opened ends the loop.
        SetCaption(tools.lblcurplaying, "None");
    }
}

}  // namespace mv
