#pragma once
// The "Morvane File Editor": a data file shown item by item as one text
// ("StartSection" before every item) and written back one quoted item per
// line, through the record-line reader and writer.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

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

struct FileEditorLoad {
    std::string view;    // the sections read (all of them on success)
    bool ok = false;
    std::string error;   // the system's text when not ok
};
// Reads the file's items into the view text, every one of them: those
// beyond `count` too, one holding a double quote as it stands in the file, so
// the save writes every item back as it was. Not ok when the file holds
// fewer than `count` items or a double quote inside one of the first `count`
// (it was not read whole); a file longer than kLargestEditedFile is refused
// unread.
FileEditorLoad LoadForEditing(const std::filesystem::path& file, std::size_t count);

// The items of a view text: the text before the first mark is dropped.
std::size_t SectionCount(const std::string& view);

// Writes the view text back, one quoted item per section, as many items as
// the text has sections. Refused (with the notice in `error`, the file
// untouched) when no file was loaded whole, or when the text has fewer
// sections than the kind's `count` items, or when one of those `count`
// sections holds a character a quoted item cannot hold (the sections after
// them are never read, and are written as they stand); a failed write keeps
// the old file and gives the system's text.
struct FileEditorSave {
    bool ok = false;
    bool refused = false;  // a rule refused it: `error` is the notice
    std::string error;
};
FileEditorSave SaveEdited(const std::filesystem::path& file, bool loadedWhole, std::size_t count,
                          const std::string& view);

}  // namespace mv
