#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace mv::platform {

// Paths stored in records are Windows-1252 text relative to the program
// folder, written "\maps\x.mvm". On Linux:
//  - "\" and "/" both separate folders ("\maps/x.mvm" is accepted);
//  - each part is matched to the folder's entries without regard to letter
//    case (data made on Windows names files in any case); an exact match wins,
//    several case-only matches take the first in byte order, and a part with
//    no match keeps its spelling, so the caller sees a missing file;
//  - a path that could leave the program folder is refused (nullopt), which
//    callers treat as a missing file: ".." parts, a leading "/" (a native
//    absolute path), "\\server" or "//server", a drive letter or any other
//    part holding ":";
//  - so is a path whose file really lies outside the program folder once the
//    symbolic links on its way are followed (a link "maps\link.mvm" to a file
//    elsewhere, or a data folder that is a link to another place).
std::optional<std::filesystem::path> ResolveStoredPath(std::string_view stored);

// The key of a stored path: the stored form of the file it opens, spelled
// as the folder's entries are, without its leading and trailing blanks.
// "\maps\Town.mvm", "/MAPS/town.mvm " and "\maps\town.mvm" all key as
// "\maps\town.mvm" when that is the file's name: two stored paths name one
// file when their keys are equal, so paths are compared by their keys. A
// path that could leave the program folder keys as its trimmed text.
std::string StoredPathKey(std::string_view stored);

// Full paths, as the file dialogs return them, are native Linux paths
// ("/home/me/morvane/maps/x.mvm"). As text they keep the file system's own
// bytes (FullPathText / FullPathFromText), so the program folder and the
// folders around it may be named in any alphabet; only the part of a path
// that goes into a record is spelled in Windows-1252 (ToStoredPath,
// RecordSpelling), and a part the code page cannot spell is refused, never
// changed.

// True when full lies inside the program folder (not the folder itself). A
// sibling folder whose name merely begins with the program folder's name is
// outside, and so is a file reached through a link that leads out of the
// folder. Letter case counts, as it does on Linux.
bool InProgramFolder(const std::filesystem::path& full);

// The stored form of a full path inside the program folder: "\maps\x.mvm".
// nullopt when the path is outside, or when a part of it cannot be written in
// Windows-1252 or holds a "\" (it could not be found again from the record).
std::optional<std::string> ToStoredPath(const std::filesystem::path& full);

// The program folder as full-path text, for callers that build "program
// folder followed by a stored path", and the conversions of full paths to and
// from that text (the file system's own bytes, nothing changed).
std::string ProgramFolderText();
std::string FullPathText(const std::filesystem::path& full);
std::filesystem::path FullPathFromText(std::string_view text);

// The Windows-1252 spelling of a name or a path that goes into a record;
// nullopt when the code page cannot spell every character of it.
std::optional<std::string> RecordSpelling(const std::filesystem::path& name);

// The part of a full path that a record may keep: the path below the program
// folder when it lies inside, else the file name alone.
std::filesystem::path RecordPartOf(const std::filesystem::path& full);

// A file's name as record text (its file title, "x.mvm"). Characters the code
// page cannot spell show as "?": for notices, or for names the file dialogs
// have already checked.
std::string FileNameText(const std::filesystem::path& full);

// A full path given as text, as a notice shows it (Windows-1252; characters
// the code page cannot spell show as "?").
std::string ShownPathText(std::string_view fullText);

// Resolves a full path given as text: either the program folder's text
// followed by a stored path (resolved as ResolveStoredPath does), or a native
// path inside the program folder. Anything else, and a file that really lies
// outside through a link, is refused (nullopt).
std::optional<std::filesystem::path> ResolveProgramPathText(std::string_view text);

}  // namespace mv::platform
