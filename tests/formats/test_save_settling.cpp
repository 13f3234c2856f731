// The settling of a save of two files that was cut short, from every state
// the disk can hold for each file: its target holding the old bytes, the new
// ones, bytes edited by hand or nothing; the new file beside it or not; the
// old file kept aside or not; the old and new bytes the same or not; a file
// that was new to the save. Settled, and also killed or failed at each step
// of that settling and settled again: no bytes that were there are lost but
// those a whole save or an edit has taken the place of; what is read is one
// save's whole set, or the author's edits with the rest of that save as it
// was; the record goes once the set is whole, and a notice says what the
// files hold where that is not one save's.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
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

// What the targets hold once settled.
enum class Outcome { New, Old, EditsKept, Untouched };

// The set a settling must make of the row: forward when every new file is
// in place or beside its target and nothing was changed since; else back,
// each file changed since keeping what it holds, where every other file can
// go back; else nothing is touched.
Outcome ExpectedOutcome(const std::vector<FileState>& row) {
    bool allNew = true, allOld = true, forward = true, back = true, edited = false;
    for (const FileState& f : row) {
        const bool holdsNew = f.target == AtTarget::New || (f.sameBytes && f.target == AtTarget::Old);
        const bool holdsOld = f.target == AtTarget::Old;
        const bool changed = f.target == AtTarget::Edited;
        allNew = allNew && holdsNew;
        allOld = allOld && holdsOld;
        forward = forward && !changed && (holdsNew || f.fresh);
        back = back && (changed || holdsOld || !f.hadOld || f.kept);
        edited = edited || changed;
    }
    if (allNew || forward) return Outcome::New;
    if (allOld) return Outcome::Old;
    if (back) return edited ? Outcome::EditsKept : Outcome::Old;
    return Outcome::Untouched;
}

