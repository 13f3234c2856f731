#include "events/move_script.h"

#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "formats/action_records.h"
#include "formats/event_field_rows.h"  // TrimBlanks
#include "formats/numbers.h"
#include "formats/separated_fields.h"
#include "state/equipment_sheets.h"
#include "world/npc_events.h"  // kNpcErrorCaption
#include "world/npc_records.h"

namespace mv {

namespace {

using K = MoveStepKind;

constexpr std::array<std::pair<std::string_view, K>, 18> kPlainSteps = {{
    {"Move Up", K::MoveUp},
    {"Move Down", K::MoveDown},
    {"Move Left", K::MoveLeft},
    {"Move Right", K::MoveRight},
    {"Look Up", K::LookUp},
    {"Look Down", K::LookDown},
    {"Look Left", K::LookLeft},
    {"Look Right", K::LookRight},
    {"Hide", K::Hide},
    {"Show", K::Show},
    {"Start Wandering", K::StartWandering},
    {"Stop Wandering", K::StopWandering},
    {"Start Following Player", K::StartFollowingPlayer},
    {"Stop Following Player", K::StopFollowingPlayer},
    {"Start Warp Follow", K::StartWarpFollow},
    {"Stop Warp Follow", K::StopWarpFollow},
    {"Start Evading Player", K::StartEvadingPlayer},
    {"Stop Evading Player", K::StopEvadingPlayer},
}};

constexpr std::array<std::pair<std::string_view, K>, 6> kSwitchSteps = {{
    {"Disable Player Controls", K::DisablePlayerControls},
    {"Enable Player Controls", K::EnablePlayerControls},
    {"Disable Special Tiles", K::DisableSpecialTiles},
    {"Enable Special Tiles", K::EnableSpecialTiles},
    {"Start Animation", K::StartAnimation},
    {"Stop Animation", K::StopAnimation},
}};

constexpr std::array<std::pair<std::string_view, K>, 4> kArgumentSteps = {{
    {"Change Sprite", K::ChangeSprite},
    {"Change Image", K::ChangeImage},
    {"Change Animation Column", K::ChangeAnimationColumn},
    {"Wait", K::Wait},
}};

template <std::size_t N>
std::optional<K> Lookup(const std::array<std::pair<std::string_view, K>, N>& table, std::string_view text) {
    for (const auto& [name, kind] : table)
        if (name == text) return kind;
    return std::nullopt;
}

// The arrow key a walking step presses, or 0.
int WalkKey(K kind) {
    switch (kind) {
        case K::MoveLeft: return 37;
        case K::MoveUp: return 38;
        case K::MoveRight: return 39;
        case K::MoveDown: return 40;
        default: return 0;
    }
}

// The facing and sprite row a look (or, for NPCs, a walking step) turns to:
// 0 down, 1 up, 2 left, 3 right; -1 for any other step.
int Direction(K kind) {
    switch (kind) {
        case K::MoveDown: case K::LookDown: return 0;
        case K::MoveUp: case K::LookUp: return 1;
        case K::MoveLeft: case K::LookLeft: return 2;
        case K::MoveRight: case K::LookRight: return 3;
        default: return -1;
    }
}

GameValue Flag(bool on) { return GameValue::Number(on ? 1 : 0); }

// The NPC's own values, as NPC change arguments.
NpcChange OwnValues(const std::vector<std::string>& f) {
    using namespace map_npc;
    auto text = [&](std::size_t i) { return GameValue::Text(f[i]); };
    return NpcChange{text(kColumn),  text(kRow),           text(kSpriteRow),   text(kVisible),
                     text(kWanders), text(kPicture),       text(kFollowsPlayer), text(kWarpFollow),
                     text(kEvadesPlayer), text(kAnimated), text(kAnimationColumn)};
}

// The values an NPC step changes; nothing for the steps that make no call.
std::optional<NpcChange> NpcValues(const std::vector<std::string>& f, const MoveStep& step) {
    using namespace map_npc;
    NpcChange c = OwnValues(f);
    const double x = NumberOf(f[kColumn]);
    const double y = NumberOf(f[kRow]);
    switch (step.kind) {
        case K::MoveUp: c.Newy = GameValue::Number(y - 1); break;
        case K::MoveDown: c.Newy = GameValue::Number(y + 1); break;
        case K::MoveLeft: c.Newx = GameValue::Number(x - 1); break;
        case K::MoveRight: c.Newx = GameValue::Number(x + 1); break;
        case K::LookUp: case K::LookDown: case K::LookLeft: case K::LookRight: break;
        case K::Hide: c.TVisible = Flag(false); break;
        case K::Show: c.TVisible = Flag(true); break;
        case K::StartAnimation: c.NPCAnim = Flag(true); break;
        case K::StopAnimation: c.NPCAnim = Flag(false); break;
        case K::StartWandering:
            c.TWanders = Flag(true), c.FPlayer = Flag(false), c.FWarp = Flag(false), c.EPlayer = Flag(false);
            break;
        case K::StopWandering: c.TWanders = Flag(false); break;
        case K::StartFollowingPlayer:
            c.TWanders = Flag(false), c.FPlayer = Flag(true), c.EPlayer = Flag(false);
            break;
        case K::StopFollowingPlayer: c.FPlayer = Flag(false), c.FWarp = Flag(false); break;
        case K::StartWarpFollow:
            c.TWanders = Flag(false), c.FPlayer = Flag(true), c.FWarp = Flag(true), c.EPlayer = Flag(false);
            break;
        case K::StopWarpFollow: c.FWarp = Flag(false); break;
        case K::StartEvadingPlayer:
            c.TWanders = Flag(false), c.FPlayer = Flag(false), c.FWarp = Flag(false), c.EPlayer = Flag(true);
            break;
        case K::StopEvadingPlayer: c.EPlayer = Flag(false); break;
        case K::ChangeSprite: c.Sprite = GameValue::Text(step.argument); break;
        case K::ChangeImage: c.ImagePath = GameValue::Text(step.argument); break;
        case K::ChangeAnimationColumn: c.NPCAnimSprite = GameValue::Text(step.argument); break;
        default: return std::nullopt;
    }
    if (const int d = Direction(step.kind); d >= 0) c.Sprite = GameValue::Number(d);
    return c;
}

// The first in-game record of MapNPCs whose Name field is `name`.
std::optional<std::string> FindNpc(const std::string& mapNPCs, const std::string& name) {
    for (std::string_view record : SplitSkippingEmpty(mapNPCs, ';'))
        if (PieceAt(record, ':', map_npc::kName) == name) return std::string(record);
    return std::nullopt;
}

// MapNPCs written anew, each record behind ";", with the NPC's old record
// replaced by its new one. Only the first equal record is replaced: the
// grid holds one NPC per cell, so a duplicate keeps its place.
std::string RebuildMapNPCs(const std::string& mapNPCs, const std::string& old, const std::string& now) {
    std::string out;
    bool replaced = now.empty();
    for (std::string_view record : SplitSkippingEmpty(mapNPCs, ';')) {
        out += ';';
        if (!replaced && record == old) {
            out += now;
            replaced = true;
        } else {
            out += record;
        }
    }
    return out;
}

// A Move action run inside another's pause clears MoveAborted when it
// starts. Putting back a flag that was set before it started lets the
// action around it still see that the player left the map.
class AbortFlagScope {
public:
    explicit AbortFlagScope(bool& flag) : flag_(flag), before_(flag) { flag_ = false; }
    ~AbortFlagScope() { flag_ = flag_ || before_; }
    AbortFlagScope(const AbortFlagScope&) = delete;
    AbortFlagScope& operator=(const AbortFlagScope&) = delete;

private:
    bool& flag_;
    bool before_;
};

}  // namespace

MoveStep ReadMoveStep(const ObjectStep& step) {
    if (const auto k = Lookup(kPlainSteps, step.text)) return {*k, {}};
    if (const auto k = Lookup(kSwitchSteps, TrimBlanks(step.text))) return {*k, {}};
    if (const auto k = Lookup(kArgumentSteps, step.Name())) return {*k, step.Argument()};
    return {};
}

std::int64_t PauseMilliseconds(std::string_view text) {
    const double ms = std::nearbyint(NumberOf(text));
    constexpr double kLongest = 2147483647.0;
    if (!(ms > 0)) return 0;
    return static_cast<std::int64_t>(ms < kLongest ? ms : kLongest);
}

bool MoveScript::Play(std::string_view data) {
    AbortFlagScope abortScope(game_.Message.MoveAborted);
    const ObjectManipAction action = ObjectManipAction::Parse(data);
    const std::int64_t delay = PauseMilliseconds(action.delay);
    const bool player = action.object == ObjectManipAction::kPlayer;
    // Once another map was entered (by a step, or by what ran during a
    // pause) the script and its run belong to the map left, and once the
    // game was replaced or ended to the game left: no further step of
    // either object is played.
    std::size_t last = action.steps.size();
    for (std::size_t i = 0; i < action.steps.size(); ++i)
        if (!action.steps[i].text.empty()) last = i;
    for (std::size_t i = 0; i < action.steps.size(); ++i) {
        const ObjectStep& written = action.steps[i];
        if (written.text.empty()) continue;
        if (Aborted()) return false;
        if (i == last) window_.BeforeLastStep();
        const MoveStep step = ReadMoveStep(written);
        if (!(player ? PlayPlayerStep(step, delay) : PlayNpcStep(action.object, step, delay))) return false;
    }
    return !Aborted();
}

bool MoveScript::Aborted() const {
    return game_.Message.MoveAborted || !game_.InPlay.StillInPlay(gameInPlay_);
}

bool MoveScript::SetSwitch(MoveStepKind kind) {
    GameFlags& f = game_.Flags;
    switch (kind) {
        case K::DisablePlayerControls: f.ControlsDisabled = true; return true;
        case K::EnablePlayerControls: f.ControlsDisabled = false; return true;
        case K::DisableSpecialTiles: f.SpecialTilesDisabled = true; return true;
        case K::EnableSpecialTiles: f.SpecialTilesDisabled = false; return true;
        default: return false;
    }
}

bool MoveScript::PlayPlayerStep(const MoveStep& step, std::int64_t delay) {
    PlayerState& p = game_.Player;
    bool redraw = true;
    if (const int key = WalkKey(step.kind)) {
        window_.MoveChar(key);
        if (Aborted()) return false;
        redraw = false;  // the step draws the view when the player moves
    } else if (const int d = Direction(step.kind); d >= 0) {
        p.PlayerFacing = d;
        p.PlayerSprite = GameValue::Number(d);
    } else if (SetSwitch(step.kind)) {
        redraw = false;
    } else if (step.kind == K::StartAnimation || step.kind == K::StopAnimation) {
        p.AnimationOn = step.kind == K::StartAnimation;
        redraw = false;
    } else {
        switch (step.kind) {
            case K::Hide: p.PlayerVisible = false; break;
            case K::Show: p.PlayerVisible = true; break;
            case K::ChangeSprite:
                // A sprite row means something only on the player's own picture.
                if (p.PlayerUsesImage) p.PlayerSprite = GameValue::Text(step.argument);
                break;
            case K::ChangeImage: ChangePlayerImage(step.argument); break;
            case K::ChangeAnimationColumn:
                p.PlayerAnimColumn = ToInt16(NumberOf(step.argument));
                break;
            case K::Wait: window_.Sleep(PauseMilliseconds(step.argument)); break;
            default: break;
        }
    }
    if (redraw) window_.RedrawMap();
    if (Aborted()) return false;
    window_.DoEvents();
    // What the window handled may have ended the scene: no pause follows.
    if (Aborted()) return false;
    window_.Repaint();
    window_.Sleep(delay);
    return true;
}

void MoveScript::ChangePlayerImage(const std::string& argument) {
    PlayerState& p = game_.Player;
    if (argument == "Default") {
        p.PlayerUsesImage = false;
        return;
    }
    if (argument != p.PlayerImage.asText()) {
        // The path is stored only with its picture: a save naming a picture
        // that cannot be read could not be loaded. A picture that cannot be
        // read leaves the picture, the path and the drawing as they were,
        // and the scene goes on.
        std::optional<QImage> picture = LoadProgramPicture(TrimBlanks(argument));
        if (!picture) return;
        textures_.picPNPC = std::move(*picture);
        p.PlayerImage = GameValue::Text(argument);
    }
    p.PlayerUsesImage = true;
}

std::string MoveScript::ChangeNpcImage(const std::string& record, const NpcChange& change,
                                       const std::string& argument) {
    // As for the player, the path is stored only with its picture: an NPC
    // that follows the player to another map is drawn from its path there.
    const std::string_view path = TrimBlanks(argument);
    std::optional<QImage> picture = LoadProgramPicture(path);
    if (!picture) {
        window_.ShowNotice(MissingPictureNotice(path), kNpcErrorCaption);
        return {};
    }
    std::string changed = window_.MoveNPC(record, change);
    const int slot = CellNumber(PieceAt(changed, ':', map_npc::kSlot));
    if (!changed.empty() && slot >= 0 && static_cast<std::size_t>(slot) < textures_.picNPCs.size())
        textures_.picNPCs[static_cast<std::size_t>(slot)] = std::move(*picture);
    return changed;
}

bool MoveScript::PlayNpcStep(const std::string& name, const MoveStep& step, std::int64_t delay) {
    const std::optional<std::string> record = FindNpc(game_.Level.MapNPCs, name);
    if (!record) return true;

    std::string changed;
    if (step.kind == K::Wait) {
        window_.Sleep(PauseMilliseconds(step.argument));
    } else if (!SetSwitch(step.kind)) {
        const auto values = NpcValues(FieldsOf(*record, ':', map_npc::kFieldCount), step);
        if (values && step.kind == K::ChangeImage)
            changed = ChangeNpcImage(*record, *values, step.argument);
        else if (values)
            changed = window_.MoveNPC(*record, *values);
    }
    game_.Level.MapNPCs = RebuildMapNPCs(game_.Level.MapNPCs, *record, changed);

    window_.Repaint();
    window_.DoEvents();
    if (Aborted()) return false;
    window_.RedrawMap();
    if (Aborted()) return false;
    window_.Sleep(delay);
    return true;
}

}  // namespace mv
