#pragma once
// The equipment sheets of a loaded game, read in full before anything of the
// running game changes (the body layer is the armour's picture, the head
// layer the helmet's).
#include <optional>
#include <string>
#include <string_view>

#include <QImage>

namespace mv {

struct PlayerState;
struct Textures;

// The sheets the body, boots, head and gloves layers take from a worn piece
// that names no picture (its picture path stays empty).
inline constexpr char kDefaultBodySheet[] = "\\images\\bodies\\defaultbody.bmp";
inline constexpr char kDefaultBootsSheet[] = "\\images\\boots\\defaultboots.bmp";
inline constexpr char kDefaultHeadSheet[] = "\\images\\heads\\defaulthead.bmp";
inline constexpr char kDefaultGlovesSheet[] = "\\images\\gloves\\defaultgloves.bmp";

struct EquipmentSheets {
    QImage body, boots, head, gloves;
    // Read only from a path that is not empty; nothing: keep the sheet the
    // store holds.
    std::optional<QImage> shield, weapon;
};

// Reads the sheets named by the player's picture paths under the program
// folder (an empty body, boots, head or gloves path reads the layer's default
// sheet, as wearing the piece did, so that every save loads back); nothing
// when one cannot be read, with `error` naming it.
std::optional<EquipmentSheets> ReadEquipmentSheets(const PlayerState& p, std::string* error = nullptr);

// One picture under the program folder ("\images\x.bmp"); nothing when it
// cannot be read, with `error` saying why.
std::optional<QImage> LoadProgramPicture(std::string_view storedPath, std::string* error = nullptr);

// The notice for a picture of the program folder that cannot be loaded:
// "The file: <program folder>\images\x.bmp is missing or misplaced!".
std::string MissingPictureNotice(std::string_view storedPath);

// Puts the sheets into the picture store.
void PutEquipmentSheets(Textures& t, EquipmentSheets&& sheets);

}  // namespace mv
