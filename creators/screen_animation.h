#pragma once
// The creators window's page switch (OpenScreens): a page and the window
// widen or narrow together, 170 twips a step, the window moving 85 twips a
// step so that it grows about its centre; then both take their final widths.
#include <optional>
#include <string_view>

namespace mv {

enum class CreatorPage { Skills, Equipment, Items, NPCs, Enemies };

struct ScreenPlan {
    CreatorPage page;
    bool widen = true;
    int target = 0;       // the frame width the steps run towards (twips)
    int finalWindow = 0;  // the widths set after the last step (twips)
    int finalFrame = 0;
};

// "Spell", "Unspell", "Equip", "Unequip", "Item", "UnItem", "NPC", "UnNPC"
// (exact text); nothing for any other text.
std::optional<ScreenPlan> PlanScreen(std::string_view screen);

// Widths and left edge of the window and the page frame, in twips.
struct ScreenGeometry {
    int windowWidth = 0;
    int frameWidth = 0;
    int windowLeft = 0;
};

inline constexpr int kScreenStep = 170;

// One step when the frame has not reached the target yet (the test comes
// before each step); false, and nothing changed, when it has.
bool StepScreen(const ScreenPlan& plan, ScreenGeometry& g);

// After the last step: the final widths.
void FinishScreen(const ScreenPlan& plan, ScreenGeometry& g);

}  // namespace mv
