// The comment log at the editor's start: read, created, or kept unread.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "editor/map/comment_log.h"
#include "formats/comment_log_file.h"
#include "tests/editor/map/editor_folder.h"

namespace mv::test {
namespace {

class CommentLog : public EditorFolder {
protected:
    std::string Bytes() const {
        std::ifstream in(Under("\\notes.mvc"), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(CommentLog, ReadCreatedOrLeftAlone) {
    // Missing: made with the box's text.
    CommentLogStart start = OpenCommentLog(kDefaultCommentLogText);
    EXPECT_TRUE(start.writable);
    EXPECT_EQ(Bytes(), FormatCommentLogFile(kDefaultCommentLogText));

    // Present: its text comes into the box.
    WriteFile("\\notes.mvc", FormatCommentLogFile("Remember the bridge"));
    start = OpenCommentLog(kDefaultCommentLogText);
    EXPECT_EQ(start.text, "Remember the bridge");
    EXPECT_TRUE(start.writable);

    // Present but unreadable: the author's bytes stay, and the exits leave them.
    const std::string unreadable = "\"Notes one\",\"Notes two\"\r\n";
    WriteFile("\\notes.mvc", unreadable);
    start = OpenCommentLog(kDefaultCommentLogText);
    EXPECT_FALSE(start.writable);
    EXPECT_TRUE(start.unreadable);
    EXPECT_EQ(Bytes(), unreadable);

    // Empty: no notes to lose, so it is made anew, as a missing log is.
    WriteFile("\\notes.mvc", "");
    start = OpenCommentLog(kDefaultCommentLogText);
    EXPECT_TRUE(start.writable);
    EXPECT_FALSE(start.unreadable);
    EXPECT_EQ(start.text, kDefaultCommentLogText);
    EXPECT_EQ(Bytes(), FormatCommentLogFile(kDefaultCommentLogText));
}

}  // namespace
}  // namespace mv::test
