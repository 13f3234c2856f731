// The settling of a save of two files that was cut short, from every state
// the disk can hold for each file: its target holding the old bytes, the new
// ones, bytes edited by hand or nothing; the new file beside it or not; the
// old file kept aside or not; the old and new bytes the same or not; a file
// that was new to the save. And in each column: the two files in one folder
// or in two; whether the record stands whole (the save reported failed) or
// the first folder's copy is gone and the other's stands (the save reported
// done; or, where a new file of it still waits, that copy was removed by
// hand); the files of ours (new and kept aside) of neither, either or both
// files unreadable. Settled, and also killed or failed at each step of that
// settling and settled again: a save reported done keeps every target as it
// stands; one not done is put back to the old set, an edit (a file removed
// by hand with its old file gone included) keeping its edit with the rest
// old, and is read so until it is; where the old set cannot be had, the
// targets are read as they stand; nothing is refused; no bytes that were
// there are lost but those a whole save or an edit took the place of; the
// record goes once the set is whole, and a notice says what the files hold
// where that is not one save's, and never contradicts what the save
// reported.
//
// Then the same of sequences run through the save itself, each in one
// folder and in two: failures, kills and the author's own removals one after
// another, which no single state above shows on its way.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <functional>
#include <initializer_list>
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

// The columns of the table: where the files lie, whether the first folder's
// copy of the record is gone, whether the files of ours (the new files and
// the old ones kept aside) can be read. A save reported done in one folder
// leaves no record at all.
struct Column {
    bool twoFolders = false;
    bool firstCopyGone = false;
    bool unreadable = false;
};

std::string Describe(const Column& c) {
    return std::string(c.twoFolders ? "two folders" : "one folder") +
           (c.firstCopyGone ? ", first copy gone" : ", record whole") + (c.unreadable ? ", no file of ours readable" : "");
}

const Column kOneFolderFailed{false, false, false}, kTwoFoldersFailed{true, false, false}, kTwoFoldersDone{true, true, false};

std::vector<Column> EveryColumn() {
    std::vector<Column> columns;
    for (const Column where : {kOneFolderFailed, kTwoFoldersFailed, kTwoFoldersDone})
        for (const bool unreadable : {false, true}) columns.push_back({where.twoFolders, where.firstCopyGone, unreadable});
    return columns;
}

// What the targets hold once settled.
enum class Outcome {
    Old,            // the old set: the record is gone
    EditsKept,      // the edits, and the other files old: the record is gone
    New,            // the old set cannot be had any more: the new one stands, the record is gone
    WaitsReadable,  // the new set, read as it stands; the record waits for an old file of ours to be readable
    Untouched,      // neither set can be had: nothing is touched, the record stays
    Done,           // committed: every target as it stands, the record is gone
};

const char* const kNames[] = {"forest.bmp", "forest.mvt"};
const char* const kTemporaries[] = {".mv~00000000000000a1", ".mv~00000000000000a2"};
const char* const kKept[] = {".mv~00000000000000b1.kept", ".mv~00000000000000b2.kept"};
constexpr const char* kRecordName = ".mv~00000000000000c0.set";
// How the files of ours of each file fail to be read.
const int kUnreadableErrors[] = {EACCES, EIO};

// Every lock fails, as on a file system that keeps none.
int NoLocks(FileStep step, const fs::path&) { return step == FileStep::Lock ? ENOLCK : 0; }

FileMark MarkOf(std::string_view bytes) { return MarkOfPieces(std::span<const std::string_view>(&bytes, 1)); }

// Whether a notice says otherwise than what the save reported: one not
// reported done told as saved, or one reported done told as put back.
bool Contradicts(const SaveNotice& notice, bool reportedDone) {
    if (!reportedDone) return notice.kind == SaveNotice::Kind::NotConfirmed;
    return notice.kind == SaveNotice::Kind::ChangedSince ||
           std::any_of(notice.files.begin(), notice.files.end(),
                       [](const FileHeld& held) { return held.what == FileHeld::What::Before; });
}

