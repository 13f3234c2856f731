// The settling of a save of two files that was cut short, from every state
// the disk can hold for each file: its target holding the old bytes, the new
// ones, bytes edited by hand or nothing; the new file beside it or not; the
// old file kept aside or not; the old and new bytes the same or not; a file
// that was new to the save. And in each column: the two files in one folder
// or in two; what the save reported (failed: the record stands whole; done:
// the first folder's copy is gone, the other's stands); the files of ours
// (new and kept aside) of neither, either or both files unreadable. Settled,
// and also killed or failed at each step of that settling and settled
// again: a save reported done keeps every target as it stands; one reported
// failed is put back to the old set, an edit keeping its edit with the rest
// old, and is read so until it is; where the old set cannot be had, the
// targets are read as they stand; nothing is refused; no bytes that were
// there are lost but those a whole save or an edit took the place of; the
// record goes once the set is whole, and a notice says what the files hold
// where that is not one save's.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "formats/file_mark.h"
#include "formats/file_steps.h"
#include "formats/record_line.h"
#include "formats/save_notices.h"
#include "formats/save_record.h"
#include "formats/settled_saves.h"
#include "formats/temporary_files.h"
#include "tests/support/file_step_faults.h"

namespace mv {
namespace {

namespace fs = std::filesystem;

// What the target of a file holds when the settling begins.
enum class AtTarget { Old, New, Edited, Nothing };

// One file of the save as the settling finds it.
struct FileState {
    bool hadOld = true;      // a file stood at the target before the save
    bool sameBytes = false;  // the save wrote the bytes the file held
    AtTarget target = AtTarget::Old;
    bool fresh = false;  // the new file waits beside the target
    bool kept = false;   // the old file kept aside is there
};

std::string Describe(const FileState& f) {
    static const char* const kTargets[] = {"old", "new", "edited", "nothing"};
    std::string text = std::string(f.hadOld ? "" : "no file before, ") + (f.sameBytes ? "same bytes, " : "") +
                       "target " + kTargets[static_cast<int>(f.target)];
    if (f.fresh) text += ", new file there";
    if (f.kept) text += ", old file kept";
    return text;
}

// Every state a file can be found in, each once: with the same bytes an old
// target is a new one too; where there was no file, the old target is no
// file and nothing was kept aside.
std::vector<FileState> EveryFileState() {
    std::vector<FileState> states;
    for (const bool hadOld : {true, false})
        for (const bool same : {false, true})
            for (const AtTarget target : {AtTarget::Old, AtTarget::New, AtTarget::Edited, AtTarget::Nothing})
                for (const bool fresh : {false, true})
                    for (const bool kept : {false, true}) {
                        if (same && target == AtTarget::New) continue;
                        if (!hadOld && (same || kept || target == AtTarget::Nothing)) continue;
                        states.push_back({hadOld, same, target, fresh, kept});
                    }
    return states;
}

// The columns of the table: where the files lie, what the writer reported,
// whether the files of ours (the new files and the old ones kept aside)
// can be read. A save reported done in one folder leaves no record at all.
struct Column {
    bool twoFolders = false;
    bool reportedDone = false;
    bool unreadable = false;
};

std::string Describe(const Column& c) {
    return std::string(c.twoFolders ? "two folders" : "one folder") + ", reported " +
           (c.reportedDone ? "done" : "failed") + (c.unreadable ? ", no file of ours readable" : "");
}

const Column kOneFolderFailed{false, false, false}, kTwoFoldersFailed{true, false, false}, kTwoFoldersDone{true, true, false};

std::vector<Column> EveryColumn() {
    std::vector<Column> columns;
    for (const Column where : {kOneFolderFailed, kTwoFoldersFailed, kTwoFoldersDone})
        for (const bool unreadable : {false, true}) columns.push_back({where.twoFolders, where.reportedDone, unreadable});
    return columns;
}

// What the targets hold once settled.
enum class Outcome {
    Old,            // the old set: the record is gone
    EditsKept,      // the edits, and the other files old: the record is gone
    New,            // the old set cannot be had any more: the new one stands, the record is gone
    WaitsReadable,  // the new set, read as it stands; the record waits for an old file of ours to be readable
    Untouched,      // neither set can be had: nothing is touched, the record stays
    Done,           // reported done: every target as it stands, the record is gone
};

const char* const kNames[] = {"forest.bmp", "forest.mvt"};
const char* const kTemporaries[] = {".mv~00000000000000a1", ".mv~00000000000000a2"};
const char* const kKept[] = {".mv~00000000000000b1", ".mv~00000000000000b2"};
constexpr const char* kRecordName = ".mv~00000000000000c0.set";
// How the files of ours of each file fail to be read.
const int kUnreadableErrors[] = {EACCES, EIO};

FileMark MarkOf(std::string_view bytes) { return MarkOfPieces(std::span<const std::string_view>(&bytes, 1)); }

// The scratch folder: a folder in memory where there is one, so the
// settlings' flushes of the folder cost nothing.
fs::path ScratchRoot() {
    std::error_code ec;
    if (fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return fs::temp_directory_path();
}

class Settling : public testing::Test {
protected:
    void SetUp() override {
        root_ = ScratchRoot() / ("mv_settling_" + std::to_string(::getpid()) + "_" +
                                 testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        ForgetSaveNotices();
    }
    void TearDown() override {
        WatchFileSteps({});
        WatchFileReads({});
        fs::remove_all(root_);
        ForgetSaveNotices();
    }

    fs::path Folder(std::size_t i) const { return root_ / (i == 1 && column_.twoFolders ? "maps" : "tilesets"); }
    std::vector<fs::path> Folders() const {
        if (column_.twoFolders) return {Folder(0), Folder(1)};
        return {Folder(0)};
    }
    std::string Old(std::size_t i) const { return std::string("the old bytes of ") + kNames[i]; }
    std::string New(std::size_t i) const {
        return row_[i].sameBytes ? Old(i) : std::string("the new bytes of ") + kNames[i] + ", longer";
    }
    std::string Edit(std::size_t i) const { return std::string("edited by hand: ") + kNames[i]; }
    fs::path Target(std::size_t i) const { return Folder(i) / kNames[i]; }
    // The copies of the record the row's save left.
    std::vector<fs::path> RecordCopies() const {
        std::vector<fs::path> copies;
        for (const fs::path& folder : Folders())
            if (fs::exists(folder / kRecordName)) copies.push_back(folder / kRecordName);
        return copies;
    }

    static void Put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
    // The bytes of a file, plainly (the table reads thousands of small files).
    static std::optional<std::string> Bytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The folders as the row has them, with the record of the save.
    void Build() {
        fs::remove_all(root_);
        for (const fs::path& folder : Folders()) fs::create_directories(folder);
        std::vector<SaveRecord> records(Folders().size());
        for (std::size_t k = 0; k < records.size(); ++k) {
            records[k].copy = k;
            for (const fs::path& other : Folders()) records[k].ways.push_back(FolderWay(Folders()[k], other));
        }
        for (std::size_t i = 0; i < row_.size(); ++i) {
            const FileState& f = row_[i];
            SaveRecordEntry e{kNames[i], kTemporaries[i], MarkOf(New(i)), "", {}};
            if (f.hadOld) {
                e.kept = kKept[i];
                e.old = MarkOf(Old(i));
            }
            records[column_.twoFolders ? i : 0].entries.push_back(e);
            switch (f.target) {
                case AtTarget::Old:
                    if (f.hadOld) Put(Target(i), Old(i));
                    break;
                case AtTarget::New: Put(Target(i), New(i)); break;
                case AtTarget::Edited: Put(Target(i), Edit(i)); break;
                case AtTarget::Nothing: break;
            }
            if (f.fresh) Put(Folder(i) / kTemporaries[i], New(i));
            // The old file is kept aside as a second name of the target, as a save keeps it.
            if (f.kept && f.target == AtTarget::Old) fs::create_hard_link(Target(i), Folder(i) / kKept[i]);
            else if (f.kept) Put(Folder(i) / kKept[i], Old(i));
        }
        // Reported done, the first folder's copy went at the commit point.
        for (std::size_t k = column_.reportedDone ? 1 : 0; k < records.size(); ++k)
            Put(Folders()[k] / kRecordName, SaveRecordBytes(records[k]));
        WatchFileReads([this](const fs::path& path) {
            for (std::size_t i = 0; i < 2; ++i)
                if (column_.unreadable && FolderOf(path) == Folder(i) &&
                    (path.filename() == kTemporaries[i] || path.filename() == kKept[i]))
                    return kUnreadableErrors[i];
            return 0;
        });
        ForgetSaveNotices();
    }

    // Every file of the folders, by folder and name.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> files;
        for (const fs::path& folder : Folders())
            for (const auto& entry : fs::directory_iterator(folder))
                files[folder.filename().string() + "/" + entry.path().filename().string()] =
                    Bytes(entry.path()).value_or("<unreadable>");
        return files;
    }
    std::string Key(std::size_t i) const { return Folder(i).filename().string() + "/" + kNames[i]; }

    // What the two targets hold (nothing: no file), in a snapshot.
    using Pair = std::vector<std::optional<std::string>>;
    Pair TargetsIn(const std::map<std::string, std::string>& files) const {
        Pair pair;
        for (std::size_t i = 0; i < 2; ++i) {
            const auto found = files.find(Key(i));
            pair.push_back(found == files.end() ? std::nullopt : std::optional(found->second));
        }
        return pair;
    }
    // The sets the row's save may leave.
    Pair OldSet() const {
        Pair pair;
        for (std::size_t i = 0; i < 2; ++i) pair.push_back(row_[i].hadOld ? std::optional(Old(i)) : std::nullopt);
        return pair;
    }
    Pair NewSet() const { return {New(0), New(1)}; }
    Pair EditsWithTheRestOld() const {
        Pair pair = OldSet();
        for (std::size_t i = 0; i < 2; ++i)
            if (row_[i].target == AtTarget::Edited) pair[i] = Edit(i);
        return pair;
    }

    // The set a settling must leave of the row.
    Outcome ExpectedOutcome() const {
        if (column_.reportedDone) return Outcome::Done;
        bool back = true, allNew = true, edited = false, gone = false, unreadable = false;
        for (std::size_t i = 0; i < 2; ++i) {
            const FileState& f = row_[i];
            const bool needsBack = f.target == AtTarget::New || f.target == AtTarget::Nothing;
            const bool needsKept = needsBack && f.hadOld;
            back = back && (!needsKept || (f.kept && !column_.unreadable));
            allNew = allNew && (f.target == AtTarget::New || (f.sameBytes && f.target == AtTarget::Old));
            edited = edited || f.target == AtTarget::Edited;
            gone = gone || (needsKept && !f.kept);
            unreadable = unreadable || (needsKept && f.kept && column_.unreadable);
        }
        if (back) return edited ? Outcome::EditsKept : Outcome::Old;
        if (allNew) return unreadable && !gone ? Outcome::WaitsReadable : Outcome::New;
        return Outcome::Untouched;
    }
    // What a reader must take of the row, the folders as they are in `files`.
    Pair ExpectedRead(const std::map<std::string, std::string>& files) const {
        switch (ExpectedOutcome()) {
            case Outcome::Old: return OldSet();
            case Outcome::EditsKept: return EditsWithTheRestOld();
            case Outcome::New: return NewSet();
            case Outcome::WaitsReadable:
            case Outcome::Untouched:
            case Outcome::Done: break;
        }
        return TargetsIn(files);
    }

    // Reads the set as a reader does, each file from where the settling
    // says: what it took, or nothing when it was refused a file.
    std::optional<Pair> Read() const {
        std::optional<Pair> read;
        const bool confirmed = ReadAsOneSave(Folders(), [&](const SettledFolders& settled) {
            read = Pair{};
            for (std::size_t i = 0; i < 2; ++i) {
                std::string why;
                const std::optional<fs::path> from = settled.Source(Target(i), &why);
                if (!from && why != SystemErrorText(ENOENT)) {
                    ADD_FAILURE() << Target(i) << " was refused: " << why;
                    read.reset();
                    return;
                }
                read->push_back(from ? Bytes(*from) : std::nullopt);
            }
        });
        EXPECT_TRUE(confirmed);
        return read;
    }

    // What the files hold as a notice names them.
    FileHeld HeldAtStart(std::size_t i) const {
        switch (row_[i].target) {
            case AtTarget::Old:
                return {Target(i), row_[i].hadOld ? FileHeld::What::Before : FileHeld::What::Nothing};
            case AtTarget::New: return {Target(i), FileHeld::What::Saved};
            case AtTarget::Edited: return {Target(i), FileHeld::What::ChangedSince};
            case AtTarget::Nothing: break;
        }
        return {Target(i), FileHeld::What::Nothing};
    }

    // Settled again after what came before, as a reader settles it, and
    // read: the outcome the rule gives, no bytes lost but those whose place
    // a whole save or an edit took, the record gone unless nothing could be
    // acted on, and a notice saying what was done unless it is one save's
    // set. `copies`: the copies of the record that stood when this run of
    // the program began.
    void ExpectSettled(const std::map<std::string, std::string>& before, const std::vector<fs::path>& copies) {
        const auto stood = [&](const fs::path& folder) {
            return std::find(copies.begin(), copies.end(), folder / kRecordName) != copies.end();
        };
        const bool recordStood = !copies.empty();
        const std::optional<Pair> read = Read();
        const std::vector<SaveNotice> told = TakeSaveNotices();
        const std::map<std::string, std::string> after = Snapshot();
        const Outcome expected = ExpectedOutcome();
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, ExpectedRead(after));
        if (expected == Outcome::Untouched || expected == Outcome::WaitsReadable) {
            // Nothing acted on: all stays, and what each file holds is told.
            EXPECT_EQ(after, before);
            ASSERT_EQ(told.size(), recordStood ? 1u : 0u);
            for (const SaveNotice& notice : told) {
                EXPECT_EQ(notice.kind, SaveNotice::Kind::NotFinished);
                ASSERT_EQ(notice.files.size(), 2u);
                for (std::size_t i = 0; i < 2; ++i) {
                    EXPECT_EQ(notice.files[i].file, HeldAtStart(i).file);
                    EXPECT_EQ(notice.files[i].what, HeldAtStart(i).what) << kNames[i];
                }
                // The file that cannot be read is named, and what to do about it.
                if (expected == Outcome::WaitsReadable) {
                    const auto blocks = [&](std::size_t i) {
                        const bool needsBack = row_[i].target == AtTarget::New || row_[i].target == AtTarget::Nothing;
                        return needsBack && row_[i].hadOld && row_[i].kept && column_.unreadable;
                    };
                    const std::size_t i = blocks(0) ? 0 : 1;
                    EXPECT_NE(notice.detail.find(std::string(kKept[i]) + ", which cannot be read (" +
                                                 SystemErrorText(kUnreadableErrors[i]) + ")"),
                              std::string::npos)
                        << notice.detail;
                    EXPECT_NE(notice.detail.find("make that file readable"), std::string::npos) << notice.detail;
                }
            }
            return;
        }
        EXPECT_TRUE(RecordCopies().empty());
        EXPECT_EQ(TargetsIn(after), ExpectedRead(before));
        // A save reported done keeps its own bytes wherever the author left
        // them; one put back keeps every byte but its new ones, and the old
        // ones of a file edited since.
        for (const auto& [name, bytes] : before) {
            bool there = false;
            for (const auto& [otherName, otherBytes] : after) there = there || otherBytes == bytes;
            if (there || fs::path(name).filename() == kRecordName) continue;
            bool replaced = false;
            for (std::size_t i = 0; i < 2; ++i) {
                replaced = replaced || expected == Outcome::Done ||
                           (bytes == New(i) && expected != Outcome::New) ||
                           (row_[i].hadOld && bytes == Old(i) &&
                            (expected == Outcome::New || row_[i].target == AtTarget::Edited));
            }
            EXPECT_TRUE(replaced) << name << " held \"" << bytes << "\", which is lost";
        }
        // Told once, where the record stood, what the edits kept. (A copy
        // taken away by a settling stopped on its way names no file of its
        // folder any more.)
        const std::size_t edited = row_[0].target == AtTarget::Edited ? 0 : 1, other = 1 - edited;
        std::size_t changedSince = 0;
        for (const SaveNotice& notice : told) {
            EXPECT_EQ(notice.kind, SaveNotice::Kind::ChangedSince);
            ++changedSince;
            EXPECT_EQ(notice.file, Target(edited));
            ASSERT_EQ(notice.files.size(), stood(Folder(other)) ? 1u : 0u);
            for (const FileHeld& held : notice.files) {
                EXPECT_EQ(held.file, Target(other));
                EXPECT_EQ(held.what, row_[other].target == AtTarget::Edited ? FileHeld::What::ChangedSince
                                     : row_[other].hadOld                   ? FileHeld::What::Before
                                                                            : FileHeld::What::Nothing);
            }
        }
        EXPECT_EQ(changedSince, stood(Folder(0)) && stood(Folder(edited)) && expected == Outcome::EditsKept ? 1u : 0u);
        // Nothing of ours stays past the next write's clearing of leftovers.
        for (const fs::path& folder : Folders()) {
            ClearLeftoverTemporaries(folder);
            for (const auto& entry : fs::directory_iterator(folder))
                EXPECT_FALSE(IsTemporaryName(entry.path().filename().string())) << entry.path();
        }
    }

    // How a settling is stopped: killed (its disk as a kill there leaves
    // it), or failed by the disk, before each of its steps in turn.
    enum class Stopped { Never, Killed, FailedNoSpace, FailedIO };

    void EveryRow(Stopped stopped, const std::vector<Column>& columns) {
        const std::vector<FileState> states = EveryFileState();
        for (const Column& column : columns) {
            column_ = column;
            SCOPED_TRACE(Describe(column_));
            for (const FileState& first : states)
                for (const FileState& second : states) SettleRow({first, second}, stopped);
        }
    }

    // The row settled, or stopped at each step of its settling and settled again.
    void SettleRow(std::vector<FileState> row, Stopped stopped) {
        row_ = std::move(row);
        SCOPED_TRACE(std::string(kNames[0]) + ": " + Describe(row_[0]) + "; " + kNames[1] + ": " + Describe(row_[1]));
        Build();
        const std::map<std::string, std::string> before = Snapshot();
        if (stopped == Stopped::Never) {
            ExpectSettled(before, RecordCopies());
            return;
        }
        const auto settle = [&] { const SettledFolders settled(Folders()); };
        const std::vector<test::StepSeen> steps = test::StepsOf(settle);
        for (std::size_t k = 0; k < steps.size(); ++k) {
            SCOPED_TRACE("step " + std::to_string(k) + " (" + std::to_string(static_cast<int>(steps[k].step)) + ") " +
                         steps[k].path.filename().string());
            Build();
            if (stopped == Stopped::Killed) {
                const test::StoppedAtStep stop(k);
                settle();
            } else {
                // What a reader takes meanwhile is what the settling is to
                // leave: the old set is read until it is back.
                const test::StepFailed failed(k, stopped == Stopped::FailedIO ? EIO : ENOSPC);
                const std::optional<Pair> read = Read();
                ASSERT_TRUE(read);
                EXPECT_EQ(*read, ExpectedRead(before));
            }
            // The program is run anew.
            ForgetSaveNotices();
            ExpectSettled(before, RecordCopies());
        }
    }

    fs::path root_;
    std::vector<FileState> row_;
    Column column_;
};

TEST_F(Settling, EveryStateOfTwoFilesIsSettledToOneSavesSetOrTheEditsKept) { EveryRow(Stopped::Never, EveryColumn()); }

TEST_F(Settling, KilledAtEachStepAndSettledAgain) { EveryRow(Stopped::Killed, {kOneFolderFailed}); }

TEST_F(Settling, FailedWithNoSpaceAtEachStepAndSettledAgain) { EveryRow(Stopped::FailedNoSpace, {kOneFolderFailed}); }

TEST_F(Settling, FailedWithAnIOErrorAtEachStepAndSettledAgain) { EveryRow(Stopped::FailedIO, {kOneFolderFailed}); }

// Failed at each step in the columns whose settlings take other steps. (A
// settling stops at its first failed step as it stops where it is killed:
// what is read meanwhile, and what the next run finds, are checked here.)
TEST_F(Settling, ASaveOverTwoFoldersFailedAtEachStepOfItsSettlingIsReadOldAndPutBack) {
    EveryRow(Stopped::FailedIO, {kTwoFoldersFailed});
}

TEST_F(Settling, ASaveReportedDoneFailedAtEachStepOfItsSettlingStaysDone) {
    EveryRow(Stopped::FailedIO, {kTwoFoldersDone});
}

// The table stops a settling where a kill would: a settling killed in a
// process of its own at each step leaves the disk the stop there leaves,
// for every row whose two files are found alike, and the rows of a tileset whose values were
// edited by hand after its save was cut short (the old picture was deleted,
// the new one kept) and of a save of the same picture whose record was left
// once its kept copy had gone (every later read and save of the tileset was
// refused).
TEST_F(Settling, AKillAtEachStepLeavesWhatTheTableStopsAt) {
    std::vector<std::vector<FileState>> rows;
    for (const FileState& f : EveryFileState()) rows.push_back({f, f});
    rows.push_back({{true, false, AtTarget::New, false, true}, {true, false, AtTarget::Edited, true, true}});
    rows.push_back({{true, false, AtTarget::New, false, true}, {true, false, AtTarget::Edited, true, false}});
    rows.push_back({{true, true, AtTarget::Old, false, false}, {true, false, AtTarget::Old, false, true}});
    column_ = kOneFolderFailed;
    for (const std::vector<FileState>& row : rows) {
        row_ = row;
        SCOPED_TRACE(std::string(kNames[0]) + ": " + Describe(row_[0]) + "; " + kNames[1] + ": " +
                     Describe(row_[1]));
        Build();
        const std::map<std::string, std::string> before = Snapshot();
        const auto settle = [&] { const SettledFolders settled(Folders()); };
        const std::size_t steps = test::StepsOf(settle).size();
        for (std::size_t k = 0; k < steps; ++k) {
            SCOPED_TRACE("step " + std::to_string(k));
            Build();
            {
                const test::StoppedAtStep stop(k);
                settle();
            }
            const std::map<std::string, std::string> stoppedThere = Snapshot();
            Build();
            ASSERT_TRUE(test::KilledBeforeStep(k, settle));
            EXPECT_EQ(Snapshot(), stoppedThere);
            ExpectSettled(before, RecordCopies());
        }
    }
}

}  // namespace
}  // namespace mv
