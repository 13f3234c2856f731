#include "formats/saved_event_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace mv {
namespace {

const std::string kGuard =
    "Guard\xA3" "12;7\xA3\xF4&Gold:>=:100\xF4&Door:<>:1\xA3*Guard;Halt!^2*\\maps\\keep.mvm:3:4^3";

TEST(SavedEventFile, OneQuotedItemThenCrLfAndBack) {
    const EventRecord record = EventRecord::Parse(kGuard);
    const std::string bytes = FormatSavedEventFile(record);
    EXPECT_EQ(bytes, "\"" + kGuard + "\"\r\n");
    EXPECT_EQ(SavedEventText(bytes), kGuard);
    EXPECT_EQ(ParseSavedEventFile(bytes), record);
}

TEST(SavedEventFile, BadBytesFailOrReadLeniently) {
    EXPECT_FALSE(ParseSavedEventFile(""));
    // Only the first item is the event; anything after it is ignored.
    EXPECT_EQ(SavedEventText("\"A\xA3-2;-2\xA3\xA3\",\"more\"\r\n"), "A\xA3-2;-2\xA3\xA3");
    // An unterminated quote still gives the event text, not a crash.
    EXPECT_TRUE(ParseSavedEventFile("\"Half\xA3-1;-1"));
}

// A quote would cut the file's one item: such an event is not written at all.
TEST(SavedEventFile, WritesAndReadsAFileAndRefusesAQuote) {
    const auto dir = std::filesystem::temp_directory_path() / "mv_saved_event_test";
    std::filesystem::create_directories(dir);
    const auto path = dir / "guard.mve";

    EventRecord record = EventRecord::Parse(kGuard);
    record.actions = "*Guard;Say 'halt'^2";
    std::string error;
    ASSERT_TRUE(WriteSavedEventFile(path, record, &error)) << error;
    const auto back = ReadSavedEventFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, record);

    EventRecord quoted = record;
    quoted.actions = "*Guard;Say \"halt\"^2";
    EXPECT_FALSE(WriteSavedEventFile(path, quoted, &error));
    EXPECT_NE(error.find("EventActions"), std::string::npos) << error;
    EXPECT_EQ(ReadSavedEventFile(path), record);

    EXPECT_FALSE(ReadSavedEventFile(dir / "missing.mve"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace mv
