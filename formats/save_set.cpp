#include "formats/save_set.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include <sys/stat.h>

#include "formats/file_steps.h"
#include "formats/save_notices.h"
#include "formats/temporary_files.h"

namespace mv {

namespace {

constexpr const char* kChangedWhileSavedText = "The file was replaced by another program while it was saved";

bool Failure(std::string* error, int err) {
    if (error) *error = SystemErrorText(err);
    return false;
}

// Whether anything has the name (a file, a link, a folder).
bool Stands(const std::filesystem::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Removes what has the name; true when nothing has it now.
bool RemoveIfThere(const std::filesystem::path& path) { return !Stands(path) || RemoveFile(path); }

}  // namespace

// What the disk holds for one file of a save not committed.
struct SaveSet::Found {
    // What its target holds.
    enum class Target {
        Old,      // the old bytes; no file, where there was none before the save
        New,      // the new bytes
        Both,     // the old bytes, which are the new ones too
        Nothing,  // no file, where there was one before the save
        Removed,  // no file, and the old file kept aside is gone too: the author removed it since
        Changed,  // other bytes, or no plain file (a folder, a pipe): someone's, since
    };
    static Target TargetOf(const SaveRecordEntry& e, const FoundFile& target) {
        const bool isNew = target.Is(e.fresh);
        const bool isOld = e.kept.empty() ? target.kind == FoundFile::Kind::None : target.Is(e.old);
        if (isNew) return isOld ? Target::Both : Target::New;
        if (isOld) return Target::Old;
        return target.kind == FoundFile::Kind::None ? Target::Nothing : Target::Changed;
    }

    std::filesystem::path target, fresh, kept;  // `kept` empty: no file stood at the target before the save
    // `kept` is still under its kept name: the save waits for it to be renamed.
    bool keptWaits = false;
    Target holds = Target::Old;
    FileStamp targetStamp;
    // The old file kept aside, read only when the target needs it back.
    enum class Kept { NotRead, Old, Gone, Unreadable };
    Kept keptFound = Kept::NotRead;
    int keptError = 0;
    FileStamp keptStamp;
    bool putBack = false;

    bool HadOld() const { return !kept.empty(); }
    bool HoldsNew() const { return holds == Target::New || holds == Target::Both; }
    // An edit since the save: the file keeps it, the others go back.
    bool Changed() const { return holds == Target::Changed || holds == Target::Removed; }
    // The target must take its old bytes back (or, new to the save, go).
    bool NeedsBack() const { return holds == Target::New || holds == Target::Nothing; }
    bool CanGoBack() const { return !NeedsBack() || !HadOld() || keptFound == Kept::Old; }

