#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/file.h>
#include <unistd.h>

#include "formats/file_steps.h"
#include "formats/record_line.h"
#include "formats/temporary_files.h"
#include "tests/support/larger_than_memory.h"

namespace mv {
namespace {

using Kind = RecordItem::Kind;

std::vector<RecordItem> Parse(std::string_view bytes, std::size_t count) {
    auto items = ParseRecordLine(bytes, count);
    EXPECT_TRUE(items.has_value()) << bytes;
    return items.value_or(std::vector<RecordItem>{});
}

TEST(RecordLine, WritesEachKindOfItem) {
    const std::vector<RecordItem> items = {
        RecordItem::MakeText("\\maps\\newlevel.mvm"), RecordItem::MakeNumber(18), RecordItem::MakeNumber(-2.5),
        RecordItem::MakeTruth(false), RecordItem::MakeEmpty(), RecordItem::MakeText(""), RecordItem::MakeTruth(true),
    };
    EXPECT_EQ(FormatRecordLine(items), "\"\\maps\\newlevel.mvm\",18,-2.5,#FALSE#,,\"\",#TRUE#\r\n");
}

TEST(RecordLine, ReadsEachKindOfItem) {
    const auto items = Parse("\"a,b\",0,-2.5,#TRUE#,#FALSE#,,\"\",word,12abc\r\n", 9);
    ASSERT_EQ(items.size(), 9u);
    EXPECT_EQ(items[0].kind, Kind::Text);
    EXPECT_EQ(items[0].text, "a,b");  // a "," inside a text reads back whole
    EXPECT_EQ(items[1].kind, Kind::Number);
    EXPECT_EQ(items[1].AsValue(), GameValue::Number(0));  // 0 stays a number, not the text "0"
    EXPECT_EQ(items[1].AsText(), "0");
    EXPECT_EQ(items[2].number, -2.5);
    EXPECT_EQ(items[3].AsValue(), GameValue::Truth(true));
    EXPECT_EQ(items[3].AsText(), "True");
    EXPECT_FALSE(items[4].AsTruth());
    EXPECT_EQ(items[5].kind, Kind::Empty);
    EXPECT_TRUE(items[5].AsValue().isEmpty());
    EXPECT_EQ(items[6].kind, Kind::Text);  // "" and nothing both read as empty text
    EXPECT_EQ(items[6].AsText(), items[5].AsText());
    EXPECT_EQ(items[7].AsValue(), GameValue::Text("word"));
    EXPECT_EQ(items[8].AsValue(), GameValue::Text("12abc"));
}

TEST(RecordLine, TextItemsKeepLineEndsAndHighBytes) {
    const std::string text = "line one\r\nline two \xDC\xA3\x83\xC4";
    const std::string bytes = FormatRecordLine({RecordItem::MakeText(text), RecordItem::MakeNumber(3)});
    const auto items = Parse(bytes, 2);
    EXPECT_EQ(items[0].text, text);
    EXPECT_EQ(items[1].number, 3);
}

TEST(RecordLine, OneItemPerLineReadsLikeOneLine) {
    const std::string oneLine = "\"x\",\"18\",7,#TRUE#,\"\"\r\n";
    const std::string perLine = "\"x\"\r\n\"18\"\r\n7\r\n#TRUE#\r\n\"\"\r\n";
    const auto a = Parse(oneLine, 5);
    const auto b = Parse(perLine, 5);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(a[i].AsValue(), b[i].AsValue()) << i;
    // LF alone and CR alone end an item too.
    EXPECT_EQ(Parse("1\n2\r3", 3)[2].number, 3);
}

TEST(RecordLine, TrailingEmptyItemBeforeTheLineEndCounts) {
    const auto items = Parse("\"a\",\r\n", 2);
    EXPECT_EQ(items[1].kind, Kind::Empty);
    // Written and read back: an empty last field survives.
    const std::string bytes = FormatRecordLine({RecordItem::MakeNumber(1), RecordItem::MakeEmpty()});
    EXPECT_EQ(bytes, "1,\r\n");
    EXPECT_EQ(Parse(bytes, 2).size(), 2u);
}

TEST(RecordLine, MissingItemsFailAndExtraItemsAreIgnored) {
    std::string error;
    EXPECT_FALSE(ParseRecordLine("\"a\",\"b\"\r\n", 3, &error).has_value());
    EXPECT_NE(error.find("Input past end of file"), std::string::npos);
    EXPECT_NE(error.find("item 3 of 3"), std::string::npos);
    EXPECT_FALSE(ParseRecordLine("", 1).has_value());
    EXPECT_FALSE(ParseRecordLine("\r\n", 1).has_value());

    const auto items = Parse("\"a\",\"b\",\"c\"\r\n", 2);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].text, "b");
    EXPECT_EQ(ParseAllRecordItems("1,2,3\r\n").size(), 3u);
    EXPECT_EQ(ParseAllRecordItems("1,2,3\r\n", 2).size(), 2u);
}

