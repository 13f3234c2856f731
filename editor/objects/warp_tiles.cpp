/*
 * Checks and applies the edited level's warp tiles: placing a new warp, updating or moving a
 * chosen one, deleting one and rebuilding the list lines. A warp's data lives in level.Warps,
 * while level.SpecialTile marks the cells that hold a warp, and a cell counts as a warp only when
 * that mark is kWarpTile. Deleting or moving clears only the mark, so the old Warps data stays
 * until RedrawWarpLines empties every unmarked cell. Box texts are zeroed, checked for storable
 * letters and the target map is checked before anything is written.
 */
#include "editor/objects/warp_tiles.h"

#include <algorithm>
#include <cctype>
#include <system_error>
#include <tuple>

#include "editor/objects/entry_text.h"
#include "formats/numbers.h"
#include "platform/system/stored_path.h"

namespace mv {

namespace {

// Each byte goes through unsigned char, so bytes above 127 never reach tolower as negative values;
// this lets ".MVM" match ".mvm".
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The target and arrival as the warp record will hold them.
ObjectNotice UnfitWarpBoxes(const WarpBoxes& boxes) {
    // Target level, then X, then Y; the first refusal is returned, and both coordinates share the
    // WarpArrival field.
    for (const auto& [field, box, text] : {std::tuple{RecordField::WarpTargetMap, "Target Level", &boxes.targetLevel},
                                           std::tuple{RecordField::WarpArrival, "Target X", &boxes.targetX},
                                           std::tuple{RecordField::WarpArrival, "Target Y", &boxes.targetY}})
        if (ObjectNotice refused = UnfitBox(field, box, *text); refused.refused()) return refused;
    return ObjectNotice::None();
}

}  // namespace

ObjectNotice WarpTargetRefusal(const std::string& target) {
    const ObjectNotice outside = ObjectNotice::Of(kOutsideMapsFolder, "If you don't mind...");
    // A target must begin with a separator, e.g. "\maps\town.mvm"; "maps\town.mvm" is refused
    // before any resolving.
    if (target.empty() || (target.front() != '\\' && target.front() != '/')) return outside;
    const std::optional<std::filesystem::path> file = platform::ResolveStoredPath(target);
    if (!file) return outside;
    const std::optional<std::filesystem::path> maps = platform::ResolveStoredPath("\\maps");
    if (!maps) return outside;
    const std::filesystem::path relative = file->lexically_relative(*maps);
    // An empty relative path means no common base, and a leading ".." means the file lies outside,
    // e.g. "\maps\..\x.mvm".
    if (relative.empty() || *relative.begin() == ".." || relative.is_absolute()) return outside;
    if (Lower(file->extension().string()) != ".mvm") return outside;
    // The error_code overload does not throw; a failed check counts as a missing map.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*file, ec))
        return ObjectNotice::Of("The map '" + target + "' does not exist! Please choose a map of the 'maps' folder.");
    return ObjectNotice::None();
}

ObjectNotice PlaceWarp(EditorLevel& level, const std::string& pendingTile, WarpBoxes& boxes,
                       std::vector<std::string>& lines) {
    if (boxes.targetLevel.empty()) return ObjectNotice::Of("You forgot to enter a Target Level!");
    // Zeroed before any check, so the boxes stay changed even when the warp is then refused.
    ZeroEmptyOrNegative(boxes.targetY);
    ZeroEmptyOrNegative(boxes.targetX);
    if (ObjectNotice refused = UnfitWarpBoxes(boxes); refused.refused()) return refused;
    if (ObjectNotice refused = WarpTargetRefusal(boxes.targetLevel); refused.refused()) return refused;
    int x = 0, y = 0;
    // The tile is checked after the boxes and target, so their refusals come first.
    if (!ParseCellLine(pendingTile, x, y) || !level.Warps.InRange(x, y))
        return ObjectNotice::Of("Choose the warp's tile on the map first!");
    if (level.SpecialTile.Get(x, y) != kNoSpecialTile) return ObjectNotice::Of(kOneSpecialTile);
    // The stored coordinates are pendingTile as given, not rewritten from the parsed numbers.
    level.Warps.Set(x, y, WarpTile{pendingTile, boxes.targetLevel, boxes.targetX + ";" + boxes.targetY});
    lines.push_back(CellLine(x, y));
    level.SpecialTile.Set(x, y, kWarpTile);
    return ObjectNotice::None();
}

ObjectNotice UpdateWarp(EditorLevel& level, const std::string& chosen, bool listEmpty, WarpBoxes& boxes) {
    if (listEmpty) return ObjectNotice::Of("You have no warps to update!");
    for (std::string* box : {&boxes.targetY, &boxes.targetX, &boxes.warpY, &boxes.warpX}) ZeroEmptyOrNegative(*box);
    int ox = 0, oy = 0;
    if (!ParseCellLine(chosen, ox, oy) || level.SpecialTile.Get(ox, oy) != kWarpTile)
        return ObjectNotice::Of("Choose the warp to update from the list first!");
    int nx = 0, ny = 0;
    if (!WholeCell(boxes.warpX, 0, level.width(), nx) || !WholeCell(boxes.warpY, 0, level.height(), ny))
        return ObjectNotice::Of("The warp's tile must be given as whole numbers within the level!");
    if (boxes.targetLevel.empty()) return ObjectNotice::Of("You forgot to enter a Target Level!");
    if (ObjectNotice refused = UnfitWarpBoxes(boxes); refused.refused()) return refused;
    if (ObjectNotice refused = WarpTargetRefusal(boxes.targetLevel); refused.refused()) return refused;
    // Keeping the same cell is allowed although it already holds kWarpTile.
    if ((nx != ox || ny != oy) && level.SpecialTile.Get(nx, ny) != kNoSpecialTile)
        return ObjectNotice::Of(kOneSpecialTile);
    level.Warps.Set(nx, ny, WarpTile{boxes.warpX + ";" + boxes.warpY, boxes.targetLevel,
                                     boxes.targetX + ";" + boxes.targetY});
    // The old mark is cleared before the new one is set, so an update that keeps its cell still
    // leaves it marked.
    level.SpecialTile.Set(ox, oy, kNoSpecialTile);
    level.SpecialTile.Set(nx, ny, kWarpTile);
    return ObjectNotice::None();
}

bool DeleteWarp(EditorLevel& level, const std::string& line) {
    int x = 0, y = 0;
    if (!ParseCellLine(line, x, y) || level.SpecialTile.Get(x, y) != kWarpTile) return false;
    level.SpecialTile.Set(x, y, kNoSpecialTile);
    return true;
}

std::vector<std::string> RedrawWarpLines(EditorLevel& level) {
    std::vector<std::string> lines;
    // Both bounds are inclusive; lines come out row by row, left to right.
    for (int y = 0; y <= level.height(); ++y)
        for (int x = 0; x <= level.width(); ++x) {
            if (level.SpecialTile.Get(x, y) == kWarpTile)
                lines.push_back(CellLine(x, y));
            else if (!level.Warps.Get(x, y).coords.empty() || !level.Warps.Get(x, y).targetMap.empty())
                level.Warps.Set(x, y, WarpTile{});
        }
    return lines;
}

void ClampToLevel(std::string& box, int last) {
    // With last 20, "25" becomes "20"; an empty box stays empty and low values are left as typed.
    if (!box.empty() && NumberOf(box) > last) box = std::to_string(last);
}

}  // namespace mv
