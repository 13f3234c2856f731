#pragma once
// The Change Variable action: name ":" operator ":" operand. It adds to,
// subtracts from or sets one value of the game state (a built-in player,
// equipment, map or clock value, or a user variable) and runs the
// follow-ups that keep the game consistent. The windows it reaches are
// behind ChangeVariableHost.
#include <string>
#include <string_view>

namespace mv {

struct GameState;

// The equipment slot whose sheet a picture path change reloads.
enum class SheetSlot { Weapon, Armour, Shield, Helmet, Boots, Gloves };

class ChangeVariableHost {
public:
    virtual ~ChangeVariableHost() = default;
    virtual void CheckForDeath() = 0;
    virtual void UpdateStats() = 0;
    // Redraws the map view without moving the player.
    virtual void RedrawMap() = 0;
    // Loads the picture under the program folder into the slot's sheet and
    // recomposes the player; false (the sheet unchanged) when it cannot be read.
    virtual bool LoadSheet(SheetSlot slot, const std::string& storedPath) = 0;
    // Whether the picture under the program folder can be read.
    virtual bool PictureReadable(const std::string& storedPath) = 0;
    // Takes the player to the map at its default start.
    virtual void EnterMap(const std::string& storedPath) = 0;
    virtual void ShowNotice(const std::string& text, const std::string& caption) = 0;
};

enum class ChangeOutcome {
    Done,         // the run goes on with its next action
    SyntaxError,  // a name without "&": the notice is shown and the run ends
};

inline constexpr const char* kSyntaxErrorCaption = "Syntax Error";

ChangeOutcome ChangeVariable(GameState& g, ChangeVariableHost& host, std::string_view data);

}  // namespace mv