TEST(RecordLine, DamagedTextItemsDoNotBreakTheReader) {
    // A quote inside a text ends it: the rest up to the next "," is dropped.
    auto items = Parse("\"say \"hi\" now\",5\r\n", 2);
    EXPECT_EQ(items[0].text, "say ");
    EXPECT_EQ(items[1].number, 5);
    // An unclosed quote takes the rest of the file as one item.
    items = Parse("\"open, never closed\r\n", 1);
    EXPECT_EQ(items[0].text, "open, never closed\r\n");
    EXPECT_FALSE(ParseRecordLine("\"open", 2).has_value());
}

TEST(RecordLine, WriterReplacesADoubleQuoteInsideText) {
    const std::string bytes = FormatRecordLine({RecordItem::MakeText("He said \"go\""), RecordItem::MakeNumber(1)});
    EXPECT_EQ(bytes, "\"He said 'go'\",1\r\n");
    const auto items = Parse(bytes, 2);
    EXPECT_EQ(items[0].text, "He said 'go'");
    EXPECT_EQ(items[1].number, 1);
}

TEST(RecordLine, NumberItemsWriteBackAsRead) {
    const auto items = Parse("18,1E+20,0.50\r\n", 3);
    EXPECT_EQ(FormatRecordLine(items), "18,1E+20,0.50\r\n");
    RecordItem changed = items[0];
    changed.number = 20;  // digits that no longer match are rewritten
    EXPECT_EQ(FormatRecordLine({changed}), "20\r\n");
    EXPECT_EQ(RecordItem::FromValue(GameValue::Number(18)).AsValue(), GameValue::Number(18));
    EXPECT_EQ(RecordItem::FromValue(GameValue()).kind, Kind::Empty);
}

class RecordFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("mv_record_line_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(dir_, ec);
    }
    std::filesystem::path dir_;
};

