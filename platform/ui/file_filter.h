#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mv::platform {

// One entry of a file dialog's filter text "Description|*.a;*.b|...".
struct FileFilterEntry {
    std::string description;            // as written, e.g. "Bitmap (*.bmp)"
    std::vector<std::string> patterns;  // e.g. {"*.a", "*.b"}
};

// Splits a filter text into its entries. A description without a pattern
// after it (an odd count of parts) gets the pattern "*"; blank entries are
// dropped.
std::vector<FileFilterEntry> ParseFileFilter(std::string_view filter);

// The extension a save dialog gives a name typed without one: that of the
// first pattern naming a real one (".mvs" for "Morvane Save (*.mvs)|*.mvs"),
// or "" when the filter has only wildcards ("*.*", "*").
std::string FilterExtension(std::string_view filter);

// `path` with the filter's extension added when its file name (after the
// last "\" or "/") holds no "."; an empty path stays empty.
std::string WithFilterExtension(const std::string& path, std::string_view filter);

// The one rule of every open dialog, real or scripted: the file it opens
// for the name chosen is the name itself when `exists` finds it; else the
// name with the filter's extension (WithFilterExtension) when that one is
// there, the file a save under the typed name made; else the name as chosen.
std::string FileToOpen(const std::string& chosen, std::string_view filter,
                       const std::function<bool(const std::string& path)>& exists);

// One entry in the form the Qt file dialog takes: the description without a
// trailing "(...)", then the patterns in parentheses: "Bitmap (*.bmp)".
std::string QtNameFilter(const FileFilterEntry& entry);

}  // namespace mv::platform
