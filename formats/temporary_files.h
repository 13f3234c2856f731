#pragma once
// The files a safe write leaves beside its target while it works: its
// temporary files (the new bytes, and an old file kept aside) under short
// names of their own in the target's folder, so any name the file system
// takes for the target can be written, each locked for as long as its write
// lives, so a leftover of a write that was killed can be told from one still
// at work and cleared; and, while a save of several files puts them in
// place, its record (formats/save_record.h).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace mv {

// A file of ours beside a target, created exclusively (never through a link)
// and locked while this object lives.
class HeldTemporary {
public:
    HeldTemporary() = default;
    HeldTemporary(HeldTemporary&& other) noexcept;
    HeldTemporary& operator=(HeldTemporary&& other) noexcept;
    HeldTemporary(const HeldTemporary&) = delete;
    HeldTemporary& operator=(const HeldTemporary&) = delete;
    ~HeldTemporary();

    // A new empty file in `folder` under a fresh name; the descriptor to
    // write it (the caller closes that one; the lock stays with this object).
    // It is made and locked while the folder is held shared, so no clearing
    // of leftovers ever finds it made but not yet locked. Where no lock can
    // be had (a file system that keeps none), it is made all the same: no
    // clearing can lock it to take it there either. -1 with errno set on
    // failure.
    int Create(const std::filesystem::path& folder);
    // A second name for `target`'s file (a hard link, under a name
    // IsKeptName takes), locked the same way, so the old file can be put
    // back. False with errno set on failure.
    bool LinkTo(const std::filesystem::path& target);

    const std::filesystem::path& path() const { return path_; }
    // Lets the lock go without touching the file (it has been renamed away,
    // or removed by the caller).
    void Release();

private:
    std::filesystem::path path_;
    int lock_ = -1;
};

// True for every name a writer gives a file of its own while it works: its
// temporary files, now (".mv~" and sixteen hex digits) or before (the
// target's name, ".~" and sixteen hex digits), and the record of a save of
// several files. No reader takes such a file for data: every listing of a
// folder leaves them out.
bool IsTemporaryName(std::string_view name);

// A temporary file's name as writers give it now: ".mv~" and sixteen hex
// digits.
bool IsWritersTemporaryName(std::string_view name);

// The record of a save of several files: ".mv~", sixteen hex digits, ".set".
bool IsSaveRecordName(std::string_view name);

// The old file a save of several files keeps aside: ".mv~", sixteen hex
// digits, ".kept". Once its target is replaced, no other file may hold its
// bytes, and the save is not done yet: no clearing of leftovers removes such
// a file while it is the only name of its bytes, whether or not a record
// still names it. Once every new file of the save is in place, just before
// its commit point, each takes its plain name (KeptNameOnceInPlace), which
// the clearing takes like any other leftover once the save is done.
bool IsKeptName(std::string_view name);
// ".mv~<digits>.kept" -> ".mv~<digits>"; any other name as it is.
std::string KeptNameOnceInPlace(std::string_view kept);

// Fresh names for a temporary file, an old file kept aside and a save's record.
std::string FreshTemporaryName();
std::string FreshKeptName();
std::string FreshSaveRecordName();

// Starts this thread's draw of fresh names anew: a process forked from
// another would otherwise draw the very names its parent draws next.
void DrawFreshNamesAnew();

// Removes from `folder` the temporary files of writes that were killed in
// their middle: plain files named as ours whose lock nobody holds. Anything
// else (another name, a link, a folder, a write still at work) stays. A save
// of several files that a killed program left half done is settled first
// (formats/settled_saves.h); what its record still needs stays, and
// nothing is cleared in a folder holding a record that cannot be read. An
// old file kept aside that is the only name of its bytes (IsKeptName) stays
// too, and the author is told where it lies (SaveNotice::KeptAside). When
// another program holds the folder, nothing is cleared this time.
void ClearLeftoverTemporaries(const std::filesystem::path& folder);
// The same for the folders of one save, settled together first, so a save
// over several of them is settled before what it left in any is cleared.
void ClearLeftoverTemporaries(const std::vector<std::filesystem::path>& folders);

}  // namespace mv