TEST_F(RecordFileTest, WritesThenReadsAFile) {
    const auto path = dir_ / "a.mvc";
    std::string error;
    ASSERT_TRUE(WriteRecordFile(path, {RecordItem::MakeText("x"), RecordItem::MakeNumber(2)}, &error)) << error;
    EXPECT_EQ(ReadFileBytes(path), "\"x\",2\r\n");
    const auto items = ReadRecordFile(path, 2);
    ASSERT_TRUE(items);
    EXPECT_EQ((*items)[1].number, 2);
    // Only the target is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

// A text item holding a double quote would end early when read: the file is
// not written and keeps what it held.
TEST_F(RecordFileTest, ATextItemWithADoubleQuoteIsRefusedAndTheFileStays) {
    const auto path = dir_ / "a.mvc";
    ASSERT_TRUE(WriteFileBytes(path, "\"old\"\r\n"));
    std::string error;
    EXPECT_FALSE(WriteRecordFile(path, {RecordItem::MakeText("say \"hi\""), RecordItem::MakeNumber(2)}, &error));
    EXPECT_NE(error.find("\"\"\""), std::string::npos) << error;
    EXPECT_EQ(ReadFileBytes(path), "\"old\"\r\n");
}

TEST_F(RecordFileTest, MissingOrShortFilesFailWithTheSystemText) {
    std::string error;
    EXPECT_FALSE(ReadRecordFile(dir_ / "none.mvm", 17, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(ReadFileBytes(dir_).has_value());  // a folder is no file
    ASSERT_TRUE(WriteFileBytes(dir_ / "short.mvm", "\"a\"\r\n"));
    EXPECT_FALSE(ReadRecordFile(dir_ / "short.mvm", 17, &error));
    EXPECT_NE(error.find("Input past end of file"), std::string::npos);
}

// A named pipe where a data file was expected once held the program for
// good: the reader waited for a writer that never came.
TEST_F(RecordFileTest, ANamedPipeOrADeviceIsRefusedWithoutWaiting) {
    const auto pipe = dir_ / "itemlist.mvc";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::filesystem::path& path : {pipe, std::filesystem::path("/dev/null")}) {
        SCOPED_TRACE(path.string());
        std::string error;
        auto reading = std::async(std::launch::async, [&] { return ReadFileBytes(path, &error); });
        if (reading.wait_for(std::chrono::seconds(20)) == std::future_status::timeout) {
            ADD_FAILURE() << "the read waits on the pipe";
            // A writer that comes and goes lets the waiting read end.
            ::close(::open(pipe.c_str(), O_WRONLY));
        }
        EXPECT_FALSE(reading.get().has_value());
        EXPECT_EQ(error, kNotAPlainFileText);
    }
}

using test::PeakMemoryKilobytes;

// A file of a kind that is never long is read only as far as that kind can
// be: a gigabyte where a few hundred bytes were expected (an archive saved
// in the wrong folder, here a sparse file) is refused without being read.
TEST_F(RecordFileTest, AFileLongerThanItsKindCanBeIsRefusedUnread) {
    constexpr std::size_t kLimit = 1000;
    const auto exact = dir_ / "exact.mvv";
    ASSERT_TRUE(WriteFileBytes(exact, std::string(kLimit, 'x')));
    EXPECT_EQ(ReadFileBytesWithin(exact, kLimit), std::string(kLimit, 'x'));
    const auto over = dir_ / "over.mvv";
    ASSERT_TRUE(WriteFileBytes(over, std::string(kLimit + 1, 'x')));
    std::string error;
    EXPECT_FALSE(ReadFileBytesWithin(over, kLimit, &error));
    EXPECT_EQ(error, kFileTooLongText);

    const auto huge = dir_ / "archive.zip";
    std::ofstream(huge).close();
    std::filesystem::resize_file(huge, std::uintmax_t{1} << 30);
    const long peakBefore = PeakMemoryKilobytes();
    error.clear();
    EXPECT_FALSE(ReadFileBytesWithin(huge, kLimit, &error));
    EXPECT_EQ(error, kFileTooLongText);
    EXPECT_LT(PeakMemoryKilobytes() - peakBefore, 16 * 1024);
}

// A file of a kind without a length of its own is read only when the free
// memory can hold it while it is worked on: a file larger than memory picked
// by mistake (here sparse, taking no disk) is refused unread, by every

// A kind whose readers take their items within a bound applies it to those
// items, line end and all: what follows them is never read, however long,
// and a file is read only as far as the bound, whatever its size.
TEST_F(RecordFileTest, TheBoundOfAReaderIsOnTheItemsItTakes) {
    constexpr std::size_t kLimit = 1000;
    const std::string fits = "\"" + std::string(kLimit - 4, 'x') + "\"\r\n";  // kLimit bytes
    const std::string note = "\"" + std::string(70000, 'n') + "\"\r\n";
    const struct {
        const char* what;
        std::size_t count;
        std::string bytes;
        std::optional<std::string> read;  // nothing: refused
    } cases[] = {
        {"an item as long as the bound", 1, fits, fits},
        {"... with a long note after it", 1, fits + note, fits},
        {"... after it on the same line", 1, fits.substr(0, kLimit - 2) + "," + note, fits.substr(0, kLimit - 2) + ","},
        {"an item whose line end passes the bound", 1, "\"" + std::string(kLimit - 3, 'x') + "\"\r\n" + note,
         std::nullopt},
        {"an item longer than the bound", 1, "\"" + std::string(kLimit, 'x') + "\"\r\n", std::nullopt},
        {"a long file of short items", 2, "\"a\",\"b\"\r\n" + note, "\"a\",\"b\"\r\n"},
        {"the second of two items too long", 2, "\"a\"\r\n" + note, std::nullopt},
        {"a short file, read whole", 1, "\"a\"\r\n\"b\"\r\n", "\"a\"\r\n\"b\"\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = dir_ / "bounded.mvv";
        ASSERT_TRUE(WriteFileBytes(file, c.bytes));
        std::string error;
        EXPECT_EQ(ReadItemsWithin(file, c.count, kLimit, &error), c.read);
        if (!c.read) {
            EXPECT_EQ(error, kItemsTooLongText);
        }
    }

    // A gigabyte after the item, or in it (sparse files), is never read.
    const long peakBefore = PeakMemoryKilobytes();
    for (const bool closed : {true, false}) {
        const auto huge = dir_ / "archive.zip";
        ASSERT_TRUE(WriteFileBytes(huge, closed ? "\"Isle\"\r\n" : "\"Isle"));
        std::filesystem::resize_file(huge, std::uintmax_t{1} << 30);
        EXPECT_EQ(ReadItemsWithin(huge, 1, kLimit), closed ? std::optional<std::string>("\"Isle\"\r\n") : std::nullopt);
    }
    EXPECT_LT(PeakMemoryKilobytes() - peakBefore, 16 * 1024);
}
// reader, where reserving its size would end the program.
TEST_F(RecordFileTest, AFileLargerThanTheFreeMemoryIsRefusedUnread) {
    const auto huge = dir_ / "video.mvm";
    test::WriteSparseFile(huge, "", test::SizeLargerThanMemory());
    const long peakBefore = PeakMemoryKilobytes();
    std::string error;
    EXPECT_FALSE(ReadFileBytes(huge, &error));
    EXPECT_EQ(error, kFileTooLargeText);
    error.clear();
    EXPECT_FALSE(ReadRecordFile(huge, 17, &error));
    EXPECT_EQ(error, kFileTooLargeText);
    EXPECT_LT(PeakMemoryKilobytes() - peakBefore, 16 * 1024);
    // A file the memory can hold is read whole.
    const auto small = dir_ / "small.mvm";
    ASSERT_TRUE(WriteFileBytes(small, std::string(100000, 'x')));
    EXPECT_EQ(ReadFileBytes(small)->size(), 100000u);
}

TEST_F(RecordFileTest, AFailedWriteKeepsTheOldFile) {
    const auto path = dir_ / "keep.mvs";
    ASSERT_TRUE(WriteFileBytes(path, "old\r\n"));
    std::string error;
    // The target cannot be replaced by a file while a folder stands there.
    EXPECT_FALSE(WriteFileBytes(dir_, "new", &error));
    EXPECT_FALSE(error.empty());
    // A folder that does not exist cannot take the temporary file.
    error.clear();
    EXPECT_FALSE(WriteFileBytes(dir_ / "no such folder" / "x.mvs", "new", &error));
    EXPECT_FALSE(error.empty());
    // A folder without write permission keeps the old file whole.
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    if (!std::ofstream(dir_ / "probe")) {  // not when running with rights that ignore permissions
        error.clear();
        EXPECT_FALSE(WriteFileBytes(path, "new\r\n", &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(ReadFileBytes(path), "old\r\n");
    }
}

// The temporary file once had a fixed name, so a link planted there sent the
// new bytes to a file outside the folder.
TEST_F(RecordFileTest, AWriteNeverFollowsALinkPlantedBesideTheTarget) {
    const auto outside = dir_ / "outside.txt";
    ASSERT_TRUE(WriteFileBytes(outside, "precious\r\n"));
    std::filesystem::create_directories(dir_ / "saves");
    const auto target = dir_ / "saves" / "hero.mvs";
    for (const char* planted : {".~writing", ".saving", ".tmp"}) {
        std::filesystem::path link = target;
        link += planted;
        std::filesystem::create_symlink(outside, link);
    }
    std::string error;
    ASSERT_TRUE(WriteFileBytes(target, "new\r\n", &error)) << error;
    EXPECT_EQ(ReadFileBytes(outside), "precious\r\n");
    EXPECT_EQ(ReadFileBytes(target), "new\r\n");
    EXPECT_FALSE(std::filesystem::is_symlink(target));
}

// A save of several files touches none until all are written, and puts back
// what it replaced when a later one cannot be put in place.
TEST_F(RecordFileTest, FilesWrittenTogetherAreAllReplacedOrNone) {
    namespace fs = std::filesystem;
    const auto first = dir_ / "forest.bmp";
    const auto second = dir_ / "forest.mvt";
    ASSERT_TRUE(WriteFilesTogether({{first, "old picture"}, {second, "old values"}}));
    EXPECT_EQ(ReadFileBytes(first), "old picture");
    EXPECT_EQ(ReadFileBytes(second), "old values");

    struct Case {
        const char* name;
        fs::path second;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"read-only second file", second, [&] { fs::permissions(second, fs::perms::owner_read); }},
        {"second folder missing", dir_ / "none" / "x.mvt", [] {}},
        {"second a folder", dir_, [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        std::string error;
        EXPECT_FALSE(WriteFilesTogether({{first, "new picture"}, {c.second, "new values"}}, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(ReadFileBytes(first), "old picture");
        EXPECT_EQ(ReadFileBytes(second), "old values");
        EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 2);  // no temporary file left
    }

    // The first file put in place turns the second's folder away (a link to
    // a folder replaced by a file): the first gets its old file back.
    fs::create_directories(dir_ / "real");
    fs::create_symlink(dir_ / "real", dir_ / "link");
    std::string error;
    EXPECT_FALSE(WriteFilesTogether({{dir_ / "link", "new"}, {dir_ / "link" / "y.mvt", "new values"}}, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_symlink(dir_ / "link"));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 4);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "real"), {}), 0);
}

// The temporary file once took the target's name and 18 bytes more, so a
// name of 240 bytes or more, which the file system takes, could not be
// written ("File name too long").
TEST_F(RecordFileTest, AnyNameTheFileSystemTakesCanBeWritten) {
    for (const std::size_t length : {240u, 255u}) {
        SCOPED_TRACE(length);
        const auto first = dir_ / (std::string(length - 4, 'a') + ".mvs");
        const auto second = dir_ / (std::string(length - 4, 'b') + ".mvt");
        std::string error;
        ASSERT_TRUE(WriteFileBytes(first, "old\r\n", &error)) << error;
        ASSERT_TRUE(WriteFileBytes(first, "new\r\n", &error)) << error;
        EXPECT_EQ(ReadFileBytes(first), "new\r\n");
        // A save of several files keeps each old file aside under a name of
        // its own as well.
        ASSERT_TRUE(WriteFilesTogether({{first, "one"}, {second, "two"}}, &error)) << error;
        ASSERT_TRUE(WriteFilesTogether({{first, "three"}, {second, "four"}}, &error)) << error;
        EXPECT_EQ(ReadFileBytes(first), "three");
        EXPECT_EQ(ReadFileBytes(second), "four");
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 4);
}

// A write killed in its middle left its temporary file beside the target for
// good. The next write into that folder clears such leftovers: files named
// as ours that no write at work holds, and nothing else.
TEST_F(RecordFileTest, LeftoversOfKilledWritesAreClearedAndNothingElse) {
    namespace fs = std::filesystem;
    const auto outside = dir_ / "outside.txt";
    ASSERT_TRUE(WriteFileBytes(outside, "precious"));
    fs::create_directories(dir_ / "saves");
    auto in = [&](const char* name) { return dir_ / "saves" / name; };
    // Planted without our writer, which would clear the ones planted before.
    auto plant = [&](const char* name, const char* text) { std::ofstream(in(name), std::ios::binary) << text; };
    const char* leftovers[] = {".mv~0123456789abcdef", "hero.mvs.~00ff00ff00ff00ff"};
    for (const char* name : leftovers) plant(name, "half a save");
    const char* others[] = {".mv~0123456789abcdeg", ".mv~0123", ".mv~0123456789ABCDEF", "hero.mvs", ".~0123456789abcdef",
                            "notes.mv~0123456789abcdef"};
    for (const char* name : others) plant(name, "keep");
    fs::create_symlink(outside, in(".mv~1111111111111111"));
    fs::create_directory(in(".mv~2222222222222222"));
    // A write at work in another program holds its temporary file.
    plant(".mv~3333333333333333", "being written");
    const int atWork = ::open(in(".mv~3333333333333333").c_str(), O_RDONLY);
    ASSERT_GE(atWork, 0);
    ASSERT_EQ(::flock(atWork, LOCK_EX), 0);

    std::string error;
    ASSERT_TRUE(WriteFileBytes(in("other.mvs"), "new", &error)) << error;
    for (const char* name : leftovers) EXPECT_FALSE(fs::exists(fs::symlink_status(in(name)))) << name;
    for (const char* name : others) EXPECT_EQ(ReadFileBytes(in(name)), "keep") << name;
    EXPECT_TRUE(fs::is_symlink(in(".mv~1111111111111111")));
    EXPECT_TRUE(fs::is_directory(in(".mv~2222222222222222")));
    EXPECT_EQ(ReadFileBytes(outside), "precious");
    EXPECT_EQ(ReadFileBytes(in(".mv~3333333333333333")), "being written");
    ::close(atWork);
    EXPECT_EQ(ReadFileBytes(in("other.mvs")), "new");
}

// Making a temporary file and locking it were two steps: another program's
// clearing of leftovers took a save's new file between them, and that save
// failed with "No such file or directory".
TEST_F(RecordFileTest, ASaveHeldBetweenMakingAndLockingItsTemporaryIsNoLeftover) {
    std::mutex m;
    std::condition_variable changed;
    bool held = false, mayGoOn = false;
    static thread_local bool firstSaver = false;
    WatchFileSteps([&](FileStep step, const std::filesystem::path& path) {
        if (firstSaver && step == FileStep::Lock && IsTemporaryName(path.filename().string())) {
            std::unique_lock lock(m);
            held = true;
            changed.notify_all();
            changed.wait(lock, [&] { return mayGoOn; });
        }
        return 0;
    });
    bool firstSaved = false;
    std::string firstError;
    std::thread first([&] {
        firstSaver = true;
        firstSaved = WriteFileBytes(dir_ / "first.mvs", "first", &firstError);
    });
    {
        std::unique_lock lock(m);
        changed.wait(lock, [&] { return held; });
    }
    std::string error;
    EXPECT_TRUE(WriteFileBytes(dir_ / "second.mvs", "second", &error)) << error;
    {
        const std::lock_guard lock(m);
        mayGoOn = true;
        changed.notify_all();
    }
    first.join();
    WatchFileSteps({});
    EXPECT_TRUE(firstSaved) << firstError;
    EXPECT_EQ(ReadFileBytes(dir_ / "first.mvs"), "first");
    EXPECT_EQ(ReadFileBytes(dir_ / "second.mvs"), "second");
}

TEST_F(RecordFileTest, AReadOnlyFileIsRefusedAndKeptAsItWas) {
    namespace fs = std::filesystem;
    const auto path = dir_ / "hero.mvs";
    ASSERT_TRUE(WriteFileBytes(path, "old\r\n"));
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
    std::string error;
    EXPECT_FALSE(WriteFileBytes(path, "new\r\n", &error));
    EXPECT_EQ(error, kReadOnlyFileText);
    EXPECT_EQ(ReadFileBytes(path), "old\r\n");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), {}), 1);  // no temporary file left

    // A writable file keeps its own permissions when replaced.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(WriteFileBytes(path, "new\r\n", &error)) << error;
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

}  // namespace
}  // namespace mv
