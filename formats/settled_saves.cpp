#include "formats/settled_saves.h"

#include <algorithm>
#include <system_error>

#include "formats/file_steps.h"
#include "formats/save_notices.h"
#include "formats/temporary_files.h"

namespace mv {

namespace {

std::vector<std::string> RecordNamesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (IsSaveRecordName(name)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

void TellNotFinished(const std::filesystem::path& folder, const std::string& name, const std::string& why,
                     std::vector<FileHeld> files = {}) {
    TellSaveNotice(
        {SaveNotice::Kind::NotFinished, folder, folder / name, "its record " + name + " " + why, std::move(files)});
}


bool AmongFiles(const std::vector<std::filesystem::path>& files, const std::filesystem::path& file) {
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
        if (!FolderIdentity(folder, device, inode)) continue;
        if (std::find(seen.begin(), seen.end(), std::pair(device, inode)) != seen.end()) continue;
        seen.emplace_back(device, inode);
        once.push_back(folder);
    }
    return once;
}

}  // namespace

std::set<std::filesystem::path> SaveRecordsIn(const std::vector<std::filesystem::path>& folders) {
    std::set<std::filesystem::path> records;
    for (const std::filesystem::path& folder : EachFolderOnce(folders))
        for (const std::string& name : RecordNamesIn(folder)) records.insert(folder / name);
    return records;
}

SettledSaves SettleSavesIn(const std::vector<std::filesystem::path>& given,
                           const std::vector<std::filesystem::path>& unheld,
                           const std::vector<std::filesystem::path>& saving) {
    SettledSaves out;
    const std::vector<std::filesystem::path> folders = EachFolderOnce(given);
    // A save over several folders is met once in each: it is settled at the first.
    std::set<std::pair<std::size_t, std::string>> met;
    for (std::size_t here = 0; here < folders.size(); ++here) {
        const std::filesystem::path& folder = folders[here];
        for (const std::string& name : RecordNamesIn(folder)) {
            out.recordsLeft.insert(folder / name);
            if (!met.emplace(here, name).second) continue;
            bool absent = false;
            std::string why;
            const std::optional<SaveRecord> record = ReadSaveRecord(folder, name, &absent, &why);
            if (!record) {
                if (!absent) {
                    TellNotFinished(folder, name, why);
                    out.unknown.insert(folder);
                }
                continue;
            }
            // The save's other folders, known by their ways among the folders held.
            const std::size_t count = record->ways.size();
            std::vector<std::optional<std::size_t>> where(count);
            where[record->copy] = here;
            bool allHeld = true;
            for (std::size_t j = 0; j < count; ++j) {
                if (j == record->copy) continue;
                for (std::size_t k = 0; k < folders.size(); ++k)
                    if (k != here && FolderWay(folder, folders[k]) == record->ways[j]) where[j] = k;
                allHeld = allHeld && where[j].has_value();
            }
            // The save's folders as held here (a folder not held stays unnamed).
            std::vector<std::filesystem::path> saveFolders(count);
            for (std::size_t j = 0; j < count; ++j)
                if (where[j]) saveFolders[j] = folders[*where[j]];
            std::vector<std::optional<SaveRecord>> copies(count);
            copies[record->copy] = *record;
            bool agree = allHeld, peerRefused = false, judgeOnly = false;
            for (std::size_t j = 0; allHeld && j < count; ++j) {
                judgeOnly = judgeOnly || AmongFolders(unheld, saveFolders[j]);
                if (j == record->copy) continue;
                const std::filesystem::path& other = saveFolders[j];
                met.emplace(*where[j], name);
                std::optional<SaveRecord> peer = ReadSaveRecord(other, name, &absent, &why);
                if (!peer) {
                    if (!absent) {
                        TellNotFinished(other, name, why);
                        out.unknown.insert(other);
                        agree = false;
                        peerRefused = true;
                    }
                    continue;
                }
                bool same = peer->copy == j && peer->ways.size() == count && peer->entries == record->entries;
                for (std::size_t k = 0; same && k < count; ++k) same = FolderWay(other, saveFolders[k]) == peer->ways[k];
                if (same) copies[j] = std::move(*peer);
                agree = agree && same;
            }
            const SaveSet set(name, std::move(saveFolders), std::move(copies));
            const auto waits = [&] {
                for (const std::filesystem::path& file : set.OwnFiles()) out.needed.insert(file);
            };
            if (!allHeld) {
                // Settled where all of its folders are held.
                waits();
                continue;
            }
            if (!agree) {
                if (!peerRefused) TellNotFinished(folder, name, "does not agree with its copy in another folder");
                waits();
                continue;
            }
            const std::vector<std::filesystem::path> targets = set.Targets();
            SettleMode mode = SettleMode::Act;
            if (judgeOnly) {
                mode = SettleMode::Judge;
            } else if (std::any_of(targets.begin(), targets.end(),
                                   [&](const std::filesystem::path& t) { return AmongFiles(saving, t); })) {
                mode = SettleMode::ActToSave;
            }
            const bool tell = mode != SettleMode::Judge;
            SaveSettling settled = set.Settle(mode);
            const auto unsettled = [&](const std::string& why) {
                for (const std::filesystem::path& target : targets) out.unsettled.emplace_back(target, why);
            };
            switch (settled.result) {
                case SaveSettling::Result::Settled:
                case SaveSettling::Result::ChangedSince:
                    for (std::size_t j = 0; j < count; ++j) out.recordsLeft.erase(folders[*where[j]] / name);
                    if (settled.result == SaveSettling::Result::ChangedSince)
                        TellSaveNotice({SaveNotice::Kind::ChangedSince, FolderOf(settled.file), settled.file, {},
                                        settled.files, settled.removed});
                    continue;
                case SaveSettling::Result::Waits:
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
                    unsettled(settled.why);
                    break;
            }
            waits();
            for (SourceOfFile& source : settled.sources) out.sources.push_back(std::move(source));
        }
    }
    return out;
}

SettledFolders::SettledFolders(const std::vector<std::filesystem::path>& folders)
    : locks_(folders), folders_(locks_.Folders()) {
    for (const std::filesystem::path& folder : locks_.Unheld()) folders_.push_back(folder);
    settled_ = SettleSavesIn(folders_, locks_.Unheld());
    // While every folder is held, no save can change them.
    if (locks_.Unheld().empty()) return;
    watched_ = true;
    records_ = SaveRecordsIn(folders_);
    // A record that came while the others were judged was never judged.
    changed_ = records_ != settled_.recordsLeft;
}

SettledFolders::SettledFolders(const std::vector<std::filesystem::path>& folders,
                               const std::vector<std::filesystem::path>& saving)
    : locks_(folders), folders_(locks_.Folders()) {
    for (const std::filesystem::path& folder : locks_.Unheld()) folders_.push_back(folder);
    settled_ = SettleSavesIn(folders_, {}, saving);
}

std::optional<std::filesystem::path> SettledFolders::Source(const std::filesystem::path& file, std::string* why) const {
    for (const SourceOfFile& source : settled_.sources)
        if (SameFileOf(source.target, file)) {
            if (!source.from) {
                if (why) *why = source.why;
                return std::nullopt;
            }
            if (watched_) handed_.emplace_back(*source.from, source.stamp);
            return source.from;
        }
    if (watched_) handed_.emplace_back(file, StampOf(file));
    return file;
}

bool SettledFolders::Unchanged() const {
    if (!watched_) return true;
    if (changed_ || SaveRecordsIn(folders_) != records_) return false;
    return std::all_of(handed_.begin(), handed_.end(), [](const auto& handed) {
        return StampOf(handed.first) == handed.second;
    });
}

std::optional<std::string> SettledFolders::Unsettled(const std::filesystem::path& file) const {
    for (const auto& [target, why] : settled_.unsettled)
        if (SameFileOf(target, file)) return "An earlier save of this file was cut short and cannot be finished yet: " + why;
    return std::nullopt;
}

bool ReadAsOneSave(const std::vector<std::filesystem::path>& folders,
                   const std::function<void(const SettledFolders&)>& read) {
    for (int attempt = 0; attempt < kSetReadAttempts; ++attempt) {
        const SettledFolders settled(folders);
        read(settled);
        if (settled.Unchanged()) return true;
    }
    return false;
}

}  // namespace mv
