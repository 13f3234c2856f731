/*
 * Drives the stat-upgrade window through the shared UnloadableWindow slot. Each edit recomputes
 * the points left; Upgrade! either shows JudgeUpgrade's refusal as a popup, or applies the
 * entries, unloads the window and runs the battle's or main window's level-up check. The close box
 * and focus handlers keep the window in front while a level-up is pending.
 */
#include "state/update_character_window.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "formats/numbers.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/digit_entry.h"
#include "platform/ui/main_button.h"
#include "platform/ui/plain_text.h"
#include "platform/ui/top_windows.h"
#include "platform/ui/window_close.h"
#include "platform/ui/window_keys.h"
#include "state/character_form_window.h"
#include "state/game_state.h"
#include "state/main_window.h"
#include "state/unloadable_window.h"

namespace mv {

namespace {

using Instance = UnloadableWindow<UpdateCharacter>;

// This is a function-local static, so the battle hooks outlive each unloaded window and the next
// loaded window uses them too.
UpdateCharacter::BattleHooks& Battle() {
    static UpdateCharacter::BattleHooks hooks;
    return hooks;
}

// The rows from top to bottom with the entry each one shows; Skill Power is
// shown fifth but is entry 6.
struct Row {
    const char* label;
    std::size_t entry;
    GameValue PlayerState::*stat;
};
// Row order is the display order; entry gives the UpgradeEntries index, e.g. the fifth row, Skill
// Power, writes entry 6.
constexpr Row kRows[kUpgradeStatCount] = {
    {"Strength:", 0, &PlayerState::PlayerStrength},   {"Defense:", 1, &PlayerState::PlayerDefence},
    {"Hit points:", 2, &PlayerState::PlayerMaxHP},    {"Skill Points:", 3, &PlayerState::PlayerMaxSP},
    {"Skill Power:", 6, &PlayerState::PlayerSpellpower}, {"Speed:", 4, &PlayerState::PlayerSpeed},
    {"Agility:", 5, &PlayerState::PlayerAgility},
};

QString Shown(const GameValue& v) { return platform::FromWin1252(v.asText()); }

}  // namespace

UpdateCharacter& UpdateCharacter::Get() { return Instance::Get(); }
UpdateCharacter* UpdateCharacter::Existing() { return Instance::Existing(); }
void UpdateCharacter::Unload() { Instance::Unload(); }

void UpdateCharacter::SetBattleHooks(BattleHooks hooks) { Battle() = std::move(hooks); }

UpdateCharacter::UpdateCharacter(QWidget* parent) : QWidget(parent, Qt::Window), popupdisplay({}) {
    // What the window does not show takes no key.
    platform::KeepKeysInSight(this);
    // This must run before Get can return: Instance::Get creates the window with new and then
    // returns current_, which only this call sets.
    Instance::Register(this);
    // The window manager's close box: the points must be placed first.
    platform::CloseRunsOwnClose(this, [this] {
        // Closing is allowed only when no level-up waits; otherwise the notice is shown, unless a
        // popup is already open, and the close is refused.
        if (!Game().Flags.LevelUpPending) return true;
        if (!PopupBox::IsOpen()) ShowPopup(std::string(kPlacePointsBeforeCloseText), "Morvane");
        return false;
    });
    setWindowTitle(QStringLiteral("Upgrade Your Stats"));

    txtName = platform::PlainLabel(this);
    race = platform::PlainLabel(this);
    std::array<const char*, kUpgradeStatCount> labels{};
    for (std::size_t r = 0; r < kUpgradeStatCount; ++r) labels[r] = kRows[r].label;
    const CharacterForm form =
        BuildCharacterForm(this, QStringLiteral("Upgrade Character"), txtName, race, labels, 1,
                           [this](std::size_t r) { elements_Change(static_cast<int>(kRows[r].entry)); });
    Frame1 = form.frame;
    for (std::size_t r = 0; r < kUpgradeStatCount; ++r) {
        // Labels and entry boxes are stored by entry index rather than row, so EntryTexts and
        // ApplyUpgrade see the header's order.
        prevelements[kRows[r].entry] = form.values[r];
        elements[kRows[r].entry] = form.entries[r];
        platform::TakesDigitsOnly(form.entries[r]);
    }
    Label7 = form.pointsCaption;
    lblpointsleft = form.pointsLeft;

    cmdcreate = new QPushButton(QStringLiteral("Upgrade!"), Frame1);
    form.grid->addWidget(cmdcreate, form.buttonsRow, 0, 1, 3);
    connect(cmdcreate, &QPushButton::clicked, this, [this] { cmdcreate_Click(); });
    platform::MakeMainButton(this, cmdcreate);
    platform::FitTitle(this);

    // This runs last because it writes into the labels built above.
    Form_Load();
}

UpdateCharacter::~UpdateCharacter() { Instance::Forget(this); }

void UpdateCharacter::Form_Load() {
    const GameState& g = Game();
    // The entries start empty, so all of the vantor's points per level are shown as left.
    PointsLeft = ToInt16(g.Vantor.ExpStats.asNumber());
    lblpointsleft->setText(QString::number(PointsLeft));
    txtName->setText(Shown(g.Player.PlayerName));
    race->setText(Shown(g.Player.PlayerRace));
    for (const Row& row : kRows) prevelements[row.entry]->setText(Shown(g.Player.*row.stat));
}

UpgradeEntries UpdateCharacter::EntryTexts() const {
    UpgradeEntries texts;
    for (std::size_t i = 0; i < kUpgradeStatCount; ++i) texts[i] = platform::ToWin1252(elements[i]->text());
    return texts;
}

void UpdateCharacter::elements_Change(int) {
    // The count is recomputed from every entry on each change; e.g. 5 points per level with
    // entries 2 and 1 shows 2.
    PointsLeft = UpgradePointsLeft(Game().Vantor.ExpStats.asNumber(), EntryTexts());
    lblpointsleft->setText(QString::number(PointsLeft));
}

void UpdateCharacter::ShowPopup(const std::string& text, const std::string& caption) {
    PopupBox::Get().ShowNotice(text, caption);
    popupdisplay.Start();
}

void UpdateCharacter::popupdisplay_Timer() { popupdisplay.Tick(); }

void UpdateCharacter::cmdcreate_Click() {
    // Clicks are ignored while a popup notice is open.
    if (PopupBox::IsOpen()) return;
    GameState& g = Game();
    const UpgradeEntries entries = EntryTexts();
    if (const UpgradeRefusal refusal = JudgeUpgrade(g.Vantor.ExpStats.asNumber(), entries);
        refusal != UpgradeRefusal::None) {
        ShowPopup(std::string(UpgradeRefusalText(refusal)), "Morvane");
        return;
    }

    // Unload only schedules deletion, so this method keeps running on a live object; the next Get
    // builds a fresh window.
    hide();
    ApplyUpgrade(g, entries);
    Unload();

    // A further level shows this window again, loaded afresh.
    if (g.Flags.InCombat) {
        if (Battle().CheckForLevelUp) Battle().CheckForLevelUp();
    } else {
        Main::Get().CheckForLevelUp();
    }
}

void UpdateCharacter::Form_GotFocus() {
    if (Game().Flags.InCombat && Battle().TakeFocus) Battle().TakeFocus();
}

void UpdateCharacter::Form_LostFocus() {
    // The window takes the focus back while the points are still to be placed.
    if (Game().Flags.LevelUpPending) setFocus();
}

// Only the window itself taking or losing the focus counts, never its
// activation: the battle window hands the focus here whenever it is
// activated, and answering that activation by activating the battle window
// would pass the focus to and fro for good.
void UpdateCharacter::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason) Form_GotFocus();
}

void UpdateCharacter::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason) Form_LostFocus();
}

}  // namespace mv