    // Where a reader takes this file as the settling leaves it (or would).
    SourceOfFile Source() const {
        if (!NeedsBack()) return {target, target, targetStamp, {}};
        if (!HadOld()) return {target, std::nullopt, {}, SystemErrorText(ENOENT)};
        if (putBack) return {target, target, StampOf(target), {}};
        return {target, kept, keptStamp, {}};
    }
    FileHeld HeldOnceBack() const { return {target, HadOld() ? FileHeld::What::Before : FileHeld::What::Nothing}; }
    FileHeld Held() const {
        switch (holds) {
            case Target::Old: return HeldOnceBack();
            case Target::Both: return {target, FileHeld::What::Before};
            case Target::New: return {target, FileHeld::What::Saved};
            case Target::Nothing:
            case Target::Removed: return {target, FileHeld::What::Nothing};
            case Target::Changed: break;
        }
        return {target, FileHeld::What::ChangedSince};
    }
};

SaveSet::SaveSet(std::string name, std::vector<std::filesystem::path> folders,
                 std::vector<std::optional<SaveRecord>> copies, std::vector<bool> gone)
    : name_(std::move(name)), folders_(std::move(folders)), copies_(std::move(copies)), gone_(std::move(gone)) {}

const std::vector<SaveRecordEntry>& SaveSet::Entries() const {
    static const std::vector<SaveRecordEntry> none;
    for (const std::optional<SaveRecord>& copy : copies_)
        if (copy) return copy->entries;
    return none;
}

bool SaveSet::Write(std::string* error) const {
    std::size_t written = 0;
    // Last first, so the copies left while this goes are always the first ones.
    const auto undo = [&](const std::string& why) {
        while (written > 0) RemoveFile(folders_[--written] / name_);
        if (error) *error = why;
        return false;
    };
    for (std::size_t k = 0; k < copies_.size(); ++k) {
        std::string why;
        if (!WriteSaveRecord(folders_[k], name_, *copies_[k], &why)) return undo(why);
        ++written;
    }
    // The record, the new files and the old ones kept aside are all named
    // durably before any file is put in place.
    for (const std::filesystem::path& folder : folders_)
        if (!SyncFolder(folder)) return undo(SystemErrorText(errno));
    return true;
}

bool SaveSet::PutInPlace(std::string* error, std::vector<SaveNotice>& notices) const {
    for (const SaveRecordEntry& e : Entries()) {
        const std::filesystem::path& folder = FolderHolding(e);
        const std::filesystem::path target = folder / e.target;
        // The target is still what the save kept aside (a second name of
        // the same file), or still nothing.
        const FileStamp now = StampOf(target);
        if (e.kept.empty() ? now.there : !(now.there && now == StampOf(folder / e.kept))) {
            if (error) *error = kChangedWhileSavedText;
            return false;
        }
        if (!RenameFile(folder / e.temporary, target)) return Failure(error, errno);
    }
    // Every new file is in place: the old files kept aside take the names
    // the clearing of leftovers may take once the save is done.
    for (const SaveRecordEntry& e : Entries()) {
        const std::filesystem::path& folder = FolderHolding(e);
        if (!e.kept.empty() && !RenameFile(folder / e.kept, folder / KeptNameOnceInPlace(e.kept)))
            return Failure(error, errno);
    }
    // A folder the disk does not confirm is told once the save is done.
    for (std::size_t k = 0; k < folders_.size(); ++k)
        if (!SyncFolder(folders_[k])) notices.push_back(NotConfirmedIn(k, errno));
    return true;
}

SaveNotice SaveSet::NotConfirmedIn(std::size_t k, int err) const {
    const auto first = std::find_if(Entries().begin(), Entries().end(),
                                    [k](const SaveRecordEntry& e) { return e.folder == k; });
    return NotConfirmedNotice(folders_[k] / (first == Entries().end() ? name_ : first->target), err);
}

bool SaveSet::Commit(std::string* error, std::vector<SaveNotice>& notices) const {
    const std::filesystem::path path = folders_.front() / name_;
    if (!RemoveFile(path)) {
        const int err = errno;
        // What decides is whether the copy stands, not what the step said.
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 || errno != ENOENT) return Failure(error, err);
    }
    if (!SyncFolder(folders_.front())) notices.push_back(NotConfirmedIn(0, errno));
    return true;
}

bool SaveSet::Finish() const { return RemoveOwnFilesAndCopies(false); }

bool SaveSet::RemoveOwnFilesAndCopies(bool lastCopyFirst) const {
    for (const std::filesystem::path& file : OwnFiles())
        if (!RemoveIfThere(file)) return false;
    // Every copy, found or written again since.
    for (std::size_t k = 0; k < folders_.size(); ++k) {
        const std::size_t at = lastCopyFirst ? folders_.size() - 1 - k : k;
        if (ActsIn(at) && !RemoveIfThere(folders_[at] / name_)) return false;
    }
    return true;
}

bool SaveSet::Committed() const {
    if (copies_.front()) return false;
    // Every rename of the save comes before its commit: a new file still
    // beside its target, or an old file still under its kept name, says the
    // commit never happened, whatever became of the first copy (removed by
    // hand, or with its folder).
    return std::none_of(Entries().begin(), Entries().end(), [this](const SaveRecordEntry& e) {
        if (Gone(e.folder)) return false;
        const std::filesystem::path& folder = FolderHolding(e);
        return Stands(folder / e.temporary) || (!e.kept.empty() && Stands(folder / e.kept));
    });
}

SaveSettling SaveSet::Settle(SettleMode mode) const {
    SaveSettling out;
    const auto waits = [&out](std::string why) {
        out.result = SaveSettling::Result::Waits;
        out.why = std::move(why);
        return out;
    };
    if (std::none_of(copies_.begin(), copies_.end(), [](const auto& copy) { return copy.has_value(); })) return out;
    if (Committed()) {
        // The save is done, whatever its files hold now; only what is left
        // of ours goes.
        if (mode == SettleMode::Judge) return waits({});
        if (!RemoveOwnFilesAndCopies(false)) return waits(SystemErrorText(errno));
        return out;
    }

    // Not committed: whatever of it is in place goes back.
    std::vector<Found> found;
    for (const SaveRecordEntry& e : Entries()) {
        const std::filesystem::path& folder = FolderHolding(e);
        Found f;
        f.target = folder / e.target;
        f.fresh = folder / e.temporary;
        if (!e.kept.empty()) f.kept = folder / e.kept;
        if (Gone(e.folder)) {
            // Its folder was removed, and the file with it: the author's
            // removal, nothing of it left to read.
            f.holds = Found::Target::Removed;
            found.push_back(std::move(f));
            continue;
        }
        const FoundFile target = FindFile(f.target);
        if (target.kind == FoundFile::Kind::Unreadable) {
            // None of its files is read while it is not known which of
            // them go back.
            out.result = SaveSettling::Result::Unjudged;
            out.file = f.target;
            out.why = SystemErrorText(target.error);
            const std::string refused = "An earlier save of this file was cut short, and " + e.target +
                                        " cannot be read to settle it (" + out.why + ")";
            for (const std::filesystem::path& other : Targets()) out.sources.push_back({other, std::nullopt, {}, refused});
            return out;
        }
        f.holds = Found::TargetOf(e, target);
        f.targetStamp = target.stamp;
        if (f.NeedsBack() && f.HadOld()) {
            // Under the name it took once every new file was in place, if not under its own.
            f.keptWaits = Stands(f.kept);
            if (!f.keptWaits) f.kept = folder / KeptNameOnceInPlace(e.kept);
            const FoundFile kept = FindFile(f.kept);
            f.keptStamp = kept.stamp;
            if (kept.kind == FoundFile::Kind::Unreadable) {
                f.keptFound = Found::Kept::Unreadable;
                f.keptError = kept.error;
            } else {
                f.keptFound = kept.Is(e.old) ? Found::Kept::Old : Found::Kept::Gone;
            }
            // Every step of ours that takes a target's name away gives it
            // another file at once (a rename): a target gone with the old
            // file kept for it is the author's removal, an edit like any other.
            if (f.holds == Found::Target::Nothing && kept.kind == FoundFile::Kind::None) {
                f.holds = Found::Target::Removed;
                f.keptFound = Found::Kept::NotRead;
            }
        }
        found.push_back(std::move(f));
    }
    if (mode == SettleMode::Judge)
        for (const Found& f : found) {
            out.seen.emplace_back(f.target, f.targetStamp);
            if (f.keptFound != Found::Kept::NotRead) out.seen.emplace_back(f.kept, f.keptStamp);
        }
    // Where the record stays and the targets are read as they stand, each is
    // read as it was judged.
    const auto asTheyStand = [&found, &out] {
        for (const Found& f : found) out.sources.push_back({f.target, f.target, f.targetStamp, {}});
    };
    const auto all = [&found](auto holds) { return std::all_of(found.begin(), found.end(), holds); };
    if (all([](const Found& f) { return f.CanGoBack(); })) {
        SaveSettling back = PutBack(found, mode);
        back.seen = std::move(out.seen);
        return back;
    }

    const auto unreadable =
        std::find_if(found.begin(), found.end(), [](const Found& f) { return f.keptFound == Found::Kept::Unreadable; });
    const bool oldGone = std::any_of(found.begin(), found.end(),
                                     [](const Found& f) { return f.keptFound == Found::Kept::Gone; });
    const std::string unreadableWhy =
        unreadable == found.end() ? std::string()
                                  : "its file " + unreadable->kept.filename().string() + " cannot be read (" +
                                        SystemErrorText(unreadable->keptError) + ")";
    // The old set cannot be had (yet) and the targets hold the new one whole.
    if (all([](const Found& f) { return f.HoldsNew(); })) {
        if (unreadable != found.end() && !oldGone && mode != SettleMode::ActToSave) {
            out.result = SaveSettling::Result::NeedsReadable;
            out.file = unreadable->kept;
            out.why = SystemErrorText(unreadable->keptError);
            for (const Found& f : found) out.files.push_back(f.Held());
            asTheyStand();
            return out;
        }
        if (mode == SettleMode::Judge) {
            asTheyStand();
            return waits({});
        }
        if (!RemoveOwnFilesAndCopies(false)) return waits(SystemErrorText(errno));
        return out;
    }
    // Neither set can be had without someone's bytes going: nothing is
    // touched, unless a save is about to replace them.
    if (mode == SettleMode::ActToSave) {
        if (!RemoveOwnFilesAndCopies(false)) return waits(SystemErrorText(errno));
        return out;
    }
    out.result = SaveSettling::Result::CannotFinish;
    out.why = "can neither finish that save nor put its files back";
    if (unreadable != found.end())
        out.why += ": " + unreadableWhy + "; make it readable to have the files that save replaced put back";
    for (const Found& f : found) out.files.push_back(f.Held());
    asTheyStand();
    return out;
}

SaveSettling SaveSet::PutBack(std::vector<Found>& found, SettleMode mode) const {
    SaveSettling out;
    const auto waits = [&](std::string why) {
        out.result = SaveSettling::Result::Waits;
        out.why = std::move(why);
        for (const Found& f : found) out.sources.push_back(f.Source());
        return out;
    };
    if (mode == SettleMode::Judge) return waits({});
    // A first copy gone from a save not committed (removed by hand) is
    // written again first: what this takes away (the new files) tells the
    // save from a committed one no more, the first copy does. (Where its
    // folder is gone, nothing is written there: what still waits goes last,
    // below, and says it until the old files are back.)
    if (!copies_.front() && !Gone(0)) {
        SaveRecord first;
        for (const std::filesystem::path& other : folders_) first.ways.push_back(FolderWay(folders_.front(), other));
        first.entries = Entries();
        std::string why;
        if (!WriteSaveRecord(folders_.front(), name_, first, &why)) return waits(why);
        if (!SyncFolder(folders_.front())) return waits(SystemErrorText(errno));
    }
    // An old file still under its kept name goes back last: while one is
    // there, the save is not taken for committed.
    for (const bool waitsLast : {false, true})
        for (Found& f : found) {
            if (!f.NeedsBack() || f.keptWaits != waitsLast) continue;
            if (!(f.HadOld() ? RenameFile(f.kept, f.target) : RemoveFile(f.target)))
                return waits(SystemErrorText(errno));
            f.putBack = true;
        }
    // The old files are back for good before the record goes; then what
    // is left of ours goes unread: the new files, and the old ones whose
    // targets hold them (or the author's edit since).
    for (std::size_t k = 0; k < folders_.size(); ++k)
        if (ActsIn(k)) SyncFolder(folders_[k]);
    if (!RemoveOwnFilesAndCopies(true)) return waits(SystemErrorText(errno));

    const auto changed = std::find_if(found.begin(), found.end(), [](const Found& f) { return f.Changed(); });
    if (changed == found.end()) return out;
    out.result = SaveSettling::Result::ChangedSince;
    out.file = changed->target;
    out.removed = changed->holds == Found::Target::Removed;
    for (const Found& f : found)
        if (&f != &*changed) out.files.push_back(f.Changed() ? f.Held() : f.HeldOnceBack());
    return out;
}

std::vector<std::filesystem::path> SaveSet::OwnFiles() const {
    std::vector<std::filesystem::path> files;
    for (const SaveRecordEntry& e : Entries()) {
        if (!ActsIn(e.folder)) continue;
        const std::filesystem::path& folder = FolderHolding(e);
        files.push_back(folder / e.temporary);
        if (e.kept.empty()) continue;
        files.push_back(folder / e.kept);
        files.push_back(folder / KeptNameOnceInPlace(e.kept));
    }
    return files;
}

std::vector<std::filesystem::path> SaveSet::Targets() const {
    std::vector<std::filesystem::path> files;
    for (const SaveRecordEntry& e : Entries())
        if (ActsIn(e.folder)) files.push_back(FolderHolding(e) / e.target);
    return files;
}

}  // namespace mv
