#include "formats/save_set.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include <sys/stat.h>

#include "formats/file_steps.h"
#include "formats/save_notices.h"

namespace mv {

namespace {

// What the target of one file of the save holds.
enum class Target {
    Old,      // the old bytes; no file, where there was none before the save
    New,      // the new bytes
    Both,     // the old bytes, which are the new ones too
    Nothing,  // no file, where there was one before the save
    Changed,  // other bytes, or no plain file (a folder, a pipe): someone's, since
};

Target TargetOf(const SaveRecordEntry& e, const FoundFile& target) {
    const bool isNew = target.Is(e.fresh);
    const bool isOld = e.kept.empty() ? target.kind == FoundFile::Kind::None : target.Is(e.old);
    if (isNew) return isOld ? Target::Both : Target::New;
    if (isOld) return Target::Old;
    return target.kind == FoundFile::Kind::None ? Target::Nothing : Target::Changed;
}

// What the disk holds for one file of the save.
struct Found {
    std::filesystem::path path;  // its target
    Target target = Target::Old;
    bool hadOld = false;  // a file stood at the target before the save
    bool fresh = false;   // the new file waits beside the target
    bool kept = false;    // the old file kept aside is there
    int error = 0;        // one of them cannot be asked: the errno

    bool HoldsNew() const { return target == Target::New || target == Target::Both; }
    bool HoldsOld() const { return target == Target::Old || target == Target::Both; }
    bool Changed() const { return target == Target::Changed; }
    // Whether the target can be given the new bytes, or the old ones, with
    // no one else's bytes going.
    bool CanGoForward() const { return HoldsNew() || (fresh && !Changed()); }
    bool CanGoBack() const { return HoldsOld() || (!Changed() && (!hadOld || kept)); }

