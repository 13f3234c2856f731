/*
 * Holds save notices on one process-wide board behind a mutex until the program takes them. Each
 * notice is kept only the first time its kind is told for its folder, and that stays so until
 * ForgetSaveNotices clears it. A keeper's wake callback is run after each notice is kept.
 * TellWithSaveOutcome filters a save's own notices by its result, and SaveNoticeText turns a
 * notice into the text shown to the author.
 */
#include "formats/save_notices.h"

#include <mutex>
#include <set>
#include <utility>

#include "formats/file_steps.h"

namespace mv {

namespace {

// told outlives what TakeSaveNotices hands out, so taking the notices does not let a repeat
// through.
struct NoticeBoard {
    std::mutex mutex;
    std::vector<SaveNotice> kept;
    std::set<std::pair<SaveNotice::Kind, std::string>> told;
    SaveNoticeWake wake;
};

NoticeBoard& Board() {
    static NoticeBoard board;
    return board;
}

}  // namespace

void TellSaveNotice(SaveNotice notice) {
    NoticeBoard& board = Board();
    SaveNoticeWake wake;
    {
        const std::lock_guard lock(board.mutex);
        // Normalizing makes "saves/./a" and "saves/a" count as one folder.
        const std::string folder = notice.folder.lexically_normal().native();
        // A repeat returns before it is kept and before any wake.
        if (!board.told.emplace(notice.kind, folder).second) return;
        board.kept.push_back(std::move(notice));
        wake = board.wake;
    }
    // The wake is copied under the lock and called after it is released, so a wake that calls
    // TakeSaveNotices does not lock the non-recursive mutex a second time.
    if (wake) wake();
}

void TellWithSaveOutcome(std::vector<SaveNotice> notices, bool done) {
    // Example: {NotConfirmed, KeptAside} with done false tells only KeptAside.
    for (SaveNotice& notice : notices)
        if (done || notice.kind != SaveNotice::Kind::NotConfirmed) TellSaveNotice(std::move(notice));
}

SaveNotice NotConfirmedNotice(const std::filesystem::path& file, int err) {
    return {SaveNotice::Kind::NotConfirmed, FolderOf(file), file, SystemErrorText(err)};
}

std::vector<SaveNotice> TakeSaveNotices() {
    NoticeBoard& board = Board();
    const std::lock_guard lock(board.mutex);
    // Leaves kept empty; told is untouched.
    return std::exchange(board.kept, {});
}

SaveNoticeWake WhenSaveNoticeKept(SaveNoticeWake wake) {
    NoticeBoard& board = Board();
    const std::lock_guard lock(board.mutex);
    // The caller gets the previous wake back to restore it later; an empty function stops waking,
    // because TellSaveNotice checks it first.
    return std::exchange(board.wake, std::move(wake));
}

void ForgetSaveNotices() {
    NoticeBoard& board = Board();
    const std::lock_guard lock(board.mutex);
    board.kept.clear();
    // Clearing told lets every kind be told again for every folder.
    board.told.clear();
}

namespace {

// "A holds what it held before that save; B was changed since", each file
// named as `name` gives it.
std::string WhatTheFilesHold(const std::vector<FileHeld>& files,
                             const std::function<std::string(const std::filesystem::path&)>& name) {
    std::string text;
    for (const FileHeld& held : files) {
        // Files are joined by "; ", e.g. "a holds what that save wrote; b is not there".
        if (!text.empty()) text += "; ";
        text += name(held.file);
        switch (held.what) {
            case FileHeld::What::Before: text += " holds what it held before that save"; break;
            case FileHeld::What::Saved: text += " holds what that save wrote"; break;
            case FileHeld::What::ChangedSince: text += " was changed since and keeps what it holds"; break;
            case FileHeld::What::Nothing: text += " is not there"; break;
        }
    }
    return text;
}

}  // namespace

std::string SaveNoticeText(const SaveNotice& notice,
                           const std::function<std::string(const std::filesystem::path&)>& name) {
    switch (notice.kind) {
        case SaveNotice::Kind::NotFinished:
            // With no files listed, the "Now" sentence is left out.
            return "The folder " + name(notice.folder) + " holds a save that cannot be finished: " + notice.detail +
                   (notice.files.empty() ? "" : ".\r\nNow " + WhatTheFilesHold(notice.files, name)) +
                   ".\r\nIts files are left as they are.";
        case SaveNotice::Kind::ChangedSince:
            return "A save of " + name(notice.file) + " was cut short, and the file has been " +
                   (notice.removed ? "removed since.\r\nIt stays removed" : "changed since.\r\nIt keeps what it holds now") +
                   (notice.files.empty() ? "" : "; " + WhatTheFilesHold(notice.files, name)) + ".";
        case SaveNotice::Kind::KeptAside:
            return "The folder " + name(notice.folder) + " holds " + name(notice.file) +
                   ", the old bytes of a file that a save which was cut short replaced. No other file holds them, "
                   "and no record of that save in this folder names it.\r\nIt is left as it is: a record of that "
                   "save in another of its folders puts it back at the next read of its files; without one, give "
                   "it a name of your own to keep those bytes, or remove it.";
        case SaveNotice::Kind::CopyDamaged:
            return "The folder " + name(notice.folder) + " held " + name(notice.file) +
                   ", a copy of the record of a save that was cut short, and it was damaged: it " + notice.detail +
                   ".\r\nThat save was settled by its first copy, which is whole, and the damaged copy was removed.";
        // NotConfirmed leaves the switch and takes the text after it.
        case SaveNotice::Kind::NotConfirmed: break;
    }
    return name(notice.file) + " was saved, but the disk did not confirm it (" + notice.detail +
           ").\r\nShould the computer stop before the disk has written it, the file may hold what it held before.";
}

}  // namespace mv