const char* const kNames[] = {"forest.bmp", "forest.mvt"};
const char* const kTemporaries[] = {".mv~00000000000000a1", ".mv~00000000000000a2"};
const char* const kKept[] = {".mv~00000000000000b1", ".mv~00000000000000b2"};
constexpr const char* kRecordName = ".mv~00000000000000c0.set";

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
        folder_ = root_ / "tilesets";
        fs::remove_all(root_);
        ForgetSaveNotices();
    }
    void TearDown() override {
        WatchFileSteps({});
        fs::remove_all(root_);
        ForgetSaveNotices();
    }

    std::string Old(std::size_t i) const { return std::string("the old bytes of ") + kNames[i]; }
    std::string New(std::size_t i) const {
        return row_[i].sameBytes ? Old(i) : std::string("the new bytes of ") + kNames[i] + ", longer";
    }
    std::string Edit(std::size_t i) const { return std::string("edited by hand: ") + kNames[i]; }
    fs::path Target(std::size_t i) const { return folder_ / kNames[i]; }

    static void Put(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

    // The folder as the row has it, with the record of the save.
    void Build() {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        SaveRecord record;
        record.ways = {"."};
        for (std::size_t i = 0; i < row_.size(); ++i) {
            const FileState& f = row_[i];
            SaveRecordEntry e{kNames[i], kTemporaries[i], MarkOf(New(i)), "", {}};
            if (f.hadOld) {
                e.kept = kKept[i];
                e.old = MarkOf(Old(i));
            }
            record.entries.push_back(e);
            switch (f.target) {
                case AtTarget::Old:
                    if (f.hadOld) Put(Target(i), Old(i));
                    break;
                case AtTarget::New: Put(Target(i), New(i)); break;
                case AtTarget::Edited: Put(Target(i), Edit(i)); break;
                case AtTarget::Nothing: break;
            }
            if (f.fresh) Put(folder_ / kTemporaries[i], New(i));
            // The old file is kept aside as a second name of the target, as a save keeps it.
            if (f.kept && f.target == AtTarget::Old) fs::create_hard_link(Target(i), folder_ / kKept[i]);
            else if (f.kept) Put(folder_ / kKept[i], Old(i));
        }
        Put(folder_ / kRecordName, SaveRecordBytes(record));
        ForgetSaveNotices();
    }

    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(folder_))
            files[entry.path().filename().string()] = ReadFileBytes(entry.path()).value_or("<unreadable>");
        return files;
    }

    // Which outcomes the targets hold (with the same bytes, the old set can
    // be the new one too).
    struct Held {
        bool asNew = false, asOld = false, asEdits = false;
        bool Any() const { return asNew || asOld || asEdits; }
        bool Is(Outcome o) const {
            return (o == Outcome::New && asNew) || (o == Outcome::Old && asOld) || (o == Outcome::EditsKept && asEdits);
        }
    };
    Held TargetsHold(const std::map<std::string, std::string>& files) const {
        const auto at = [&](std::size_t i) -> std::optional<std::string> {
            const auto found = files.find(kNames[i]);
            if (found == files.end()) return std::nullopt;
            return found->second;
        };
        const auto old = [&](std::size_t i) { return row_[i].hadOld ? std::optional(Old(i)) : std::nullopt; };
        Held held{true, true, true};
        bool edited = false;
        for (std::size_t i = 0; i < row_.size(); ++i) {
            const bool edit = row_[i].target == AtTarget::Edited;
            edited = edited || edit;
            held.asNew = held.asNew && at(i) == New(i);
            held.asOld = held.asOld && at(i) == old(i);
            held.asEdits = held.asEdits && at(i) == (edit ? Edit(i) : old(i));
        }
        held.asEdits = held.asEdits && edited;
        return held;
    }

    // Settles the folder as a reader does; whether the reader was refused.
    bool Settle() const {
        const SettledFolders settled({folder_});
        return settled.Unsettled(Target(0)) || settled.Unsettled(Target(1));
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

    // Settled again after what came before: read, the set is whole or the
    // edits are kept with the rest as it was, no bytes are lost but those
    // whose place a whole save or an edit took, the record is gone, and a
    // notice says what was done unless it is one save's set. `exact`: the
    // settling was not stopped, so it came to the outcome the rule gives;
    // `recordStood`: the record stood when this run of the program began.
    void ExpectSettled(const std::map<std::string, std::string>& before, bool exact, bool recordStood) {
        EXPECT_FALSE(Settle()) << "the reader was refused";
        const std::vector<SaveNotice> told = TakeSaveNotices();
        const std::map<std::string, std::string> after = Snapshot();
        const Outcome expected = ExpectedOutcome(row_);
        const Held held = TargetsHold(after);
        if (after.count(kRecordName) != 0) {
            // Nothing can be had without someone's bytes going: all stays.
            EXPECT_EQ(expected, Outcome::Untouched);
            EXPECT_EQ(after, before);
            ASSERT_EQ(told.size(), recordStood ? 1u : 0u);
            for (const SaveNotice& notice : told) {
                EXPECT_EQ(notice.kind, SaveNotice::Kind::NotFinished);
                ASSERT_EQ(notice.files.size(), 2u);
                for (std::size_t i = 0; i < 2; ++i) {
                    EXPECT_EQ(notice.files[i].file, HeldAtStart(i).file);
                    EXPECT_EQ(notice.files[i].what, HeldAtStart(i).what) << kNames[i];
                }
            }
            return;
        }
        ASSERT_TRUE(held.Any()) << "the targets hold no one save's set";
        EXPECT_NE(expected, Outcome::Untouched);
        if (exact) {
            EXPECT_TRUE(held.Is(expected));
        }
        // Edits are kept wherever the row has them.
        if (expected == Outcome::EditsKept) {
            EXPECT_TRUE(held.asEdits);
        }
        for (const auto& [name, bytes] : before) {
            bool there = false;
            for (const auto& [otherName, otherBytes] : after) there = there || otherBytes == bytes;
            if (there || name == kRecordName) continue;
            bool replaced = false;
            for (std::size_t i = 0; i < 2; ++i) {
                // The new bytes of a save put back; the old bytes of a save
                // made whole, or of a file edited since.
                replaced = replaced || (bytes == New(i) && !held.asNew) ||
                           (row_[i].hadOld && bytes == Old(i) && (held.asNew || row_[i].target == AtTarget::Edited));
            }
            EXPECT_TRUE(replaced) << name << " held \"" << bytes << "\", which is lost";
        }
        // Told once, where the record stood, what the edits kept.
        std::size_t changedSince = 0;
        for (const SaveNotice& notice : told) {
            EXPECT_EQ(notice.kind, SaveNotice::Kind::ChangedSince);
            ++changedSince;
            const std::size_t edited = row_[0].target == AtTarget::Edited ? 0 : 1;
            EXPECT_EQ(notice.file, Target(edited));
            ASSERT_EQ(notice.files.size(), 1u);
            const std::size_t other = 1 - edited;
            EXPECT_EQ(notice.files[0].file, Target(other));
            EXPECT_EQ(notice.files[0].what, row_[other].target == AtTarget::Edited ? FileHeld::What::ChangedSince
                                            : row_[other].hadOld                   ? FileHeld::What::Before
                                                                                   : FileHeld::What::Nothing);
        }
        EXPECT_EQ(changedSince, recordStood && held.asEdits ? 1u : 0u);
        // Nothing of ours stays past the next write's clearing of leftovers.
        ClearLeftoverTemporaries(folder_);
        for (const auto& entry : fs::directory_iterator(folder_))
            EXPECT_FALSE(IsTemporaryName(entry.path().filename().string())) << entry.path().filename();
    }

    // How a settling is stopped: killed (its disk as a kill there leaves
    // it), or failed by the disk, before each of its steps in turn.
    enum class Stopped { Never, Killed, FailedNoSpace, FailedIO };

    void EveryRow(Stopped stopped) {
        const std::vector<FileState> states = EveryFileState();
        for (const FileState& first : states)
            for (const FileState& second : states) SettleRow({first, second}, stopped);
    }

    // The row settled, or stopped at each step of its settling and settled again.
    void SettleRow(std::vector<FileState> row, Stopped stopped) {
        row_ = std::move(row);
        SCOPED_TRACE(std::string(kNames[0]) + ": " + Describe(row_[0]) + "; " + kNames[1] + ": " + Describe(row_[1]));
        Build();
        const std::map<std::string, std::string> before = Snapshot();
        const std::vector<test::StepSeen> steps = test::StepsOf([&] { Settle(); });
        if (stopped == Stopped::Never) {
            ExpectSettled(before, true, true);
            return;
        }
        for (std::size_t k = 0; k < steps.size(); ++k) {
            SCOPED_TRACE("step " + std::to_string(k) + " (" + std::to_string(static_cast<int>(steps[k].step)) + ") " +
                         steps[k].path.filename().string());
            Build();
            if (stopped == Stopped::Killed) {
                const test::StoppedAtStep stop(k);
                Settle();
            } else {
                bool refused = false;
                {
                    const test::StepFailed failed(k, stopped == Stopped::FailedIO ? EIO : ENOSPC);
                    refused = Settle();
                }
                // What a reader takes meanwhile is one save's set or the edits kept.
                if (!refused) {
                    EXPECT_TRUE(TargetsHold(Snapshot()).Any() || ExpectedOutcome(row_) == Outcome::Untouched);
                }
            }
            // The program is run anew.
            ForgetSaveNotices();
            ExpectSettled(before, false, fs::exists(folder_ / kRecordName));
        }
    }

    fs::path root_, folder_;
    std::vector<FileState> row_;
};

