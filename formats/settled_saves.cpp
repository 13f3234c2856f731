/*
 * Finds the records of saves in a list of folders, settles each save once from every copy of its
 * record found, and collects the outcome in one SettledSaves. SettleSavesIn lists each folder once
 * and meets every record name at the first folder holding it. It hands the copies in that folder
 * and in later ones to SettleOneSave, which picks a deciding copy, checks the others against it,
 * and settles a SaveSet in a mode set by the unheld folders and the targets about to be saved.
 * ReadAsOneSave repeats a read until nothing it saw changed.
 */
#include "formats/settled_saves.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include <sys/stat.h>

#include "formats/file_steps.h"
#include "formats/save_notices.h"
#include "formats/temporary_files.h"

namespace mv {

namespace {

std::vector<std::string> RecordNamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that cannot be listed, or an error partway through, ends the loop with the names
    // gathered so far; the error is not reported.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (IsSaveRecordName(name)) names.push_back(std::move(name));
    }
    // Sorted so that SettleSavesIn can binary_search each folder's names.
    std::sort(names.begin(), names.end());
    return names;
}

void TellNotFinished(const std::filesystem::path& folder, const std::string& name, const std::string& why,
                     std::vector<FileHeld> files = {}) {
    TellSaveNotice(
        {SaveNotice::Kind::NotFinished, folder, folder / name, "its record " + name + " " + why, std::move(files)});
}


bool AmongFiles(const std::vector<std::filesystem::path>& files, const std::filesystem::path& file) {
    // Matches by SameFileOf, not by comparing the path text.
    return std::any_of(files.begin(), files.end(), [&](const std::filesystem::path& f) { return SameFileOf(f, file); });
}

bool AmongFolders(const std::vector<std::filesystem::path>& folders, const std::filesystem::path& folder) {
    return std::any_of(folders.begin(), folders.end(),
                       [&](const std::filesystem::path& f) { return OnDiskTheSameFolder(f, folder); });
}

// The folders, each once however it is named, and only those that are folders.
std::vector<std::filesystem::path> EachFolderOnce(const std::vector<std::filesystem::path>& folders) {
    std::vector<std::filesystem::path> once;
    std::vector<std::pair<dev_t, ino_t>> seen;
    for (const std::filesystem::path& folder : folders) {
        dev_t device = 0;
        ino_t inode = 0;
        // A path FolderIdentity cannot identify is dropped, so it is never listed or settled.
        if (!FolderIdentity(folder, device, inode)) continue;
        // Two paths to one folder (same device and inode) keep only the first, so that folder's
        // records are not read twice.
        if (std::find(seen.begin(), seen.end(), std::pair(device, inode)) != seen.end()) continue;
        seen.emplace_back(device, inode);
        once.push_back(folder);
    }
    return once;
}

// One copy of a record found in a folder held.
struct CopyFound {
    std::size_t at = 0;                 // which of the folders held
    std::optional<SaveRecord> record;  // nothing: refused (`why`)
    std::string why;
};

// Whether no folder has the name a record's way from `folder` gives, taken
// as the record wrote it or as the system follows the way from there (a link
// on the way): the author removed that folder.
bool FolderGone(const std::filesystem::path& folder, const std::string& way) {
    const auto noFolder = [](const std::filesystem::path& path) {
        struct stat st {};
        // An existing path that is not a folder counts as no folder; a stat failure other than a
        // missing entry counts as present, so the folder is not taken as removed.
        if (::stat(path.c_str(), &st) == 0) return !S_ISDIR(st.st_mode);
        return errno == ENOENT || errno == ENOTDIR;
    };
    // Both readings must find no folder; if either names one, the folder is not gone.
    return noFolder(FolderAtWay(folder, way)) && noFolder(folder / way);
}

// A save's folders as one copy of its record, in the folder held `at`, gives
// them: each among the folders held, or gone, or neither (there, not held).
struct FoldersOfSave {
    std::vector<std::optional<std::size_t>> held;
    std::vector<bool> gone;
    std::vector<std::filesystem::path> paths;  // empty for a folder neither held nor gone

