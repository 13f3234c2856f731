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

}  // namespace
}  // namespace mv::platform
