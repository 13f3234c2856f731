#include "formats/settled_saves.h"

#include <algorithm>
#include <system_error>

#include "formats/file_steps.h"
#include "formats/save_notices.h"
#include "formats/save_set.h"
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

bool OnDiskTheSameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
    dev_t da = 0, db = 0;
    ino_t ia = 0, ib = 0;
    return FolderIdentity(a, da, ia) && FolderIdentity(b, db, ib) && da == db && ia == ib;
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

SettledSaves SettleSavesIn(const std::vector<std::filesystem::path>& given) {
    SettledSaves out;
    const std::vector<std::filesystem::path> folders = EachFolderOnce(given);
    // A save over several folders is met once in each: it is settled at the first.
    std::set<std::pair<std::size_t, std::string>> met;
    for (std::size_t here = 0; here < folders.size(); ++here) {
        const std::filesystem::path& folder = folders[here];
        for (const std::string& name : RecordNamesIn(folder)) {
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
            std::vector<std::optional<RecordCopy>> copies(count);
            copies[record->copy] = RecordCopy{folder, *record};
            bool agree = allHeld, peerRefused = false;
            for (std::size_t j = 0; allHeld && j < count; ++j) {
                if (j == record->copy) continue;
                const std::filesystem::path& other = folders[*where[j]];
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
                bool same = peer->copy == j && peer->ways.size() == count;
                for (std::size_t k = 0; same && k < count; ++k)
                    same = FolderWay(other, folders[*where[k]]) == peer->ways[k];
                if (same) copies[j] = RecordCopy{other, std::move(*peer)};
                agree = agree && same;
            }
            const SaveSet set(name, std::move(copies));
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
            const SaveSettling settled = set.Settle();
            switch (settled.result) {
                case SaveSettling::Result::Settled: break;
                case SaveSettling::Result::ChangedSince:
                    TellSaveNotice(
                        {SaveNotice::Kind::ChangedSince, FolderOf(settled.file), settled.file, {}, settled.files});
                    break;
                case SaveSettling::Result::CannotFinish:
                    TellNotFinished(folder, name, settled.why, settled.files);
                    waits();
                    break;
                case SaveSettling::Result::Failed:
                    TellNotFinished(folder, name, "could not be acted on (" + settled.why + ")");
                    waits();
                    for (const std::filesystem::path& target : set.Targets()) out.unsettled.emplace_back(target, settled.why);
                    break;
            }
        }
    }
    return out;
}

SettledFolders::SettledFolders(const std::vector<std::filesystem::path>& folders) : locks_(folders) {
    std::vector<std::filesystem::path> reached = locks_.Folders();
    for (const std::filesystem::path& folder : locks_.Unheld()) reached.push_back(folder);
    unsettled_ = SettleSavesIn(reached).unsettled;
}

std::optional<std::string> SettledFolders::Unsettled(const std::filesystem::path& file) const {
    for (const auto& [target, why] : unsettled_)
        if (target.filename() == file.filename() && OnDiskTheSameFolder(FolderOf(target), FolderOf(file)))
            return "An earlier save of this file was cut short and cannot be finished yet: " + why;
    return std::nullopt;
}

}  // namespace mv