    FoldersOfSave(const SaveRecord& record, std::size_t at, const std::vector<std::filesystem::path>& folders)
        : held(record.ways.size()), gone(record.ways.size()), paths(record.ways.size()) {
        // The holding folder is the save's folder at the copy's own index; every other folder is
        // matched by its way from there.
        held[record.copy] = at;
        for (std::size_t j = 0; j < held.size(); ++j) {
            if (j == record.copy) continue;
            // Each held folder whose way from `at` equals the recorded way is matched; a later
            // match overwrites an earlier one.
            for (std::size_t k = 0; k < folders.size(); ++k)
                if (k != at && FolderWay(folders[at], folders[k]) == record.ways[j]) held[j] = k;
            // Gone is tried only for a folder not held, so a held folder is never taken as
            // removed.
            gone[j] = !held[j] && FolderGone(folders[at], record.ways[j]);
        }
        // A gone folder still gets a path, rebuilt from its way, so a path stays empty only for a
        // folder present but not held.
        for (std::size_t j = 0; j < held.size(); ++j)
            if (held[j]) paths[j] = folders[*held[j]];
            else if (gone[j]) paths[j] = FolderAtWay(folders[at], record.ways[j]);
    }
    bool AllKnown() const { return std::none_of(paths.begin(), paths.end(), [](const auto& p) { return p.empty(); }); }
    // Which of the save's folders the folder held `k` is.
    std::optional<std::size_t> Of(std::size_t k) const {
        for (std::size_t j = 0; j < held.size(); ++j)
            if (held[j] == k) return j;
        return std::nullopt;
    }
};

