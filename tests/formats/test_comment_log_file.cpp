#include <gtest/gtest.h>

#include "formats/comment_log_file.h"

namespace mv {
namespace {

TEST(CommentLogFile, KeepsLinesAndStoresADoubleQuoteAsAnApostrophe) {
    const std::string log = "&chest1 used on town map\r\n\r\nboss: \"Grim\", level 5";
    const std::string bytes = FormatCommentLogFile(log);
    EXPECT_EQ(bytes, "\"&chest1 used on town map\r\n\r\nboss: 'Grim', level 5\"\r\n");
    EXPECT_EQ(ParseCommentLogFile(bytes), "&chest1 used on town map\r\n\r\nboss: 'Grim', level 5");
    EXPECT_EQ(ParseCommentLogFile(FormatCommentLogFile("")), "");
    EXPECT_FALSE(ParseCommentLogFile(""));
}

}  // namespace
}  // namespace mv
