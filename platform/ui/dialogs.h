#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/graphics/color.h"

namespace mv::platform {

// The blocking dialogs of the desktop: message boxes, input boxes, the open
// and save file dialogs and the colour dialog. Windows and rules call them
// through CurrentDialogs(); the programs install QtDialogs, tests install
// ScriptedDialogs. All texts are Windows-1252 bytes.
//
// Each of them runs an event loop of its own until it is answered, whichever
// window shows it, so the timers and queued work of every other window would
// go on under it. The modal-loop watch is told when such a loop begins and
// when it has ended (the game holds meanwhile); every dialog of every
// implementation tells it, from the one place below.

// YesNoDefaultNo asks a question whose Yes loses work (leaving a game,
// exiting, replacing a file): No is the button that Return presses, so a key
// pressed once too often keeps the work.
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, YesNoDefaultNo };
enum class MessageIcon { None, Critical, Question, Exclamation, Information };
// The button the user pressed. Closing a box by its title bar answers Cancel
// (or No for a Yes/No box, which has no Cancel), as the desktop does.
enum class DialogAnswer { Ok, Cancel, Yes, No };

// The answer of an input box: the text typed, empty when cancelled.
struct InputAnswer {
    std::string text;
    bool cancelled = false;
};

// The answer of an input box as typed, in UTF-8, before it is spelled in
// Windows-1252.
struct TypedInput {
    std::string utf8;
    bool cancelled = false;
};

struct FileDialogRequest {
    std::string title;
    // The suggested file name and the start folder are full-path text, the
    // file system's own bytes; "\" counts as a folder separator.
    std::string fileName;
    std::string startFolder;
    // Pairs of description and patterns: "Bitmap (*.bmp)|*.bmp|All|*.*";
    // several patterns in one entry are separated by ";".
    std::string filter;
    bool overwritePrompt = false;  // save dialog: ask before replacing a file
    // Save dialog: a name chosen without an extension gets the first one the
    // filter names ("x" becomes "x.mvs" under "Morvane Save (*.mvs)|*.mvs").
    // Open dialogs always find such a name's file (see ShowOpenDialog).
    bool addFilterExtension = true;
};


// The notice for a chosen file whose name a record could not keep.
inline constexpr const char* kUnspellableNameText =
    "Morvane cannot use this file name: it holds letters that Morvane's files cannot keep. Please choose a name "
    "written in Western European letters.";

struct FileDialogAnswer {
    // The chosen full path, in the file system's own bytes (see
    // FullPathFromText); empty when cancelled, failed or refused.
    std::string path;
    bool failed = false;  // the dialog could not be shown
    std::string error;    // the reason, when failed
};

// Told of every dialog's own event loop: ModalLoopBegins before the dialog
// is shown, ModalLoopEnds once it has been answered. A dialog shown while
// another is open begins a loop inside the other's.
class ModalLoopWatch {
public:
    virtual ~ModalLoopWatch() = default;
    virtual void ModalLoopBegins() = 0;
    virtual void ModalLoopEnds() = 0;
};

// Installs the watch (not owned); nullptr removes it. One watch at a time.
void SetModalLoopWatch(ModalLoopWatch* watch);
ModalLoopWatch* CurrentModalLoopWatch();

class Dialogs {
public:
    virtual ~Dialogs() = default;

    DialogAnswer ShowMessageBox(std::string_view text, std::string_view title, MessageButtons buttons,
                                MessageIcon icon);
    // Shows an input box. A typed answer holding a letter the code page
    // cannot spell is refused with a notice naming the box (by its title)
    // and the letter, and answered as cancelled: no stand-in is ever taken.
    InputAnswer ShowInputBox(std::string_view prompt, std::string_view title, std::string_view defaultText);
    // Both file dialogs keep one rule for every caller: the part of the
    // chosen path that a record may keep (below the program folder, or the
    // file name of a file outside it) must be spelled in Windows-1252. A
    // name the code page cannot spell is refused with kUnspellableNameText
    // and answered as cancelled, before anything is read or written; it is
    // never taken under another name. The program folder's own name and the
    // folders around it may be in any alphabet.
    //
    // Shows the open dialog. A name typed without an extension that names no
    // file finds the file with the filter's extension, the one a save under
    // that name made (FileToOpen; the real dialog asks it before it refuses
    // a name as not found).
    FileDialogAnswer ShowOpenDialog(const FileDialogRequest& request);
    // Shows the save dialog; the chosen path gets the filter's extension as
    // the request asks (see FileDialogRequest::addFilterExtension).
    FileDialogAnswer ShowSaveDialog(const FileDialogRequest& request);
    // The chosen colour, or nothing when cancelled. Starts on `initial`.
    std::optional<Color> ShowColorDialog(Color initial);

private:
    // The answer, or the refusal of a name a record could not keep.
    FileDialogAnswer KeepableOnly(FileDialogAnswer answer);

protected:
    // The dialogs themselves, each inside its modal loop (the file dialogs'
    // path exactly as chosen).
    virtual DialogAnswer RunMessageBox(std::string_view text, std::string_view title, MessageButtons buttons,
                                       MessageIcon icon) = 0;
    virtual std::optional<Color> RunColorDialog(Color initial) = 0;
    virtual FileDialogAnswer RunOpenDialog(const FileDialogRequest& request) = 0;
    virtual FileDialogAnswer RunSaveDialog(const FileDialogRequest& request) = 0;
    virtual TypedInput RunInputBox(std::string_view prompt, std::string_view title, std::string_view defaultText) = 0;
};

// The dialogs every window and rule uses. Until SetDialogs installs one, any
// dialog shown is reported as a fault (see ScriptedDialogs' failure hook),
// so a program or test that forgot to install its dialogs fails loudly.
Dialogs& CurrentDialogs();
// Installs `dialogs` (not owned); nullptr puts back the failing default.
void SetDialogs(Dialogs* dialogs);

}  // namespace mv::platform