// Settles the save whose record's copies are `found` (each in a folder held,
// in the folders' order), as SettleSavesIn says.
void SettleOneSave(const std::string& name, const std::vector<CopyFound>& found,
                   const std::vector<std::filesystem::path>& folders, const std::vector<std::filesystem::path>& unheld,
                   const std::vector<std::filesystem::path>& saving, SettledSaves& out) {
    const auto toldRefused = [&](const CopyFound& c) {
        TellNotFinished(folders[c.at], name, c.why);
        out.unknown.insert(folders[c.at]);
    };
    // The first copy decides where it stands whole; else the first read.
    auto deciding = std::find_if(found.begin(), found.end(), [](const CopyFound& c) { return c.record && c.record->copy == 0; });
    // Without a readable copy 0, the first readable copy in folder order decides, and the save's
    // folders are found from its ways.
    if (deciding == found.end())
        deciding = std::find_if(found.begin(), found.end(), [](const CopyFound& c) { return c.record.has_value(); });
    if (deciding == found.end()) {
        // No copy can be read: what it needs is not known.
        for (const CopyFound& c : found) toldRefused(c);
        return;
    }
    const SaveRecord& record = *deciding->record;
    const FoldersOfSave where(record, deciding->at, folders);
    const std::size_t count = record.ways.size();
    std::vector<std::optional<SaveRecord>> copies(count);
    // Only the deciding copy is placed at first; the others join below only when they agree.
    copies[record.copy] = record;
    // The other copies found that do not agree with the deciding one, with how.
    std::vector<std::pair<const CopyFound*, std::string>> damaged;
    bool allNamed = true;
    for (const CopyFound& c : found) {
        // Agreement is checked only when every folder of the save is known; otherwise the save
        // waits below, unchecked.
        if (&c == &*deciding || !where.AllKnown()) continue;
        const std::optional<std::size_t> j = where.Of(c.at);
        allNamed = allNamed && j.has_value();
        if (!c.record || !j) {
            // A refused copy carries its own reason; a readable copy in a folder that is not one
            // of the save's counts as disagreeing.
            damaged.emplace_back(&c, c.record ? "does not agree with its first copy" : c.why);
            continue;
        }
        const SaveRecord& peer = *c.record;
        // A copy agrees when it sits at its folder's index, has as many ways and the same entries,
        // and each of its ways leads from its own folder to the same folder path.
        bool same = peer.copy == *j && peer.ways.size() == count && peer.entries == record.entries;
        for (std::size_t k = 0; same && k < count; ++k) same = FolderWay(folders[c.at], where.paths[k]) == peer.ways[k];
        if (same) copies[*j] = peer;
        else damaged.emplace_back(&c, "does not agree with its first copy");
    }
    // The first copy overrules the disagreeing copies only when it is copy 0 and every other copy
    // found sits in one of the save's folders.
    const bool firstDecides = record.copy == 0 && allNamed;
    // The SaveSet holds only agreeing copies; a damaged one stays empty, as though it were not
    // found.
    const SaveSet set(name, where.paths, std::move(copies), where.gone);
    const auto waits = [&] {
        // Marks every file of ours named by the copies as still needed in `out`.
        for (const std::filesystem::path& file : set.OwnFiles()) out.needed.insert(file);
    };
    // Some folder of the save is present but not held: only refused copies are told, and the files
    // stay needed.
    if (!where.AllKnown()) {
        // Settled where all of its folders are held.
        for (const CopyFound& c : found)
            if (!c.record) toldRefused(c);
        waits();
        return;
    }
    if (!damaged.empty() && !firstDecides) {
        // Copies that disagree, and no whole first copy to go by.
        bool refused = false;
        for (const auto& [c, how] : damaged)
            if (!c->record) {
                toldRefused(*c);
                refused = true;
            }
        // Only readable copies disagreed, so one notice names the disagreement from the deciding
        // copy's folder.
        if (!refused) TellNotFinished(folders[deciding->at], name, "does not agree with its copy in another folder");
        waits();
        return;
    }
    const std::vector<std::filesystem::path> targets = set.Targets();
    SettleMode mode = SettleMode::Act;
    // A save touching an unheld folder may still be at work, so it is only judged; one whose
    // target is about to be saved over is settled toward that save.
    if (std::any_of(where.paths.begin(), where.paths.end(),
                    [&](const std::filesystem::path& f) { return AmongFolders(unheld, f); })) {
        mode = SettleMode::Judge;
    } else if (std::any_of(targets.begin(), targets.end(),
                           [&](const std::filesystem::path& t) { return AmongFiles(saving, t); })) {
        mode = SettleMode::ActToSave;
    }
    // NeedsReadable, CannotFinish and Unjudged are told only when the settling may act; Waits is
    // told whenever it carries a reason.
    const bool tell = mode != SettleMode::Judge;
    SaveSettling settled = set.Settle(mode);
    const auto unsettled = [&](const std::string& why) {
        for (const std::filesystem::path& target : targets) out.unsettled.emplace_back(target, why);
    };
    const std::string& folder = folders[deciding->at];
    switch (settled.result) {
        case SaveSettling::Result::Settled:
        case SaveSettling::Result::ChangedSince:
            // Settled and ChangedSince leave no record, so every held copy is dropped from
            // recordsLeft, and the return skips waits and sources.
            for (const std::optional<std::size_t>& k : where.held)
                if (k) out.recordsLeft.erase(folders[*k] / name);
            if (settled.result == SaveSettling::Result::ChangedSince)
                TellSaveNotice({SaveNotice::Kind::ChangedSince, FolderOf(settled.file), settled.file, {}, settled.files,
                                settled.removed});
            // Damaged copies are told only after the save has settled from its deciding copy.
            for (const auto& [c, how] : damaged)
                TellSaveNotice({SaveNotice::Kind::CopyDamaged, folders[c->at], folders[c->at] / name, how});
            return;
        case SaveSettling::Result::Waits:
            // A Waits with no reason is the plain outcome of judging only, and tells nothing.
            if (!settled.why.empty()) {
                TellNotFinished(folder, name, "could not be acted on (" + settled.why + ")");
                unsettled(settled.why);
            }
            break;
        case SaveSettling::Result::NeedsReadable:
            if (tell)
                TellNotFinished(folder, name,
                                "needs its file " + settled.file.filename().string() + ", which cannot be read (" +
                                    settled.why +
                                    "): make that file readable to have the files that save replaced put "
                                    "back, or remove it to keep them as they are",
                                settled.files);
            break;
        case SaveSettling::Result::CannotFinish:
            if (tell) TellNotFinished(folder, name, settled.why, settled.files);
            break;
        case SaveSettling::Result::Unjudged:
            if (tell)
                TellNotFinished(folder, name,
                                "cannot be acted on: " + settled.file.filename().string() + " cannot be read (" +
                                    settled.why + ")");
            // Unjudged marks every target unsettled even when only judged, so Unsettled reports it
            // for each of them.
            unsettled(settled.why);
            break;
    }
    // Every outcome except Settled and ChangedSince keeps its files needed and passes its sources
    // and seen stamps to the caller.
    waits();
    for (SourceOfFile& source : settled.sources) out.sources.push_back(std::move(source));
    for (auto& seen : settled.seen) out.seen.push_back(std::move(seen));
}

}  // namespace

std::set<std::filesystem::path> SaveRecordsIn(const std::vector<std::filesystem::path>& folders) {
    std::set<std::filesystem::path> records;
    // Each folder is listed once, so two paths to one folder do not give its records twice.
    for (const std::filesystem::path& folder : EachFolderOnce(folders))
        for (const std::string& name : RecordNamesIn(folder)) records.insert(folder / name);
    return records;
}

