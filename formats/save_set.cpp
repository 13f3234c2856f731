#include "formats/save_set.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include <sys/stat.h>

#include "formats/file_steps.h"
#include "formats/save_notices.h"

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
    bool Changed() const { return holds == Target::Changed; }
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
            case Target::Nothing: return {target, FileHeld::What::Nothing};
            case Target::Changed: break;
        }
        return {target, FileHeld::What::ChangedSince};
    }
};

SaveSet::SaveSet(std::string name, std::vector<std::optional<RecordCopy>> copies)
    : name_(std::move(name)), copies_(std::move(copies)) {}

bool SaveSet::Write(std::string* error) const {
    std::size_t written = 0;
    // Last first, so the copies left while this goes are always the first ones.
    const auto undo = [&](const std::string& why) {
        while (written > 0) RemoveFile(copies_[--written]->folder / name_);
        if (error) *error = why;
        return false;
    };
    for (const std::optional<RecordCopy>& copy : copies_) {
        std::string why;
        if (!WriteSaveRecord(copy->folder, name_, copy->record, &why)) return undo(why);
        ++written;
    }
    // The record, the new files and the old ones kept aside are all named
    // durably before any file is put in place.
    for (const std::optional<RecordCopy>& copy : copies_)
        if (!SyncFolder(copy->folder)) return undo(SystemErrorText(errno));
    return true;
}

bool SaveSet::PutInPlace(std::string* error) const {
    for (const std::optional<RecordCopy>& copy : copies_) {
        for (const SaveRecordEntry& e : copy->record.entries) {
            const std::filesystem::path target = copy->folder / e.target;
            // The target is still what the save kept aside (a second name
            // of the same file), or still nothing.
            const FileStamp now = StampOf(target);
            if (e.kept.empty() ? now.there : !(now.there && now == StampOf(copy->folder / e.kept))) {
                if (error) *error = kChangedWhileSavedText;
                return false;
            }
            if (!RenameFile(copy->folder / e.temporary, target)) return Failure(error, errno);
        }
    }
    // Every file is in place: a folder the disk does not confirm is told.
    for (const std::optional<RecordCopy>& copy : copies_)
        if (!SyncFolder(copy->folder))
            TellSaveNotice({SaveNotice::Kind::NotConfirmed, copy->folder,
                            copy->folder / copy->record.entries.front().target, SystemErrorText(errno)});
    return true;
}

bool SaveSet::Commit(std::string* error) const {
    const RecordCopy& first = *copies_.front();
    const std::filesystem::path path = first.folder / name_;
    if (!RemoveFile(path)) {
        const int err = errno;
        // What decides is whether the copy stands, not what the step said.
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 || errno != ENOENT) return Failure(error, err);
    }
    if (!SyncFolder(first.folder))
        TellSaveNotice({SaveNotice::Kind::NotConfirmed, first.folder, first.folder / first.record.entries.front().target,
                        SystemErrorText(errno)});
    return true;
}

bool SaveSet::Finish() const { return RemoveOwnFilesAndCopies(false); }

bool SaveSet::RemoveOwnFilesAndCopies(bool lastCopyFirst) const {
    for (const std::optional<RecordCopy>& copy : copies_) {
        if (!copy) continue;
        for (const SaveRecordEntry& e : copy->record.entries) {
            if (!RemoveIfThere(copy->folder / e.temporary)) return false;
            if (!e.kept.empty() && !RemoveIfThere(copy->folder / e.kept)) return false;
        }
    }
    for (std::size_t k = 0; k < copies_.size(); ++k) {
        const std::optional<RecordCopy>& copy = copies_[lastCopyFirst ? copies_.size() - 1 - k : k];
        if (copy && !RemoveIfThere(copy->folder / name_)) return false;
    }
    return true;
}