    FileHeld HeldOnceBack() const { return {path, hadOld ? FileHeld::What::Before : FileHeld::What::Nothing}; }
    FileHeld Held() const {
        switch (target) {
            case Target::Old: return HeldOnceBack();
            case Target::Both: return {path, FileHeld::What::Before};
            case Target::New: return {path, FileHeld::What::Saved};
            case Target::Nothing: return {path, FileHeld::What::Nothing};
            case Target::Changed: break;
        }
        return {path, FileHeld::What::ChangedSince};
    }
};

Found FindEntry(const std::filesystem::path& folder, const SaveRecordEntry& e) {
    Found found;
    found.path = folder / e.target;
    found.hadOld = !e.kept.empty();
    const FoundFile target = FindFile(found.path);
    const FoundFile fresh = FindFile(folder / e.temporary);
    const FoundFile kept = found.hadOld ? FindFile(folder / e.kept) : FoundFile{};
    for (const FoundFile* f : {&target, &fresh, &kept})
        if (f->kind == FoundFile::Kind::Unreadable) found.error = f->error;
    found.target = TargetOf(e, target);
    found.fresh = fresh.Is(e.fresh);
    found.kept = found.hadOld && kept.Is(e.old);
    return found;
}

bool Failure(std::string* error, int err) {
    if (error) *error = SystemErrorText(err);
    return false;
}

SaveSettling FailedSettling(std::string why) { return {SaveSettling::Result::Failed, {}, std::move(why), {}}; }

// Whether anything has the name (a file, a link, a folder).
bool Stands(const std::filesystem::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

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
        if (!copy) return Failure(error, ENOENT);
        for (const SaveRecordEntry& e : copy->record.entries) {
            const std::filesystem::path target = copy->folder / e.target;
            const FoundFile held = FindFile(target);
            if (held.kind == FoundFile::Kind::Unreadable) return Failure(error, held.error);
            const Target now = TargetOf(e, held);
            if (now == Target::Changed) return Failure(error, ENOENT);
            // A new file still beside its target is put in place even over
            // the same bytes: it is the one flushed for this save.
            const FoundFile fresh = FindFile(copy->folder / e.temporary);
            if (fresh.kind == FoundFile::Kind::Unreadable) return Failure(error, fresh.error);
            if (!fresh.Is(e.fresh)) {
                if (now == Target::New || now == Target::Both) continue;
                return Failure(error, ENOENT);
            }
            if (!RenameFile(copy->folder / e.temporary, target)) return Failure(error, errno);
        }
    }
    // Every file is in place: a folder the disk does not confirm does not
    // make the save undone, it is told.
    for (const std::optional<RecordCopy>& copy : copies_)
        if (!SyncFolder(copy->folder))
            TellSaveNotice({SaveNotice::Kind::NotConfirmed, copy->folder,
                            copy->folder / copy->record.entries.front().target, SystemErrorText(errno)});
    return true;
}

bool SaveSet::PutBack(std::string* error) const {
    // The new files that wait go first: from the first one gone, the save
    // can only be put back, whatever stops this on the way.
    for (const std::optional<RecordCopy>& copy : copies_) {
        if (!copy) continue;
        for (const SaveRecordEntry& e : copy->record.entries)
            if (FindFile(copy->folder / e.temporary).Is(e.fresh) && !RemoveFile(copy->folder / e.temporary))
                return Failure(error, errno);
    }
    for (const std::optional<RecordCopy>& copy : copies_) {
        if (!copy) continue;
        for (const SaveRecordEntry& e : copy->record.entries) {
            const std::filesystem::path target = copy->folder / e.target;
            const FoundFile held = FindFile(target);
            if (held.kind == FoundFile::Kind::Unreadable) return Failure(error, held.error);
            switch (TargetOf(e, held)) {
                case Target::Old:
                case Target::Both:
                case Target::Changed: continue;  // holds the old bytes already, or someone's own
                case Target::New:
                case Target::Nothing: break;
            }
            if (e.kept.empty()) {
                // There was no file: the new one goes.
                if (!RemoveFile(target)) return Failure(error, errno);
                continue;
            }
            const std::filesystem::path kept = copy->folder / e.kept;
            if (!FindFile(kept).Is(e.old)) return Failure(error, ENOENT);
            if (!RenameFile(kept, target)) return Failure(error, errno);
        }
    }
    for (const std::optional<RecordCopy>& copy : copies_)
        if (copy) SyncFolder(copy->folder);
    return true;
}

bool SaveSet::GoesForward() const {
    for (const std::optional<RecordCopy>& copy : copies_) {
        if (!copy) return false;
        for (const SaveRecordEntry& e : copy->record.entries) {
            const Found found = FindEntry(copy->folder, e);
            if (found.error != 0 || !found.CanGoForward()) return false;
        }
    }
    return true;
}

SaveSettling SaveSet::Settle() const {
    std::size_t first = copies_.size(), last = 0, count = 0;
    for (std::size_t i = 0; i < copies_.size(); ++i) {
        if (!copies_[i]) continue;
        first = std::min(first, i);
        last = i;
        ++count;
    }
    SaveSettling out;
    if (count == 0) return out;
    const bool contiguous = last - first + 1 == count;
    if (count < copies_.size()) {
        if (contiguous && first == 0) {
            // Cut short while its record was written: nothing was put in
            // place. The copies go last first, as a failed write takes them.
            for (std::size_t i = count; i-- > 0;)
                if (!RemoveFile(copies_[i]->folder / name_)) return FailedSettling(SystemErrorText(errno));
            Clear();
            return out;
        }
        if (contiguous && last == copies_.size() - 1) {
            // Settled, and its copies were being removed.
            Clear();
            return out;
        }
        return {SaveSettling::Result::CannotFinish, {}, "is missing from another folder of that save", {}};
    }

    std::vector<Found> found;
    for (const std::optional<RecordCopy>& copy : copies_)
        for (const SaveRecordEntry& e : copy->record.entries) {
            found.push_back(FindEntry(copy->folder, e));
            if (found.back().error != 0) return FailedSettling(SystemErrorText(found.back().error));
        }
    const auto all = [&found](bool (Found::*holds)() const) {
        return std::all_of(found.begin(), found.end(), [holds](const Found& f) { return (f.*holds)(); });
    };
    const auto changed = std::find_if(found.begin(), found.end(), [](const Found& f) { return f.Changed(); });
    const bool noneChanged = changed == found.end();
    std::string why;
    // The files already make one save's whole set: only the record goes.
    if (all(&Found::HoldsNew) || (noneChanged && all(&Found::HoldsOld) && !all(&Found::CanGoForward))) {
        Clear();
        return out;
    }
    // Every new file is in place or beside its target: the save goes forward.
    if (noneChanged && all(&Found::CanGoForward)) {
        if (!PutInPlace(&why)) return FailedSettling(why);
        Clear();
        return out;
    }
    // Back, where every file can go back but those changed since, which keep
    // what they hold.
    if (std::all_of(found.begin(), found.end(), [](const Found& f) { return f.Changed() || f.CanGoBack(); })) {
        if (!PutBack(&why)) return FailedSettling(why);
        Clear();
        if (noneChanged) return out;
        out.result = SaveSettling::Result::ChangedSince;
        out.file = changed->path;
        for (const Found& f : found)
            if (&f != &*changed) out.files.push_back(f.Changed() ? f.Held() : f.HeldOnceBack());
        return out;
    }
    // Neither set can be had without someone's bytes going: nothing is touched.
    out.result = SaveSettling::Result::CannotFinish;
    out.why = "can neither finish that save nor put its files back";
    for (const Found& f : found) out.files.push_back(f.Held());
    return out;
}

void SaveSet::Clear() const {
    // The copies go first, in their order: a file of ours that no copy
    // names any more is a leftover the next write clears.
    for (const std::optional<RecordCopy>& copy : copies_) {
        if (!copy) continue;
        const std::filesystem::path path = copy->folder / name_;
        if (FindFile(path).kind != FoundFile::Kind::None && !RemoveFile(path)) return;
    }
    for (const std::optional<RecordCopy>& copy : copies_) {
        if (!copy) continue;
        for (const SaveRecordEntry& e : copy->record.entries) {
            if (FindFile(copy->folder / e.temporary).Is(e.fresh)) RemoveFile(copy->folder / e.temporary);
            // An old file is never removed where its target holds nothing.
            if (!e.kept.empty() && Stands(copy->folder / e.target) && FindFile(copy->folder / e.kept).Is(e.old))
                RemoveFile(copy->folder / e.kept);
        }
    }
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
