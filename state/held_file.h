#pragma once
// A file a window loaded and writes back: the level editor's map with its
// events, a content list of the creators, the tileset creator's tileset and
// its picture, the vantor window's vantor, the comment log, the file
// editor's file. The window keeps the mark of what it read there or last
// wrote, and just before it writes again asks whether the disk still holds
// that: where another window of the program or another program wrote the
// file since (or removed it), the author is told and chooses, as a text
// editor asks. Nothing newer is written over unasked.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "formats/file_mark.h"

namespace mv {

// The bytes of a file as the program's readers read it: where a save of
// several files that holds it was cut short, as the settling of that save
// serves them (the file kept aside while a save not committed waits to be
// put back); a tileset file with its picture's folder, as its readers read
// the pair. A file longer than `limit` is refused unread.
std::optional<std::string> ReadAsTheReadersDo(const std::filesystem::path& file, std::size_t limit,
                                              std::string* error);

// The mark of the file as the program's readers read it now (read through
// in pieces, however long it is); nothing when it cannot be read.
std::optional<FileMark> MarkAsTheReadersRead(const std::filesystem::path& file);

// Whether the file, as the readers read it now, is other than the bytes of
// `loaded` (a file gone or no longer readable is too): another window or
// another program saved it since it was loaded.
bool ChangedSinceLoaded(const std::filesystem::path& file, const FileMark& loaded);

// One file a window holds, and what the disk held there when the window
// read it or last wrote it.
class HeldFile {
public:
    // Holds `file`, whose bytes, as just read or written, have `mark`. A
    // window that could not mark what it read (a mark taken before its read)
    // holds that: a change between the two is asked about as any other.
    void Hold(const std::filesystem::path& file, const FileMark& mark);
    void Release() { file_.clear(); }

    bool holds() const { return !file_.empty(); }
    const std::filesystem::path& file() const { return file_; }
    const FileMark& mark() const { return mark_; }
    // Whether `target` is the file held: the same name in the same folder,
    // however the folder is named.
    bool IsHeld(const std::filesystem::path& target) const;
    // Whether writing `target` would write over what someone else put
    // there: it is the file held, and the disk no longer holds what it read
    // or last wrote.
    bool ChangedOnDisk(const std::filesystem::path& target) const;

private:
    std::filesystem::path file_;
    FileMark mark_;
};

// What the question names of the window that holds a file.
struct FileHolder {
    const char* into;  // where the file was loaded: "into the level editor"
    const char* what;  // what would be written over it: "the level being edited"
};

// The question asked before `fileName`, changed since `holder` loaded it or
// last saved it, is written over.
std::string ChangedFileQuestion(const std::string& fileName, const FileHolder& holder);

// Whether `target` may be written now: it is not the file held, or the disk
// holds what the window read or last wrote there, or the author, told that
// it changed, answered Yes (No keeps the file as it is now).
bool MayWriteOver(const HeldFile& held, const std::filesystem::path& target, const FileHolder& holder);

}  // namespace mv