SaveSettling SaveSet::Settle(SettleMode mode) const {
    SaveSettling out;
    const auto waits = [&out](std::string why) {
        out.result = SaveSettling::Result::Waits;
        out.why = std::move(why);
        return out;
    };
    std::size_t count = 0;
    for (const std::optional<RecordCopy>& copy : copies_) count += copy ? 1 : 0;
    if (count == 0) return out;
    if (!copies_.front()) {
        // Committed: the save is done, whatever its files hold now; only
        // what is left of ours goes.
        if (mode == SettleMode::Judge) return waits({});
        if (!RemoveOwnFilesAndCopies(false)) return waits(SystemErrorText(errno));
        return out;
    }
    // Not committed: its copies are the first ones (the others never
    // written, or removed last first), or one was taken away.
    for (std::size_t i = 0; i < count; ++i)
        if (!copies_[i]) {
            out.result = SaveSettling::Result::CannotFinish;
            out.why = "is missing from another folder of that save";
            return out;
        }

    std::vector<Found> found;
    for (std::size_t i = 0; i < count; ++i) {
        const RecordCopy& copy = *copies_[i];
        for (const SaveRecordEntry& e : copy.record.entries) {
            Found f;
            f.target = copy.folder / e.target;
            f.fresh = copy.folder / e.temporary;
            if (!e.kept.empty()) f.kept = copy.folder / e.kept;
            const FoundFile target = FindFile(f.target);
            if (target.kind == FoundFile::Kind::Unreadable) {
                // None of its files is read while it is not known which of
                // them go back.
                out.result = SaveSettling::Result::Unjudged;
                out.file = f.target;
                out.why = SystemErrorText(target.error);
                const std::string refused = "An earlier save of this file was cut short, and " +
                                            e.target + " cannot be read to settle it (" + out.why + ")";
                for (std::size_t j = 0; j < count; ++j)
                    for (const SaveRecordEntry& other : copies_[j]->record.entries)
                        out.sources.push_back({copies_[j]->folder / other.target, std::nullopt, {}, refused});
                return out;
            }
            f.holds = Found::TargetOf(e, target);
            f.targetStamp = target.stamp;
            if (f.NeedsBack() && f.HadOld()) {
                const FoundFile kept = FindFile(f.kept);
                f.keptStamp = kept.stamp;
                if (kept.kind == FoundFile::Kind::Unreadable) {
                    f.keptFound = Found::Kept::Unreadable;
                    f.keptError = kept.error;
                } else {
                    f.keptFound = kept.Is(e.old) ? Found::Kept::Old : Found::Kept::Gone;
                }
            }
            found.push_back(std::move(f));
        }
    }
    const auto all = [&found](auto holds) { return std::all_of(found.begin(), found.end(), holds); };
    if (all([](const Found& f) { return f.CanGoBack(); })) return PutBack(found, mode);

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
            return out;
        }
        if (mode == SettleMode::Judge) return waits({});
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
    return out;
}

SaveSettling SaveSet::PutBack(std::vector<Found>& found, SettleMode mode) const {
    SaveSettling out;
    const auto waits = [&](int err) {
        out.result = SaveSettling::Result::Waits;
        out.why = mode == SettleMode::Judge ? std::string() : SystemErrorText(err);
        for (const Found& f : found) out.sources.push_back(f.Source());
        return out;
    };
    if (mode == SettleMode::Judge) return waits(0);
    for (Found& f : found) {
        if (!f.NeedsBack()) continue;
        if (!(f.HadOld() ? RenameFile(f.kept, f.target) : RemoveFile(f.target))) return waits(errno);
        f.putBack = true;
    }
    // The old files are back for good before the record goes; then what
    // is left of ours goes unread: the new files, and the old ones whose
    // targets hold them (or the author's edit since).
    for (const std::optional<RecordCopy>& copy : copies_)
        if (copy) SyncFolder(copy->folder);
    if (!RemoveOwnFilesAndCopies(true)) return waits(errno);

    const auto changed = std::find_if(found.begin(), found.end(), [](const Found& f) { return f.Changed(); });
    if (changed == found.end()) return out;
    out.result = SaveSettling::Result::ChangedSince;
    out.file = changed->target;
    for (const Found& f : found)
        if (&f != &*changed) out.files.push_back(f.Changed() ? f.Held() : f.HeldOnceBack());
    return out;
}

std::vector<std::filesystem::path> SaveSet::OwnFiles() const {
    std::vector<std::filesystem::path> files;
    for (const std::optional<RecordCopy>& copy : copies_) {
        if (!copy) continue;
        for (const SaveRecordEntry& e : copy->record.entries) {
            files.push_back(copy->folder / e.temporary);
            if (!e.kept.empty()) files.push_back(copy->folder / e.kept);
        }
    }
    return files;
}

std::vector<std::filesystem::path> SaveSet::Targets() const {
    std::vector<std::filesystem::path> files;
    for (const std::optional<RecordCopy>& copy : copies_)
        if (copy)
            for (const SaveRecordEntry& e : copy->record.entries) files.push_back(copy->folder / e.target);
    return files;
}

}  // namespace mv