SettledSaves SettleSavesIn(const std::vector<std::filesystem::path>& given,
                           const std::vector<std::filesystem::path>& unheld,
                           const std::vector<std::filesystem::path>& saving) {
    SettledSaves out;
    const std::vector<std::filesystem::path> folders = EachFolderOnce(given);
    std::vector<std::vector<std::string>> names(folders.size());
    for (std::size_t k = 0; k < folders.size(); ++k) {
        names[k] = RecordNamesIn(folders[k]);
        // Every record found starts as left; SettleOneSave erases the ones it settles.
        for (const std::string& name : names[k]) out.recordsLeft.insert(folders[k] / name);
    }
    // A save over several folders is met once in each: it is settled at the
    // first, from every copy of its record found.
    std::set<std::string> met;
    for (std::size_t here = 0; here < folders.size(); ++here)
        for (const std::string& name : names[here]) {
            // A name already met in an earlier folder was settled there from all of its copies.
            if (!met.insert(name).second) continue;
            std::vector<CopyFound> found;
            // Only this folder and later ones are searched, since an earlier folder holding the
            // name would have met it first.
            for (std::size_t k = here; k < folders.size(); ++k) {
                if (!std::binary_search(names[k].begin(), names[k].end(), name)) continue;
                CopyFound c;
                c.at = k;
                bool absent = false;
                c.record = ReadSaveRecord(folders[k], name, &absent, &c.why);
                // A record reported absent between listing and reading is skipped; one present but
                // unreadable is kept with its reason.
                if (!c.record && absent) continue;
                found.push_back(std::move(c));
            }
            if (!found.empty()) SettleOneSave(name, found, folders, unheld, saving, out);
        }
    return out;
}

SettledFolders::SettledFolders(const std::vector<std::filesystem::path>& folders)
    : locks_(folders), folders_(locks_.Folders()) {
    // The unheld folders are appended after the held ones, so their records are still read, but
    // saves touching them are only judged.
    for (const std::filesystem::path& folder : locks_.Unheld()) folders_.push_back(folder);
    settled_ = SettleSavesIn(folders_, locks_.Unheld());
    // While every folder is held, no save can change them.
    if (locks_.Unheld().empty()) return;
    // From here every stamp handed out is kept, together with the list of records, so that
    // Unchanged can compare them later.
    watched_ = true;
    records_ = SaveRecordsIn(folders_);
    // A record that came while the others were judged was never judged.
    changed_ = records_ != settled_.recordsLeft;
}

SettledFolders::SettledFolders(const std::vector<std::filesystem::path>& folders,
                               const std::vector<std::filesystem::path>& saving)
    : locks_(folders), folders_(locks_.Folders()) {
    for (const std::filesystem::path& folder : locks_.Unheld()) folders_.push_back(folder);
    // No folder is passed as unheld, so no save here is only judged; a save over a target in
    // `saving` is settled toward it.
    settled_ = SettleSavesIn(folders_, {}, saving);
}

std::optional<std::filesystem::path> SettledFolders::Source(const std::filesystem::path& file, std::string* why) const {
    for (const SourceOfFile& source : settled_.sources)
        if (SameFileOf(source.target, file)) {
            if (!source.from) {
                if (why) *why = source.why;
                return std::nullopt;
            }
            // The stamp taken at judgement is kept, not a new one, so a change since judging shows
            // in Unchanged.
            if (watched_) handed_.emplace_back(*source.from, source.stamp);
            return source.from;
        }
    // A file read as it stands is stamped when it is handed out.
    if (watched_) handed_.emplace_back(file, StampOf(file));
    return file;
}

bool SettledFolders::Unchanged() const {
    if (!watched_) return true;
    // Unchanged requires that no record came or went and that every file judged or handed out
    // still has its stamp.
    if (changed_ || SaveRecordsIn(folders_) != records_) return false;
    const auto standsSo = [](const auto& file) { return StampOf(file.first) == file.second; };
    return std::all_of(settled_.seen.begin(), settled_.seen.end(), standsSo) &&
           std::all_of(handed_.begin(), handed_.end(), standsSo);
}

std::optional<std::string> SettledFolders::Unsettled(const std::filesystem::path& file) const {
    for (const auto& [target, why] : settled_.unsettled)
        if (SameFileOf(target, file)) return "An earlier save of this file was cut short and cannot be finished yet: " + why;
    return std::nullopt;
}

bool ReadAsOneSave(const std::vector<std::filesystem::path>& folders,
                   const std::function<void(const SettledFolders&)>& read) {
    // Each attempt settles afresh and reads again; the result is false after kSetReadAttempts
    // reads that each saw a change.
    for (int attempt = 0; attempt < kSetReadAttempts; ++attempt) {
        const SettledFolders settled(folders);
        read(settled);
        if (settled.Unchanged()) return true;
    }
    return false;
}

}  // namespace mv
