#include "formats/save_set.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include "formats/file_steps.h"
#include "formats/save_notices.h"

namespace mv {

namespace {

// Where one file of the save stands, judged by the bytes found.
enum class Standing {
    Placed,       // the new bytes are at the target
    Pending,      // the old bytes (or no file, where there was none) are at the target, the new file waits beside it
    Old,          // the old bytes are at the target, the new file is gone
    Changed,      // the target holds other bytes, or the old file is gone
    Unreachable,  // the target cannot be asked
};

struct Judged {
    Standing standing;
    int error = 0;  // Unreachable
};

Judged Judge(const std::filesystem::path& folder, const SaveRecordEntry& e) {
    const FoundFile target = FindFile(folder / e.target);
    if (target.kind == FoundFile::Kind::Unreadable) return {Standing::Unreachable, target.error};
    const bool old = e.kept.empty() ? target.kind == FoundFile::Kind::None : target.Is(e.old);
    // (A save of the bytes a file already holds still puts its new file in place.)
    if (old && FindFile(folder / e.temporary).Is(e.fresh)) return {Standing::Pending};
    if (target.Is(e.fresh)) return {Standing::Placed};
    return {old ? Standing::Old : Standing::Changed};
}

bool Failure(std::string* error, int err) {
    if (error) *error = SystemErrorText(err);
    return false;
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
            const Judged judged = Judge(copy->folder, e);
            switch (judged.standing) {
                case Standing::Placed: break;
                case Standing::Pending:
                    if (!RenameFile(copy->folder / e.temporary, copy->folder / e.target)) return Failure(error, errno);
                    break;
                case Standing::Old:
                case Standing::Changed: return Failure(error, ENOENT);
                case Standing::Unreachable: return Failure(error, judged.error);
            }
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
            if (Judge(copy->folder, e).standing == Standing::Pending && !RemoveFile(copy->folder / e.temporary))
                return Failure(error, errno);
    }
    for (const std::optional<RecordCopy>& copy : copies_) {
        if (!copy) continue;
        for (const SaveRecordEntry& e : copy->record.entries) {
            if (Judge(copy->folder, e).standing != Standing::Placed) continue;
            const std::filesystem::path target = copy->folder / e.target;
            if (e.kept.empty()) {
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
            const Standing s = Judge(copy->folder, e).standing;
            if (s != Standing::Placed && s != Standing::Pending) return false;
        }
    }
    return true;
}

SaveSettling SaveSet::Settle() const {
    std::size_t first = copies_.size(), last = 0, found = 0;
    for (std::size_t i = 0; i < copies_.size(); ++i) {
        if (!copies_[i]) continue;
        first = std::min(first, i);
        last = i;
        ++found;
    }
    SaveSettling out;
    if (found == 0) return out;
    const bool contiguous = last - first + 1 == found;
    if (found < copies_.size()) {
        if (contiguous && first == 0) {
            // Cut short while its record was written: nothing was put in
            // place. The copies go last first, as a failed write takes them.
            for (std::size_t i = found; i-- > 0;)
                if (!RemoveFile(copies_[i]->folder / name_)) return {SaveSettling::Result::Failed, {}, SystemErrorText(errno)};
            Clear();
            return out;
        }
        if (contiguous && last == copies_.size() - 1) {
            // Settled, and its copies were being removed.
            Clear();
            return out;
        }
        return {SaveSettling::Result::CannotFinish, {}, "is missing from another folder of that save"};
    }
    bool forward = true;
    for (const std::optional<RecordCopy>& copy : copies_) {
        for (const SaveRecordEntry& e : copy->record.entries) {
            const Judged judged = Judge(copy->folder, e);
            switch (judged.standing) {
                case Standing::Unreachable: return {SaveSettling::Result::Failed, {}, SystemErrorText(judged.error)};
                case Standing::Changed:
                    // Someone's own bytes: nothing of the save is put anywhere.
                    Clear();
                    return {SaveSettling::Result::ChangedSince, copy->folder / e.target, {}};
                case Standing::Old: forward = false; break;
                case Standing::Placed:
                case Standing::Pending: break;
            }
        }
    }
    std::string why;
    if (!(forward ? PutInPlace(&why) : PutBack(&why))) return {SaveSettling::Result::Failed, {}, why};
    Clear();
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
            if (!e.kept.empty() && FindFile(copy->folder / e.kept).Is(e.old)) RemoveFile(copy->folder / e.kept);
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
