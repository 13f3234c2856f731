/*
 * Loads equipment pictures from stored paths under the program folder and hands them to the
 * picture store. ReadEquipmentSheets reads every layer first and gives nothing if any read fails,
 * so a caller has a set to put only when all reads succeeded. An empty shield or weapon path
 * leaves that sheet unread.
 */
#include "state/equipment_sheets.h"

#include "platform/system/stored_path.h"
#include "state/game_state.h"
#include "state/picture_cache.h"
#include "state/textures.h"

namespace mv {

std::optional<QImage> LoadProgramPicture(std::string_view storedPath, std::string* error) {
    if (storedPath.empty()) {
        if (error) *error = "No picture is named";
        return std::nullopt;
    }
    const auto file = platform::ResolveStoredPath(storedPath);
    if (!file) {
        if (error) *error = "File not found: " + std::string(storedPath);
        return std::nullopt;
    }
    std::string why;
    std::optional<QImage> picture = LoadCachedPicture(*file, &why);
    // A failed read names the stored path; when the cache gives no reason, the generic reason is
    // used.
    if (!picture && error) *error = std::string(storedPath) + ": " + (why.empty() ? "the picture cannot be read" : why);
    return picture;
}

std::optional<EquipmentSheets> ReadEquipmentSheets(const PlayerState& p, std::string* error) {
    EquipmentSheets sheets;
    bool failed = false;
    auto read = [&](const GameValue& path, const char* defaultSheet = nullptr) {
        // After one failure the remaining reads are skipped, so `error` keeps the first failure's
        // message.
        if (failed) return QImage();
        const std::string named = path.asText();
        std::optional<QImage> picture =
            LoadProgramPicture(named.empty() && defaultSheet ? std::string(defaultSheet) : named, error);
        failed = !picture;
        return picture.value_or(QImage());
    };
    sheets.body = read(p.Armour.PicturePath, kDefaultBodySheet);
    sheets.boots = read(p.Boots.PicturePath, kDefaultBootsSheet);
    sheets.head = read(p.Helmet.PicturePath, kDefaultHeadSheet);
    sheets.gloves = read(p.Gloves.PicturePath, kDefaultGlovesSheet);
    // An empty shield or weapon path leaves the optional unset, so PutEquipmentSheets keeps the
    // sheet already stored.
    if (!p.Shield.PicturePath.asText().empty()) sheets.shield = read(p.Shield.PicturePath);
    if (!p.Weapon.PicturePath.asText().empty()) sheets.weapon = read(p.Weapon.PicturePath);
    if (failed) return std::nullopt;
    return sheets;
}

std::string MissingPictureNotice(std::string_view storedPath) {
    return "The file: " + platform::ShownPathText(platform::ProgramFolderText()) + std::string(storedPath) + " is missing or misplaced!";
}

void PutEquipmentSheets(Textures& t, EquipmentSheets&& sheets) {
    t.grossbody = std::move(sheets.body);
    t.grossboots = std::move(sheets.boots);
    t.grosshead = std::move(sheets.head);
    t.grossgloves = std::move(sheets.gloves);
    if (sheets.shield) t.grossshield = std::move(*sheets.shield);
    if (sheets.weapon) t.grossweapon = std::move(*sheets.weapon);
}

}  // namespace mv
