#pragma once
// The NPC picture creator's figure: six layer pictures (head, body, hands,
// boots, weapon, shield), composed with the game's sprite composer into
// twelve frames and their negatives, the walk animation and the 144 x 192
// sheet that is saved.
#include <array>
#include <optional>
#include <string>

#include "formats/character_sheet.h"
#include "platform/graphics/picture.h"
#include "world/sprite_composer.h"

namespace mv {

inline constexpr std::size_t kNpcPartCount = 6;
enum class NpcPart { Head, Body, Hands, Boots, Weapon, Shield };

// The part list's items, and each part's default picture and the picture it
// is drawn with while it is empty (stored paths).
extern const std::array<const char*, kNpcPartCount> kNpcPartNames;
extern const std::array<const char*, kNpcPartCount> kNpcDefaultPictures;
extern const std::array<const char*, kNpcPartCount> kNpcEmptyPictures;

inline constexpr std::string_view kNpcPictureErrorText = "There was an error opening one of the picture files!";

class NpcFigure {
public:
    std::array<std::string, kNpcPartCount> Parts;  // stored paths; empty = not chosen
    std::string ChangeTo;                          // picked with Browse, not applied yet
    int Direction = 0;
    int AniFrame = 0;
    std::string AniSweep;

    std::array<platform::Picture, kNpcPartCount> sheets;  // by NpcPart
    FigureFrames frames;
    FigureFrames negatives;

    void SetDefaults();

    // Loads each part's picture in part order (an empty part takes its
    // empty-part picture and that path), then composes the figure with every
    // part's own path. A picture that cannot be read stops it there: the
    // parts before it hold their new pictures, nothing is composed, and the
    // answer is the reason.
    std::optional<std::string> UpdateCharacter();

    // Applies ChangeTo to the part (no part selected: nothing happens). With
    // nothing picked the part is emptied, so it can be taken off the figure:
    // it is drawn with its empty-part picture and holds that path. The
    // answer is the failure of UpdateCharacter, if any.
    std::optional<std::string> Update(int part, bool* applied = nullptr);

    // The composition alone, from the loaded sheets and Parts.
    void Compose();

    // One tick of the walk: steps 1, 2, 1, 0, 1, ... from step 0.
    void Tick();
    // The frame shown: Direction, and the walk step while animating.
    int FrameShown(bool animate) const { return Direction + kSheetDirections * (animate ? AniFrame : 0); }

    // The 144 x 192 sheet of the composed frames and their negatives.
    platform::Picture Sheet() const;
};

}  // namespace mv
