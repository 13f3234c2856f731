#include <gtest/gtest.h>

#include "formats/comment_log_file.h"
#include "formats/record_line.h"
#include "formats/single_item_file.h"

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

// The log is written anew at every exit: a log read only in part would lose
// the rest of the author's notes, so it is not taken at all.
TEST(CommentLogFile, ALogHoldingMoreThanItsOneTextIsNotTaken) {
    const struct {
        const char* bytes;
        const char* why;
    } damaged[] = {
        {"\"Notes one\"\r\n\"Notes two\"\r\n", kItemsBeyondTheOneText},  // as the file editor writes two sections
        {"\"Notes one\",\"Notes two\"\r\n", kItemsBeyondTheOneText},
        {"\"Notes one\",\r\n", kItemsBeyondTheOneText},
        {"\"Bridge \"fixed\" on day 3\"\r\n", kQuoteInsideItemText},
        {"\"Bridge\" is fixed\r\n", kQuoteInsideItemText},
    };
    for (const auto& d : damaged) {
        std::string why;
        EXPECT_FALSE(ParseCommentLogFile(d.bytes, &why)) << d.bytes;
        EXPECT_EQ(why, d.why) << d.bytes;
    }
    // Cut short, with no closing quote: everything to the end is the log.
    EXPECT_EQ(ParseCommentLogFile("\"Notes one\r\nNotes two"), "Notes one\r\nNotes two");
    // Blanks and line ends after the item are no second item.
    EXPECT_EQ(ParseCommentLogFile("\"Notes\"  \r\n\r\n"), "Notes");
}

}  // namespace
}  // namespace mv
