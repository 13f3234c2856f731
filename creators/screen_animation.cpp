/*
 * Turns a page-switch name into a plan and moves the window and page frame toward it. StepScreen
 * is called repeatedly until it returns false, then FinishScreen sets both final widths, which can
 * differ from where the last step stopped.
 */
#include "creators/screen_animation.h"

#include <array>
#include <string_view>

namespace mv {

std::optional<ScreenPlan> PlanScreen(std::string_view screen) {
    struct Row {
        std::string_view name;
        ScreenPlan plan;
    };
    static constexpr std::array<Row, 8> kRows = {{
        {"Spell", {CreatorPage::Skills, true, 5805, 5805, 5775}},
        {"Unspell", {CreatorPage::Skills, false, 1935, 1965, 1935}},
        {"Equip", {CreatorPage::Equipment, true, 6135, 6165, 6135}},
        {"Unequip", {CreatorPage::Equipment, false, 2535, 2535, 2565}},
        {"Item", {CreatorPage::Items, true, 5805, 5805, 5775}},
        {"UnItem", {CreatorPage::Items, false, 2535, 2535, 2535}},
        {"NPC", {CreatorPage::NPCs, true, 6135, 6135, 6105}},
        {"UnNPC", {CreatorPage::NPCs, false, 3015, 3015, 3015}},
    }};
    for (const Row& row : kRows)
        if (row.name == screen) return row.plan;
    return std::nullopt;
}

bool StepScreen(const ScreenPlan& plan, ScreenGeometry& g) {
    const int sign = plan.widen ? 1 : -1;
    // Widening stops once the frame reaches or passes the target, narrowing once it is at or below
    // it. Example: frame 5780 toward 5805 takes one more step to 5950, then stops.
    if (plan.widen ? g.frameWidth >= plan.target : g.frameWidth <= plan.target) return false;
    g.windowWidth += sign * kScreenStep;
    g.frameWidth += sign * kScreenStep;
    // The left edge moves half a step the other way. Widening by 170 moves it 85 to the left, so
    // the window grows about its centre.
    g.windowLeft -= sign * kScreenStep / 2;
    return true;
}

void FinishScreen(const ScreenPlan& plan, ScreenGeometry& g) {
    g.windowWidth = plan.finalWindow;
    g.frameWidth = plan.finalFrame;
}

}  // namespace mv
