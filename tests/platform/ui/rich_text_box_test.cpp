/*
 * Checks that RichTextBox counts, selects, replaces and finds text one Windows-1252 byte to a
 * character, with each line break as one character. It also checks that colour and bold belong to
 * a selection and are dropped by a new text. Selection state is set through setSelStart then
 * setSelLength, and each getter is read against what those two calls chose.
 */
#include "platform/ui/rich_text_box.h"

#include <gtest/gtest.h>

namespace mv::platform {
namespace {

TEST(RichTextBox, SelectionStartLengthAndTextWorkOnWindows1252Text) {
    RichTextBox box;
    box.setText("Caf\xE9 \x83 \xDC-hall");  // é, ƒ and Ü are one byte each
    EXPECT_EQ(box.text(), "Caf\xE9 \x83 \xDC-hall");
    EXPECT_EQ(box.textLength(), 13);
    EXPECT_EQ(box.selStart(), 0);
    EXPECT_EQ(box.selLength(), 0);

    // Start 3 and length 5 cover bytes 3 to 7, the three one-byte letters and the two spaces
    // between them, so replacing them with "e" leaves "Cafe-hall" with the caret just after it, at
    // 3 + 1 = 4.
    box.setSelStart(3);
    box.setSelLength(5);
    EXPECT_EQ(box.selText(), "\xE9 \x83 \xDC");
    box.setSelText("e");
    EXPECT_EQ(box.text(), "Cafe-hall");
    EXPECT_EQ(box.selStart(), 4);
    EXPECT_EQ(box.selLength(), 0);

    // Out-of-range values are held to the text.
    box.setSelStart(-4);
    // The negative start is held to 0, and a length of 100 from there reaches only the 9
    // characters of "Cafe-hall".
    EXPECT_EQ(box.selStart(), 0);
    box.setSelLength(100);
    EXPECT_EQ(box.selText(), "Cafe-hall");
    box.setSelStart(100);
    EXPECT_EQ(box.selStart(), 9);

    // The first 20 characters of a longer text, as the event list cuts them.
    box.setText("A very long message indeed, longer than twenty");
    box.setSelStart(0);
    box.setSelLength(20);
    EXPECT_EQ(box.selText(), "A very long message ");
}

TEST(RichTextBox, LineBreaksCountOneCharacter) {
    RichTextBox box;
    // The "\r\n" pair comes back as a single "\n", so start 1 and length 3 cover 'b', the break
    // and 'c'.
    box.setText("ab\r\ncd");
    EXPECT_EQ(box.text(), "ab\ncd");
    box.setSelStart(1);
    box.setSelLength(3);
    EXPECT_EQ(box.selText(), "b\nc");
}

TEST(RichTextBox, ColourAndBoldApplyToTheSelection) {
    RichTextBox box;
    box.setText("one two");
    box.setSelStart(0);
    box.setSelLength(7);
    box.setSelColor(Rgb(220, 220, 220));
    EXPECT_EQ(box.selColor(), Rgb(220, 220, 220));

    box.setSelStart(4);
    box.setSelLength(3);
    box.setSelBold(true);
    box.setSelColor(Rgb(200, 0, 0));
    EXPECT_TRUE(box.selBold());
    EXPECT_EQ(box.selColor(), Rgb(200, 0, 0));

    // Only "two" was made bold and red, so "one" keeps the light grey given to the whole text and
    // is not bold.
    box.setSelStart(0);
    box.setSelLength(3);
    EXPECT_FALSE(box.selBold());
    EXPECT_EQ(box.selColor(), Rgb(220, 220, 220));
    EXPECT_EQ(box.text(), "one two");  // formatting never shows in the text

    // Setting the text drops the formatting.
    box.setText("fresh");
    box.setSelLength(5);
    EXPECT_FALSE(box.selBold());
}

TEST(RichTextBox, FindSelectsTheMatchFromTheStartPosition) {
    RichTextBox box;
    box.setText("Hello #(Player Name), hello again");
    struct Case {
        const char* what;
        int start;
        bool matchCase;
        int want;
    };
    // In the sample text "#(" begins at index 6 and the lower-case "hello" at 22. A start past 22,
    // an empty text or a start beyond the end finds nothing, and a negative start is held to 0.
    const Case cases[] = {
        {"#(", 0, false, 6},
        {"hello", 0, false, 0},  // letter case does not count by default
        {"hello", 0, true, 22},
        {"hello", 1, false, 22},
        {"hello", 23, false, -1},
        {"missing", 0, false, -1},
        {"", 0, false, -1},
        {"again", 100, false, -1},
        {"Hello", -5, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << " from " << c.start);
        box.setSelStart(2);  // a find that fails leaves this selection
        EXPECT_EQ(box.find(c.what, c.start, c.matchCase), c.want);
        if (c.want >= 0) {
            EXPECT_EQ(box.selStart(), c.want);
            // A match selects exactly the searched text, so the length is its byte count.
            EXPECT_EQ(box.selLength(), static_cast<int>(std::string(c.what).size()));
        } else {
            EXPECT_EQ(box.selStart(), 2);
            EXPECT_EQ(box.selLength(), 0);
        }
    }
}

}  // namespace
}  // namespace mv::platform
