/*
 * Answers dialogs from a queue the test fills. The Answer and Cancel methods append entries
 * through Queue and return the object for chaining. Each Run override records what it was asked to
 * show, runs the WhileShown work, then takes the front answer through Take. Take reports a fault
 * when the queue is empty or its front is of another kind. The caller then returns a dismissing
 * button, a cancelled input, an empty file answer or no colour. The failure hook is one static
 * shared by all instances.
 */
#include "platform/ui/scripted_dialogs.h"

#include <cstdio>
#include <cstdlib>

#include "platform/system/text_encoding.h"

namespace mv::platform {
namespace {

ScriptedDialogs::FailureHook& Hook() {
    // A function-local static, empty until SetFailureHook fills it; ReportFault aborts while it
    // stays empty.
    static ScriptedDialogs::FailureHook hook;
    return hook;
}

// The answers a box's buttons allow; YesNoDefaultNo allows the same two as YesNo.
bool Offers(MessageButtons buttons, DialogAnswer answer) {
    switch (buttons) {
        case MessageButtons::Ok: return answer == DialogAnswer::Ok;
        case MessageButtons::OkCancel: return answer == DialogAnswer::Ok || answer == DialogAnswer::Cancel;
        case MessageButtons::YesNo:
        case MessageButtons::YesNoDefaultNo: return answer == DialogAnswer::Yes || answer == DialogAnswer::No;
        case MessageButtons::YesNoCancel:
            return answer == DialogAnswer::Yes || answer == DialogAnswer::No || answer == DialogAnswer::Cancel;
    }
    // Reached only for a value outside the enumeration, which offers nothing.
    return false;
}

// What a box answers when the script could not: its cancelling button.
DialogAnswer Dismissed(MessageButtons buttons) {
    switch (buttons) {
        case MessageButtons::Ok: return DialogAnswer::Ok;
        case MessageButtons::YesNo:
        case MessageButtons::YesNoDefaultNo: return DialogAnswer::No;
        case MessageButtons::OkCancel:
        case MessageButtons::YesNoCancel: break;
    }
    // OkCancel and YesNoCancel fall through to Cancel, as would any unlisted value.
    return DialogAnswer::Cancel;
}

std::string Describe(const ShownDialog& d) {
    // A message box titled "Save" with text "Done" reads: message box titled "Save" saying "Done";
    // empty text is left out.
    std::string what = std::string(DialogKindName(d.kind)) + " titled \"" + d.title + "\"";
    if (!d.text.empty()) what += " saying \"" + d.text + "\"";
    return what;
}

}  // namespace

const char* DialogKindName(DialogKind kind) {
    switch (kind) {
        case DialogKind::MessageBox: return "message box";
        case DialogKind::InputBox: return "input box";
        case DialogKind::OpenFile: return "open dialog";
        case DialogKind::SaveFile: return "save dialog";
        case DialogKind::Color: return "colour dialog";
    }
    return "dialog";
}

ScriptedDialogs::ScriptedDialogs() = default;

ScriptedDialogs::~ScriptedDialogs() {
    // With two unused answers and a message box at the front, this reports "2 scripted dialog
    // answer(s) never used; the next expected a message box".
    if (!answers_.empty())
        ReportFault(std::to_string(answers_.size()) + " scripted dialog answer(s) never used; the next "
                    "expected a " + DialogKindName(answers_.front().kind));
}

void ScriptedDialogs::SetFailureHook(FailureHook hook) { Hook() = std::move(hook); }

void ScriptedDialogs::ReportFault(const std::string& what) {
    // With a hook set, the fault goes there and the run continues, so every caller of Take must
    // cope with its empty result.
    if (Hook()) {
        Hook()(what);
        return;
    }
    std::fprintf(stderr, "Unexpected dialog: %s\n", what.c_str());
    std::abort();
}

ScriptedDialogs::Answer& ScriptedDialogs::Queue(DialogKind kind) {
    // The new entry keeps default values for every field but kind; callers fill the returned entry
    // at once.
    answers_.emplace_back();
    answers_.back().kind = kind;
    return answers_.back();
}

ScriptedDialogs& ScriptedDialogs::AnswerMessage(DialogAnswer answer) {
    Queue(DialogKind::MessageBox).button = answer;
    return *this;
}

// Stored as UTF-8, the same form AnswerInputTyped takes.
ScriptedDialogs& ScriptedDialogs::AnswerInput(std::string text) { return AnswerInputTyped(Win1252ToUtf8(text)); }

ScriptedDialogs& ScriptedDialogs::AnswerInputTyped(std::string utf8) {
    Queue(DialogKind::InputBox).input.utf8 = std::move(utf8);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::CancelInput() {
    Queue(DialogKind::InputBox).input.cancelled = true;
    return *this;
}

ScriptedDialogs& ScriptedDialogs::AnswerOpen(std::string path) {
    Queue(DialogKind::OpenFile).file.path = std::move(path);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::AnswerSave(std::string path) {
    Queue(DialogKind::SaveFile).file.path = std::move(path);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::CancelFile(DialogKind kind) {
    // Only the kind is set, so the file answer keeps its default: an empty path.
    Queue(kind);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::FailFile(DialogKind kind, std::string error) {
    FileDialogAnswer& file = Queue(kind).file;
    file.failed = true;
    file.error = std::move(error);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::AnswerColor(std::optional<Color> color) {
    Queue(DialogKind::Color).color = color;
    return *this;
}

std::optional<ScriptedDialogs::Answer> ScriptedDialogs::Take(const ShownDialog& shown) {
    // Recorded before any check, so a dialog that faults still shows in shown(); the WhileShown
    // work runs even when no answer waits.
    shown_.push_back(shown);
    if (whileShown_) whileShown_();
    if (answers_.empty()) {
        ReportFault("no answer queued for the " + Describe(shown));
        return std::nullopt;
    }
    if (answers_.front().kind != shown.kind) {
        ReportFault(std::string("expected a ") + DialogKindName(answers_.front().kind) + " but got the " +
                    Describe(shown));
        return std::nullopt;
    }
    // Moved out before the pop destroys the front entry.
    Answer answer = std::move(answers_.front());
    answers_.pop_front();
    return answer;
}

DialogAnswer ScriptedDialogs::RunMessageBox(std::string_view text, std::string_view title, MessageButtons buttons,
                                            MessageIcon icon) {
    // kind is left at its MessageBox default.
    ShownDialog shown;
    shown.title = title;
    shown.text = text;
    shown.buttons = buttons;
    shown.icon = icon;
    const std::optional<Answer> answer = Take(shown);
    // Under a hook, a fault makes the box return its cancelling button: No for YesNo, Cancel for
    // YesNoCancel.
    if (!answer) return Dismissed(buttons);
    // AnswerMessage(Cancel) queued for a YesNo box is a fault, and the box returns No.
    if (!Offers(buttons, answer->button)) {
        ReportFault("the scripted answer is not a button of the " + Describe(shown));
        return Dismissed(buttons);
    }
    return answer->button;
}

TypedInput ScriptedDialogs::RunInputBox(std::string_view prompt, std::string_view title, std::string_view defaultText) {
    ShownDialog shown;
    shown.kind = DialogKind::InputBox;
    shown.title = title;
    shown.text = prompt;
    shown.defaultText = defaultText;
    const std::optional<Answer> answer = Take(shown);
    if (!answer) return {{}, true};
    return answer->input;
}

FileDialogAnswer ScriptedDialogs::ShowFile(DialogKind kind, const FileDialogRequest& request) {
    ShownDialog shown;
    shown.kind = kind;
    shown.title = request.title;
    shown.file = request;
    const std::optional<Answer> answer = Take(shown);
    // A fault reads the same as CancelFile: an empty file answer.
    if (!answer) return {};
    return answer->file;
}

FileDialogAnswer ScriptedDialogs::RunOpenDialog(const FileDialogRequest& request) {
    return ShowFile(DialogKind::OpenFile, request);
}

FileDialogAnswer ScriptedDialogs::RunSaveDialog(const FileDialogRequest& request) {
    return ShowFile(DialogKind::SaveFile, request);
}

std::optional<Color> ScriptedDialogs::RunColorDialog(Color initial) {
    ShownDialog shown;
    shown.kind = DialogKind::Color;
    shown.initialColor = initial;
    const std::optional<Answer> answer = Take(shown);
    // On a fault there is no colour, as AnswerColor(std::nullopt) would give.
    if (!answer) return std::nullopt;
    return answer->color;
}

}  // namespace mv::platform
