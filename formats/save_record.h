#pragma once
// A save of several files (a tileset's picture and the file naming it) puts
// them in place one rename at a time, and a kill or a failure between two
// renames would leave one new and one old. So, once every new file is
// written and flushed beside its target and every old one is kept aside
// under a second name, the save writes a record of the set into each of its
// folders, and only then renames; the record goes once the set is whole
// (formats/save_set.h finishes a save cut short from its records).
//
// A record is data like any other file, read within bounds. Every copy
// names every file of the save, each by a plain name in one of the save's
// folders (by its place among them), each once, and tells each file's bytes
// by their mark (formats/file_mark.h), so it holds after the folders are
// copied anywhere, and one copy standing is enough to put the whole save
// back. A save over several folders says in each copy which of its folders
// that one is and the way from there to the others: those ways only serve to
// know the save's folders among the folders the program itself holds, never
// to reach a file; a file is acted on only in a folder so held.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats/file_mark.h"

namespace mv {

// One file of the save.
struct SaveRecordEntry {
    std::string target;     // the file's name
    std::string temporary;  // the new file beside it, under a name of ours
    FileMark fresh;         // the new file's bytes
    std::string kept;       // the old file kept aside under a name of ours (IsKeptName); empty when there was none
    FileMark old;           // the old file's bytes (when there was one)
    std::size_t folder = 0; // which of the save's folders holds it
    bool operator==(const SaveRecordEntry&) const = default;
};

// The copy of a save's record in one of its folders.
struct SaveRecord {
    std::size_t copy = 0;                  // which of the save's folders this one is
    std::vector<std::string> ways;         // from this folder to each of the save's folders ("." to itself)
    std::vector<SaveRecordEntry> entries;  // every file of the save
};

// The most folders and files a save of several files may have.
inline constexpr std::size_t kSaveRecordMaxFolders = 16;
inline constexpr std::size_t kSaveRecordMaxEntries = 64;

// The way from `from` to `to` as a record writes it: lexical, the file
// system is not asked. The same two folders give the same way wherever the
// folder holding both lies.
std::string FolderWay(const std::filesystem::path& from, const std::filesystem::path& to);
// The folder a way written by FolderWay names from `from`, lexically, as the
// record wrote it (the file system is not asked).
std::filesystem::path FolderAtWay(const std::filesystem::path& from, const std::string& way);

// Whether a record may name `name` as a file of a folder: a plain name (no
// "/" or "\", not "." or ".."), not one of a writer's own names.
bool IsPlainFileName(std::string_view name);

std::string SaveRecordBytes(const SaveRecord& record);

// The record the bytes hold, or nothing with why in `why` ("names a file
// twice", ...): every count is bounded before it is used and every rule
// above is checked, so a record made by hand is either one a save could
// have written or refused.
std::optional<SaveRecord> ParseSaveRecord(std::string_view bytes, std::string* why);

// The copy named `name` in `folder`, read as a plain file of at most a
// record's length, never through a link. Nothing when there is none
// (`absent` set) or it is refused (`why` set).
std::optional<SaveRecord> ReadSaveRecord(const std::filesystem::path& folder, const std::string& name, bool* absent,
                                         std::string* why);

// Writes the copy into `folder` under `name`, whole and flushed before it
// takes the name (a copy cut off while it is written stays a leftover of
// ours), so a copy under a record's name is always whole. False with `error`.
bool WriteSaveRecord(const std::filesystem::path& folder, const std::string& name, const SaveRecord& record,
                     std::string* error);

}  // namespace mv
