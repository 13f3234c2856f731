#include "platform/ui/file_filter.h"

#include <gtest/gtest.h>

namespace mv::platform {
namespace {

TEST(FileFilter, SplitsDescriptionsAndPatternsIntoQtFilters) {
    struct Case {
        const char* filter;
        std::vector<std::string> qt;
    };
    const Case cases[] = {
        {"Windows Bitmap (*.bmp)|*.bmp", {"Windows Bitmap (*.bmp)"}},
        {"Morvane Map (*.mvm)|*.mvm|All Files|*.*", {"Morvane Map (*.mvm)", "All Files (*.*)"}},
        {"Pictures|*.bmp;*.dib", {"Pictures (*.bmp *.dib)"}},
        // The description's own "(...)" gives way to the real patterns.
        {"Text (*.txt)|*.mvc", {"Text (*.mvc)"}},
        {"Sounds", {"Sounds (*)"}},
        {"|*.wav", {"*.wav (*.wav)"}},
        {"", {}},
        {"A|*.a||", {"A (*.a)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        std::vector<std::string> qt;
        for (const FileFilterEntry& e : ParseFileFilter(c.filter)) qt.push_back(QtNameFilter(e));
        EXPECT_EQ(qt, c.qt);
    }
}

// A save dialog's answer gets the filter's first real extension when the
// chosen name has none.
TEST(FileFilter, AddsTheFirstRealExtensionToANameWithoutOne) {
    struct Case {
        const char* path;
        const char* filter;
        const char* saved;
    };
    const Case cases[] = {
        {"C:\\game\\saves\\hero", "Morvane Save (*.mvs)|*.mvs", "C:\\game\\saves\\hero.mvs"},
        {"/game/saves/hero", "Morvane Save (*.mvs)|*.mvs", "/game/saves/hero.mvs"},
        {"/game/saves/hero.mvs", "Morvane Save (*.mvs)|*.mvs", "/game/saves/hero.mvs"},
        {"/game/saves/hero.txt", "Morvane Save (*.mvs)|*.mvs", "/game/saves/hero.txt"},
        // A dot in a folder name is not the file's extension.
        {"/my.game/saves/hero", "Morvane Save (*.mvs)|*.mvs", "/my.game/saves/hero.mvs"},
        {"C:\\my.game\\hero", "Morvane Save (*.mvs)|*.mvs", "C:\\my.game\\hero.mvs"},
        // Wildcards name no extension: the next pattern does.
        {"/p/x", "All|*.*|Pictures|*.bmp;*.dib", "/p/x.bmp"},
        {"/p/x", "All Files|*.*", "/p/x"},
        {"/p/x", "Sounds|*", "/p/x"},
        {"/p/x", "", "/p/x"},
        {"", "Morvane Save (*.mvs)|*.mvs", ""},  // cancelled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " | " + c.filter);
        EXPECT_EQ(WithFilterExtension(c.path, c.filter), c.saved);
    }
}

}  // namespace
}  // namespace mv::platform