TEST_F(Settling, EveryStateOfTwoFilesIsSettledToOneSavesSetOrTheEditsKept) { EveryRow(Stopped::Never); }

TEST_F(Settling, KilledAtEachStepAndSettledAgain) { EveryRow(Stopped::Killed); }

TEST_F(Settling, FailedWithNoSpaceAtEachStepAndSettledAgain) { EveryRow(Stopped::FailedNoSpace); }

TEST_F(Settling, FailedWithAnIOErrorAtEachStepAndSettledAgain) { EveryRow(Stopped::FailedIO); }

// The table stops a settling where a kill would: a settling killed in a
// process of its own at each step leaves the disk the stop there leaves,
// for every row whose two files are found alike and the rows of a tileset
// whose values were edited by hand after its save was cut short (the old
// picture was deleted, the new one kept) and of a save of the same picture
// whose record was left once its kept copy had gone (every later read and
// save of the tileset was refused).
TEST_F(Settling, AKillAtEachStepLeavesWhatTheTableStopsAt) {
    std::vector<std::vector<FileState>> rows;
    for (const FileState& f : EveryFileState()) rows.push_back({f, f});
    rows.push_back({{true, false, AtTarget::New, false, true}, {true, false, AtTarget::Edited, true, true}});
    rows.push_back({{true, false, AtTarget::New, false, true}, {true, false, AtTarget::Edited, true, false}});
    rows.push_back({{true, true, AtTarget::Old, false, false}, {true, false, AtTarget::Old, false, true}});
    for (std::vector<FileState>& row : rows) {
        row_ = std::move(row);
        SCOPED_TRACE(std::string(kNames[0]) + ": " + Describe(row_[0]) + "; " + kNames[1] + ": " + Describe(row_[1]));
        Build();
        const std::map<std::string, std::string> before = Snapshot();
        const std::size_t steps = test::StepsOf([&] { Settle(); }).size();
        for (std::size_t k = 0; k < steps; ++k) {
            SCOPED_TRACE("step " + std::to_string(k));
            Build();
            {
                const test::StoppedAtStep stop(k);
                Settle();
            }
            const std::map<std::string, std::string> stoppedThere = Snapshot();
            Build();
            ASSERT_TRUE(test::KilledBeforeStep(k, [&] { Settle(); }));
            EXPECT_EQ(Snapshot(), stoppedThere);
            ExpectSettled(before, false, fs::exists(folder_ / kRecordName));
        }
    }
}

}  // namespace
}  // namespace mv
