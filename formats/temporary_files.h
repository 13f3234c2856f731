#pragma once
// The temporary files a safe write leaves beside its target while it works:
// a short name of their own in the target's folder, so any name the file
// system takes for the target can be written, and a lock held for as long as
// the write lives, so a leftover of a write that was killed can be told from
// one still at work and cleared.
#include <filesystem>
#include <string_view>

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
    // -1 with errno set on failure.
    int Create(const std::filesystem::path& folder);
    // A second name for `target`'s file (a hard link), locked the same way,
    // so the old file can be put back. False with errno set on failure.
    bool LinkTo(const std::filesystem::path& target);

    const std::filesystem::path& path() const { return path_; }
    // Lets the lock go without touching the file (it has been renamed away,
    // or removed by the caller).
    void Release();

private:
    std::filesystem::path path_;
    int lock_ = -1;
};

// True for a name our writes give their temporary files, now (".mv~" and
// sixteen hex digits) or before (the target's name, ".~" and sixteen hex
// digits).
bool IsTemporaryName(std::string_view name);

// Removes from `folder` the temporary files of writes that were killed in
// their middle: plain files named as ours whose lock nobody holds. Anything
// else (another name, a link, a folder, a write still at work) stays.
void ClearLeftoverTemporaries(const std::filesystem::path& folder);

}  // namespace mv
