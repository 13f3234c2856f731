#pragma once
// The "Morvane File Editor": a data file shown item by item as one text
// ("StartSection" before every item) and written back one quoted item per
// line, through the record-line reader and writer. Load then save with
// nothing typed keeps every item: each reads back as it read before.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "formats/file_mark.h"
#include "state/held_file.h"

namespace mv {

inline constexpr const char* kSectionMark = "StartSection";
inline constexpr const char* kNotSupported = "That is not a supported file type!";
inline constexpr const char* kFileEditorBox = "Morvane File Editor";
// The largest file the editor's text box is given. The largest map (500 x 500
// cells, every item filled) takes a few megabytes; the box holds many copies
// of what it shows, so a file far beyond any of its kinds is refused unread
// rather than left to run the program out of memory.
inline constexpr std::size_t kLargestEditedFile = std::size_t{256} << 20;

// Items of a file kind by the name's last three letters (lower case only):
// 17 for "mvm" and "mvs", 1 for "mvt", "mve", "mvc", "mvl", "mvv"; nothing
// for any other name.
std::optional<std::size_t> FileEditorItemCount(const std::string& fileName);

// What the readers of a file kind take besides its item count, so that a
// file the editor saves is one they read.
struct FileEditorLimits {
    // The most items the file may hold: the comment log is its one item.
    std::size_t mostItems = std::numeric_limits<std::size_t>::max();
    // The bytes within which the readers read the items they take (a
    // vantor's record, a tileset looked for through its folder).
    std::size_t itemBytes = std::numeric_limits<std::size_t>::max();
};
// By the name's last three letters, as FileEditorItemCount; `commentLog`
// when the file is the level editor's comment log.
FileEditorLimits FileEditorLimitsOf(const std::string& fileName, bool commentLog);

struct FileEditorLoad {
    std::vector<std::string> items;  // the text of each item read (all of them on success)
    bool ok = false;
    std::string error;  // the system's text when not ok
    FileMark mark;      // of the bytes read, when any were
};
// Reads every item of the file as the readers read it (ReadAsTheReadersDo:
// the editor shows, and its save starts from, one save's file),
// those beyond `count` too: what the view does not hold, the save would not
// write back. An item is shown as the record reader reads it, unless a
// double quote stands inside it: such an item beyond the count is never
// read, and is shown as it stands in the file (its quotes included) to be
// written back so. Not ok when the file holds fewer than `count` items or a
// double quote inside one of the first `count` (it was not read whole); a
// file longer than kLargestEditedFile is refused unread.
FileEditorLoad LoadForEditing(const std::filesystem::path& file, std::size_t count);

// The file editor, as a question about a file changed under it names it.
inline constexpr FileHolder kFileEditorHolder{"into the file editor", "the file editor's text"};

// The questions the editor asks before it writes a file, in order; the save
// goes on only when each is answered Yes. `changedSinceLoaded`: the file was
// saved by someone else since it was loaded; `dropsUnsavedLog`: the file is
// the comment log, and the log box holds notes not saved that the saved text
// would replace.
std::vector<std::string> FileEditorSaveQuestions(const std::string& fileName, bool changedSinceLoaded,
                                                 bool dropsUnsavedLog);

// Writes the sections back, one item a line, as many items as there are
// sections: a section is written as one quoted item, or, when it holds a
// double quote (an item beyond the count shown as it stood), as it stands.
// Refused (with the notice in `error`, the file untouched) when no file was
// loaded whole; when there are fewer sections than the kind's `count` items,
// or more than `limits` allow; when one of the first `count` sections holds
// a character a quoted item cannot hold; when a section written as it stands
// would not read back as one item; or when the items the kind reads would be
// longer than its readers take. Once none of these refuses it, `mayWrite`
// (when given) is asked whether to write: false keeps the file as it is.
// A failed write keeps the old file and gives the system's text.
struct FileEditorSave {
    bool ok = false;
    bool refused = false;      // a rule refused it: `error` is the notice
    bool held = false;         // mayWrite said no: nothing was written
    std::string error;
    FileMark written;          // of the bytes written, when ok
};
FileEditorSave SaveEdited(const std::filesystem::path& file, bool loadedWhole, std::size_t count,
                          const FileEditorLimits& limits, const std::vector<std::string>& sections,
                          const std::function<bool()>& mayWrite = {});

}  // namespace mv