std::string Text(const SaveNotice& notice) {
    return SaveNoticeText(notice, [](const fs::path& path) { return path.string(); });
}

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
    // Whether the row is of a committed save: its first copy is gone and no
    // new file of it waits (every rename comes before the commit).
    bool Committed() const { return column_.firstCopyGone && !row_[0].fresh && !row_[1].fresh; }
    // Where the old file kept aside lies: under its kept name while the save
    // puts its files in place, under its plain name once they all are (as a
    // committed save leaves it).
    fs::path KeptFile(std::size_t i) const {
        return Folder(i) / (Committed() ? KeptNameOnceInPlace(kKept[i]) : std::string(kKept[i]));
    }
    // A file removed by hand since, its old file kept aside gone too.
    bool Removed(std::size_t i) const {
        return row_[i].target == AtTarget::Nothing && row_[i].hadOld && !row_[i].kept;
    }
    bool EditedSince(std::size_t i) const { return row_[i].target == AtTarget::Edited || Removed(i); }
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
            SaveRecordEntry e{kNames[i], kTemporaries[i], MarkOf(New(i)), "", {}, column_.twoFolders ? i : 0};
            if (f.hadOld) {
                e.kept = kKept[i];
                e.old = MarkOf(Old(i));
            }
            for (SaveRecord& record : records) record.entries.push_back(e);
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
            if (f.kept && f.target == AtTarget::Old) fs::create_hard_link(Target(i), KeptFile(i));
            else if (f.kept) Put(KeptFile(i), Old(i));
        }
        // Reported done, the first folder's copy went at the commit point.
        for (std::size_t k = column_.firstCopyGone ? 1 : 0; k < records.size(); ++k)
            Put(Folders()[k] / kRecordName, SaveRecordBytes(records[k]));
        WatchFileReads([this](const fs::path& path) {
            for (std::size_t i = 0; i < 2; ++i)
                if (column_.unreadable && (path == KeptFile(i) || path == Folder(i) / kTemporaries[i]))
                    return kUnreadableErrors[i];
            return 0;
        });
        ForgetSaveNotices();
    }

    // Every file of the folders, by folder and name.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> files;
        for (const fs::path& folder : Folders())
            for (const auto& entry : fs::is_directory(folder) ? fs::directory_iterator(folder) : fs::directory_iterator())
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
            else if (Removed(i)) pair[i].reset();
        return pair;
    }

    // The set a settling must leave of the row.
    Outcome ExpectedOutcome() const {
        if (Committed()) return Outcome::Done;
        bool back = true, allNew = true, edited = false, gone = false, unreadable = false;
        for (std::size_t i = 0; i < 2; ++i) {
            const FileState& f = row_[i];
            const bool needsBack = f.target == AtTarget::New || (f.target == AtTarget::Nothing && !Removed(i));
            const bool needsKept = needsBack && f.hadOld;
            back = back && (!needsKept || (f.kept && !column_.unreadable));
            allNew = allNew && (f.target == AtTarget::New || (f.sameBytes && f.target == AtTarget::Old));
            edited = edited || EditedSince(i);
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
        std::vector<fs::path> folders = Folders();
        if (valuesFolderFirst_) std::reverse(folders.begin(), folders.end());
        const bool confirmed = ReadAsOneSave(folders, [&](const SettledFolders& settled) {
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
        const bool recordStood = !copies.empty();
        const std::optional<Pair> read = Read();
        const std::vector<SaveNotice> told = TakeSaveNotices();
        const std::map<std::string, std::string> after = Snapshot();
        const Outcome expected = ExpectedOutcome();
        for (const SaveNotice& notice : told) EXPECT_FALSE(Contradicts(notice, Committed())) << Text(notice);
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
                           (row_[i].hadOld && bytes == Old(i) && (expected == Outcome::New || EditedSince(i)));
            }
            EXPECT_TRUE(replaced) << name << " held \"" << bytes << "\", which is lost";
        }
        // Told once, where the record stood, what the edits kept (a file
        // removed stays removed) and what the other file holds.
        const std::size_t edited = EditedSince(0) ? 0 : 1, other = 1 - edited;
        std::size_t changedSince = 0;
        for (const SaveNotice& notice : told) {
            EXPECT_EQ(notice.kind, SaveNotice::Kind::ChangedSince);
            ++changedSince;
            EXPECT_EQ(notice.file, Target(edited));
            EXPECT_EQ(notice.removed, Removed(edited));
            ASSERT_EQ(notice.files.size(), 1u);
            EXPECT_EQ(notice.files[0].file, Target(other));
            EXPECT_EQ(notice.files[0].what, row_[other].target == AtTarget::Edited ? FileHeld::What::ChangedSince
                                            : row_[other].hadOld && !Removed(other) ? FileHeld::What::Before
                                                                                     : FileHeld::What::Nothing);
        }
        EXPECT_EQ(changedSince, recordStood && expected == Outcome::EditsKept ? 1u : 0u);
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

    // The sequences: the program's own saves and settlings, failed or
    // killed at chosen steps, and the author's hand, one after another.
    enum class Sequence {
        FlushThenCommitFailed,       // the folders' flush after the renames failed, then the commit
        RemovedAfterFailedPutBack,   // the commit failed, then the values' put-back; the author removed the picture
        RemovedAfterKilledPutBack,   // killed past both renames, a settling killed at each step up to the values'
                                     // put-back; the author removed the picture
        FirstCopyRemoved,            // killed before the values' rename; the author removed the first folder's copy
        FirstCopyRemovedThenCleared, // the same, then a save into the first folder alone cleared its leftovers
        // In two folders only:
        ValuesFolderRemoved,             // killed before the values' rename; the author removed the values' folder
        ValuesFolderRemovedThenCleared,  // the same, then a save into the pictures' folder alone cleared its leftovers
        FirstFolderRemoved,              // killed before the values' rename; the author removed the pictures'
                                         // folder, the first copy with it
        FirstFolderRemovedPastTheCommit, // killed past its commit; the author removed the pictures' folder
        CopyCutShort,                    // killed before the values' rename; the values' folder's copy cut short
        CopyNamingOtherFiles,            // the same, that copy naming other files
        CopyNamingOtherFilesMetFirst,    // the same, read from the values' folder first
    };
    static const char* SequenceText(Sequence sequence) {
        static const char* const kTexts[] = {"flush then commit failed",
                                             "removed after a failed put-back",
                                             "removed after a killed put-back",
                                             "first copy removed",
                                             "first copy removed, then its folder cleared alone",
                                             "values' folder removed",
                                             "values' folder removed, then the pictures' folder cleared alone",
                                             "pictures' folder removed",
                                             "pictures' folder removed past the commit",
                                             "values' copy cut short",
                                             "values' copy naming other files",
                                             "values' copy naming other files, met first"};
        return kTexts[static_cast<int>(sequence)];
    }
    // What a sequence left.
    struct Run {
        bool reportedDone = false;
        std::vector<std::size_t> removedByHand;  // the targets the author removed
        bool journalGone = false;                // no copy of the record is left to tell the save by
        bool copyDamaged = false;                // the values' folder's copy of the record was damaged
        std::vector<SaveNotice> told;            // told on the way
    };

    bool SaveTheSet(const Pair& set, std::string* error = nullptr) {
        return WriteFilesTogether({{Target(0), *set[0]}, {Target(1), *set[1]}}, error);
    }
    // The folders afresh, the old set saved into them by the program.
    void SaveTheOldSet() {
        fs::remove_all(root_);
        for (const fs::path& folder : Folders()) fs::create_directories(folder);
        ASSERT_TRUE(SaveTheSet(OldSet()));
    }
    static std::size_t StepOf(const std::vector<test::StepSeen>& steps, FileStep step, const fs::path& path) {
        for (std::size_t k = 0; k < steps.size(); ++k)
            if (steps[k].step == step && steps[k].path == path) return k;
        ADD_FAILURE() << "no such step: " << path;
        return steps.size();
    }
    std::size_t RecordsLeft() const { return SaveRecordsIn(Folders()).size(); }
    // The copy of the record in the folder.
    static fs::path RecordIn(const fs::path& folder) {
        for (const auto& entry : fs::directory_iterator(folder))
            if (IsSaveRecordName(entry.path().filename().string())) return entry.path();
        ADD_FAILURE() << "no record in " << folder;
        return folder / kRecordName;
    }

    Run RunSequence(Sequence sequence) {
        Run run;
        const auto saveNew = [&] { return SaveTheSet(NewSet()); };
        SaveTheOldSet();
        const std::vector<test::StepSeen> steps = test::StepsOf(saveNew);
        SaveTheOldSet();
        const std::size_t commit = test::CommitStep(steps), valuesRenamed = StepOf(steps, FileStep::Rename, Target(1));
        const auto removeByHand = [&](std::size_t i) {
            fs::remove(Target(i));
            run.removedByHand.push_back(i);
        };
        switch (sequence) {
            case Sequence::FlushThenCommitFailed: {
                const test::StepsFailedWhere failed([&](std::size_t k, FileStep step, const fs::path&) {
                    return k == commit || (k > valuesRenamed && k < commit && step == FileStep::SyncFolder) ? EIO : 0;
                });
                run.reportedDone = saveNew();
                break;
            }
            case Sequence::RemovedAfterFailedPutBack: {
                {
                    bool putBackFailed = false;
                    const test::StepsFailedWhere failed([&](std::size_t k, FileStep step, const fs::path& path) {
                        if (k == commit) return EIO;
                        if (k < commit || step != FileStep::Rename || path != Target(1) || putBackFailed) return 0;
                        putBackFailed = true;
                        return EIO;
                    });
                    run.reportedDone = saveNew();
                }
                removeByHand(0);
                break;
            }
            case Sequence::RemovedAfterKilledPutBack: {
                const auto settle = [&] { const SettledFolders settled(Folders()); };
                EXPECT_TRUE(test::KilledBeforeStep(valuesRenamed + 1, saveNew));
                const std::vector<test::StepSeen> settling = test::StepsOf(settle);
                SaveTheOldSet();
                EXPECT_TRUE(test::KilledBeforeStep(valuesRenamed + 1, saveNew));
                for (std::size_t k = 0; k <= StepOf(settling, FileStep::Rename, Target(1)); ++k)
                    EXPECT_TRUE(test::KilledBeforeStep(k, settle));
                removeByHand(0);
                break;
            }
            case Sequence::FirstCopyRemoved:
            case Sequence::FirstCopyRemovedThenCleared:
                EXPECT_TRUE(test::KilledBeforeStep(valuesRenamed, saveNew));
                fs::remove(RecordIn(Folder(0)));
                run.journalGone = !column_.twoFolders;
                if (sequence == Sequence::FirstCopyRemovedThenCleared) ClearLeftoverTemporaries(Folder(0));
                break;
            case Sequence::ValuesFolderRemoved:
            case Sequence::ValuesFolderRemovedThenCleared:
            case Sequence::FirstFolderRemoved:
            case Sequence::FirstFolderRemovedPastTheCommit: {
                const bool pastTheCommit = sequence == Sequence::FirstFolderRemovedPastTheCommit;
                EXPECT_TRUE(test::KilledBeforeStep(pastTheCommit ? commit + 1 : valuesRenamed, saveNew));
                // Killed past its commit, the save is done.
                run.reportedDone = pastTheCommit;
                const std::size_t removed = sequence == Sequence::ValuesFolderRemoved ||
                                                    sequence == Sequence::ValuesFolderRemovedThenCleared
                                                ? 1
                                                : 0;
                fs::remove_all(Folder(removed));
                run.removedByHand.push_back(removed);
                if (sequence == Sequence::ValuesFolderRemovedThenCleared) ClearLeftoverTemporaries(Folder(0));
                break;
            }
            case Sequence::CopyCutShort:
            case Sequence::CopyNamingOtherFiles:
            case Sequence::CopyNamingOtherFilesMetFirst: {
                EXPECT_TRUE(test::KilledBeforeStep(valuesRenamed, saveNew));
                const fs::path copy = RecordIn(Folder(1));
                const std::string bytes = Bytes(copy).value_or("");
                std::optional<SaveRecord> record = ParseSaveRecord(bytes, nullptr);
                EXPECT_TRUE(record);
                if (sequence == Sequence::CopyCutShort || !record) {
                    Put(copy, bytes.substr(0, bytes.size() / 2));
                } else {
                    // It names the picture only.
                    record->entries.pop_back();
                    Put(copy, SaveRecordBytes(*record));
                }
                run.copyDamaged = true;
                valuesFolderFirst_ = sequence == Sequence::CopyNamingOtherFilesMetFirst;
                break;
            }
        }
        run.told = TakeSaveNotices();
        return run;
    }

    // The set a sequence must leave: the one its save reported, but for
    // what the author removed since.
    Pair ExpectedOf(const Run& run) const {
        Pair set = run.reportedDone ? NewSet() : OldSet();
        for (const std::size_t i : run.removedByHand) set[i].reset();
        return set;
    }
    // No bytes of `before` are missing from `after` but those the save's
    // outcome took the place of.
    void ExpectNothingLost(const Run& run, const std::map<std::string, std::string>& before,
                           const std::map<std::string, std::string>& after) const {
        for (const auto& [name, bytes] : before) {
            bool there = IsSaveRecordName(fs::path(name).filename().string());
            for (const auto& [otherName, otherBytes] : after) there = there || otherBytes == bytes;
            for (std::size_t i = 0; i < 2; ++i)
                there = there || bytes == (run.reportedDone ? Old(i) : New(i));
            EXPECT_TRUE(there) << name << " held \"" << bytes << "\", which is lost";
        }
    }

    // Read as a reader reads it, cleared as the next save clears it, read
    // again and saved over: the set the save reported (an edit since kept),
    // whole, or, where nothing tells the save any more, the targets as they
    // stand with no bytes lost; nothing refused; no notice that contradicts
    // what the save reported; the record gone, and nothing of ours left
    // but an old file no other holds. Read first where no folder can be
    // locked: the same set, and nothing acted on.
    void ExpectSequenceSettled(const Run& run) {
        const std::map<std::string, std::string> before = Snapshot();
        {
            const FileStepWatch locking = WatchFileSteps(NoLocks);
            const std::optional<Pair> unlocked = Read();
            WatchFileSteps(locking);
            ASSERT_TRUE(unlocked);
            if (!run.journalGone) {
                EXPECT_EQ(*unlocked, ExpectedOf(run)) << "read without locks";
            }
            EXPECT_EQ(Snapshot(), before) << "read without locks";
        }
        const std::optional<Pair> read = Read();
        std::vector<SaveNotice> told = run.told;
        for (SaveNotice& notice : TakeSaveNotices()) told.push_back(std::move(notice));
        const std::map<std::string, std::string> after = Snapshot();
        ASSERT_TRUE(read);
        if (run.journalGone) {
            EXPECT_EQ(*read, TargetsIn(before));
        } else {
            EXPECT_EQ(*read, ExpectedOf(run));
            EXPECT_EQ(TargetsIn(after), ExpectedOf(run));
            EXPECT_EQ(RecordsLeft(), 0u);
        }
        ExpectNothingLost(run, before, after);
        ClearLeftoverTemporaries(Folders());
        const std::map<std::string, std::string> cleared = Snapshot();
        ExpectNothingLost(run, before, cleared);
        for (SaveNotice& notice : TakeSaveNotices()) told.push_back(std::move(notice));
        for (const SaveNotice& notice : told) EXPECT_FALSE(Contradicts(notice, run.reportedDone)) << Text(notice);
        // Read so again, and told nothing more.
        EXPECT_EQ(Read(), read);
        EXPECT_TRUE(TakeSaveNotices().empty());
        // What the author is told of a file removed before the commit (by
        // itself or with its folder): it stays so, the other holds what it
        // held before. A save done is told nothing.
        const auto toldOf = [&told](SaveNotice::Kind kind) {
            return static_cast<std::size_t>(
                std::count_if(told.begin(), told.end(), [kind](const SaveNotice& n) { return n.kind == kind; }));
        };
        EXPECT_EQ(toldOf(SaveNotice::Kind::ChangedSince), run.reportedDone ? 0u : run.removedByHand.size());
        for (const SaveNotice& notice : told)
            if (notice.kind == SaveNotice::Kind::ChangedSince) {
                const std::size_t removed = run.removedByHand.front();
                EXPECT_EQ(notice.file, Target(removed));
                EXPECT_TRUE(notice.removed);
                ASSERT_EQ(notice.files.size(), 1u);
                EXPECT_EQ(notice.files[0].file, Target(1 - removed));
                EXPECT_EQ(notice.files[0].what, FileHeld::What::Before);
            }
        // A damaged copy is told, where it was.
        EXPECT_EQ(toldOf(SaveNotice::Kind::CopyDamaged), run.copyDamaged ? 1u : 0u);
        for (const SaveNotice& notice : told)
            if (notice.kind == SaveNotice::Kind::CopyDamaged) {
                EXPECT_EQ(notice.folder, Folder(1));
                EXPECT_EQ(FolderOf(notice.file), Folder(1));
            }
        // Where the old picture's file kept aside is the only file holding
        // it and nothing names it, it stays, and the author is told where.
        std::vector<fs::path> keptLeft;
        for (const fs::path& folder : Folders())
            for (const auto& entry : fs::is_directory(folder) ? fs::directory_iterator(folder) : fs::directory_iterator())
                if (IsTemporaryName(entry.path().filename().string())) keptLeft.push_back(entry.path());
        if (run.journalGone) {
            ASSERT_EQ(keptLeft.size(), 1u);
            EXPECT_TRUE(IsKeptName(keptLeft[0].filename().string()));
            EXPECT_EQ(Bytes(keptLeft[0]), Old(0));
            EXPECT_TRUE(std::any_of(told.begin(), told.end(), [&](const SaveNotice& n) {
                return n.kind == SaveNotice::Kind::KeptAside && n.file == keptLeft[0];
            }));
        } else {
            EXPECT_EQ(keptLeft, std::vector<fs::path>{});
        }
        // Nothing is refused (a folder removed made anew).
        for (const fs::path& folder : Folders()) fs::create_directories(folder);
        std::string error;
        EXPECT_TRUE(SaveTheSet(OldSet(), &error)) << error;
        EXPECT_EQ(Read(), OldSet());
    }

    // Each sequence in one folder and in two (or in two only).
    void EverySequence(std::initializer_list<Sequence> sequences,
                       const std::function<void(Sequence, const Run&)>& alsoExpect = {}, bool inOneFolder = true) {
        for (const bool twoFolders : {false, true})
            for (const Sequence sequence : sequences) {
                if (!twoFolders && !inOneFolder) continue;
                column_ = {twoFolders, false, false};
                row_ = {FileState{}, FileState{}};
                valuesFolderFirst_ = false;
                SCOPED_TRACE(std::string(twoFolders ? "two folders, " : "one folder, ") + SequenceText(sequence));
                ForgetSaveNotices();
                const Run run = RunSequence(sequence);
                ExpectSequenceSettled(run);
                if (alsoExpect) alsoExpect(sequence, run);
            }
    }

    fs::path root_;
    std::vector<FileState> row_;
    Column column_;
    // A reader names the values' folder first (a save over two folders).
    bool valuesFolderFirst_ = false;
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

// A save reported done stays done; where a new file of it waits, its first
// copy was removed by hand, and it is read old and put back.
TEST_F(Settling, ASaveWhoseFirstCopyIsGoneFailedAtEachStepOfItsSettlingStaysDoneUnlessItWaits) {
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


// The folders' flush after the renames failed, and then the commit: the
// save reported a failure and the old set was read, and the author was also
// told the picture (the values, in two folders) was saved but the disk did
// not confirm it; told once a run for each folder, that false notice also
// held back a true one of a later save there.
TEST_F(Settling, AFailedFlushThenAFailedCommitIsToldAsAFailureOnly) {
    EverySequence({Sequence::FlushThenCommitFailed}, [&](Sequence, const Run& run) {
        EXPECT_FALSE(run.reportedDone);
        // A save done later with its flush failing is told so.
        const std::vector<test::StepSeen> steps = test::StepsOf([&] { SaveTheSet(NewSet()); });
        SaveTheSet(OldSet());
        const std::size_t valuesRenamed = StepOf(steps, FileStep::Rename, Target(1)), commit = test::CommitStep(steps);
        {
            const test::StepsFailedWhere failed([&](std::size_t k, FileStep step, const fs::path&) {
                return k > valuesRenamed && k < commit && step == FileStep::SyncFolder ? EIO : 0;
            });
            EXPECT_TRUE(SaveTheSet(NewSet()));
        }
        EXPECT_EQ(Read(), NewSet());
        const std::vector<SaveNotice> told = TakeSaveNotices();
        EXPECT_EQ(told.size(), Folders().size());
        for (const SaveNotice& notice : told) EXPECT_EQ(notice.kind, SaveNotice::Kind::NotConfirmed);
    });
}

// The commit failed and then the rename putting the values back: the save
// reported a failure, the picture was back, its file kept aside gone. The
// author then removed forest.bmp: every later read gave the new values
// beside no picture, the record stayed, and the author was told the save
// could neither be finished nor put back. Kills reach it too: killed past
// both renames, its settlings killed at each step up to the values' put-back.
// A target gone with its old file kept aside is the author's removal: the
// values go back, and the notice says so.
TEST_F(Settling, AFileRemovedAfterAHalfPutBackLeavesTheRestOld) {
    EverySequence({Sequence::RemovedAfterFailedPutBack, Sequence::RemovedAfterKilledPutBack},
                  [&](Sequence, const Run& run) { EXPECT_FALSE(run.reportedDone); });
}

// Killed after the picture's rename and before the values', the save's
// first copy removed by hand: the copy left was taken for a commit, every
// read gave the new picture with the old values, the new values went
// unread, and the old picture's file kept aside, named by no record any
// more, was cleared by the next save into its folder, untold. The new
// values still waiting say the commit never happened: the old set is put
// back from the copy left. In one folder no copy is left; the old picture
// is kept all the same, and the author told where.
TEST_F(Settling, AFirstCopyRemovedByHandWithANewFileWaitingIsNoCommit) {
    EverySequence({Sequence::FirstCopyRemoved, Sequence::FirstCopyRemovedThenCleared});
}

// A save over two folders killed between its renames, then its values'
// folder removed by hand: every later read, save and clearing in the
// pictures' folder left the record and the old picture kept aside, waiting
// for a folder that no longer exists; the picture's target held the bytes
// of a save that never committed, and the author was told nothing. A folder
// gone is the author's removal: before the commit point the picture goes
// back, after it the save stands; the record goes, and the author is told
// what each file holds.
TEST_F(Settling, AFolderGoneIsTheAuthorsRemoval) {
    EverySequence({Sequence::ValuesFolderRemoved, Sequence::ValuesFolderRemovedThenCleared,
                   Sequence::FirstFolderRemoved, Sequence::FirstFolderRemovedPastTheCommit},
                  {}, false);
}

// A save over two folders killed between its renames, then the values'
// folder's copy of its record damaged (cut short, or naming other files):
// the author was told the copies did not agree, and every read gave the new
// picture with the old values, though the first copy stood whole and named
// every file. It decides, whichever folder a reader names first: the old set
// is read and put back, the damaged copy goes with the record, and the
// author is told of it.
TEST_F(Settling, AWholeFirstCopyDecidesWhateverAnotherCopyHolds) {
    EverySequence({Sequence::CopyCutShort, Sequence::CopyNamingOtherFiles, Sequence::CopyNamingOtherFilesMetFirst}, {},
                  false);
}

// A save killed past its renames, before its commit; another program's
// settling put the picture back and was killed before the values. A reader
// that could not lock judged the record meanwhile: it read the picture's
// target (new), looked for the old picture kept aside just after the
// put-back took it, judged that the targets held the new set whole, and
// read them as they stood by then: the old picture with the new values,
// confirmed, untold. The put-back comes at that moment here (as the reader
// opens the old picture kept aside): the reader reads again, and takes the
// old set.
TEST_F(Settling, AReadWithoutLocksServesWhatItJudgedThoughAPutBackCameBetween) {
    for (const bool twoFolders : {false, true}) {
        column_ = {twoFolders, false, false};
        row_ = {FileState{}, FileState{}};
        SCOPED_TRACE(twoFolders ? "two folders" : "one folder");
        const auto saveNew = [&] { return SaveTheSet(NewSet()); };
        SaveTheOldSet();
        const std::size_t commit = test::CommitStep(test::StepsOf(saveNew));
        SaveTheOldSet();
        ASSERT_TRUE(test::KilledBeforeStep(commit, saveNew));
        bool putBack = false;
        WatchFileReads([&](const fs::path& path) {
            if (putBack || !IsTemporaryName(path.filename().string())) return 0;
            putBack = true;
            EXPECT_TRUE(test::KilledBeforeStepWhere(
                [&](FileStep step, const fs::path& to) { return step == FileStep::Rename && to == Target(1); },
                [&] { const SettledFolders settled(Folders()); }));
            return 0;
        });
        WatchFileSteps(NoLocks);
        const std::optional<Pair> read = Read();
        WatchFileSteps({});
        WatchFileReads({});
        EXPECT_TRUE(putBack);
        EXPECT_EQ(read, OldSet());
        // The picture is back, the values are not yet.
        EXPECT_EQ(TargetsIn(Snapshot()), (Pair{Old(0), New(1)}));
        EXPECT_EQ(Read(), OldSet());
        EXPECT_EQ(TargetsIn(Snapshot()), OldSet());
        EXPECT_EQ(RecordsLeft(), 0u);
    }
}

// A save of three files over two folders (in the second a file and one new
// to the save) killed while its old files took their plain names, its first
// folder then removed by hand, its first copy with it: that copy cannot be
// written again before the put-back. The settling of the second folder is
// stopped at each of its steps and settled again: what of the save still
// waits is the last thing put back, so the save is never taken for committed
// halfway, and the folder ends old, never with the new file beside an old one.
TEST_F(Settling, ASaveWhoseFirstFolderIsGoneIsPutBackWholeThoughStoppedHalfway) {
    const fs::path first = root_ / "tilesets", second = root_ / "maps";
    const fs::path picture = first / "forest.bmp", values = second / "forest.mvt", added = second / "forest.mve";
    const auto saveOld = [&] {
        fs::remove_all(root_);
        fs::create_directories(first);
        fs::create_directories(second);
        EXPECT_TRUE(WriteFilesTogether({{picture, "old picture"}, {values, "old values"}}));
    };
    const auto saveNew = [&] { WriteFilesTogether({{picture, "new picture"}, {values, "new values"}, {added, "added"}}); };
    saveOld();
    const std::vector<test::StepSeen> steps = test::StepsOf(saveNew);
    std::size_t keptNamed = StepOf(steps, FileStep::Rename, added) + 1;
    while (keptNamed < steps.size() && !(steps[keptNamed].step == FileStep::Rename && FolderOf(steps[keptNamed].path) == second))
        ++keptNamed;
    ASSERT_LT(keptNamed, steps.size());
    const auto cutShort = [&] {
        saveOld();
        EXPECT_TRUE(test::KilledBeforeStep(keptNamed, saveNew));
        fs::remove_all(first);
    };
    const auto settle = [&] { const SettledFolders settled({second}); };
    cutShort();
    const std::size_t settling = test::StepsOf(settle).size();
    for (std::size_t k = 0; k <= settling; ++k) {
        SCOPED_TRACE("stopped at step " + std::to_string(k));
        cutShort();
        {
            const test::StoppedAtStep stop(k);
            settle();
        }
        settle();
        EXPECT_EQ(Bytes(values), "old values");
        EXPECT_FALSE(fs::exists(added));
        EXPECT_TRUE(SaveRecordsIn({second}).empty());
    }
}

}  // namespace
}  // namespace mv
