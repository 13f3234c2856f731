/*
 * Runs the character window of a new game. The constructor builds the form and its buttons,
 * FillFromVantor loads the vantor's races, stats, presets and default name, and each stat edit
 * recounts the points while the count is visible. "Create!" reads the entries and refuses through
 * a pop-up notice when the name or stats are not accepted. Otherwise it sets up the new player,
 * hides the window and runs the play-game handler, then unloads the window unless the handler
 * already replaced it. "Cancel" and the close box unload it and show the main window, and one
 * instance exists at a time through UnloadableWindow.
 */
#include "state/welcome_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "formats/numbers.h"
#include "formats/vantor_file.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/main_button.h"
#include "platform/ui/proposed_value.h"
#include "platform/ui/window_close.h"
#include "platform/ui/window_keys.h"
#include "state/character_form_window.h"
#include "state/game_state.h"
#include "state/main_window.h"
#include "state/new_character.h"
#include "state/textures.h"
#include "state/unloadable_window.h"

namespace mv {

namespace {

using Instance = UnloadableWindow<Welcome>;

// The handler lives in a function-local static, not in a window, so it survives every Unload and
// each new Welcome uses it. It starts empty, and Create skips an empty one.
Welcome::PlayGameHandler& PlayGameHandlerSlot() {
    static Welcome::PlayGameHandler handler;
    return handler;
}

constexpr std::array<const char*, kCharacterStatCount> kStatLabels = {
    "Strength:", "Defense:", "Hit points:", "Skill Points:", "Skill Power:", "Speed:", "Agility:",
};

// Typed entries hold two characters unless the vantor's own values need more
// (CharacterEntryLength); locked entries show the vantor's values whole.
constexpr int kEntryLength = 2;
// This is QLineEdit's default maximum length, so a locked entry shows a value of any length the
// line edit takes.
constexpr int kLockedEntryLength = 32767;

}  // namespace

Welcome& Welcome::Get() { return Instance::Get(); }
Welcome* Welcome::Existing() { return Instance::Existing(); }
void Welcome::Unload() { Instance::Unload(); }

void Welcome::SetPlayGameHandler(PlayGameHandler handler) { PlayGameHandlerSlot() = std::move(handler); }

Welcome::Welcome(QWidget* parent) : QWidget(parent, Qt::Window), popupdisplay({}) {
    // What the window does not show takes no key.
    platform::KeepKeysInSight(this);
    // Registered before the close hook is set, since that hook compares Existing() with this.
    Instance::Register(this);
    // The window manager's close box gives up the new game as "Cancel" does;
    // while a notice is open it does nothing and the window stays.
    platform::CloseRunsOwnClose(this, [this] {
        cmdCancel_Click();
        // Reports whether the window went away. cmdCancel_Click unloads it unless a notice is
        // open, so this is false only when a notice held the cancel back.
        return Existing() != this;
    });
    setWindowTitle(QString());

    txtName = new QLineEdit(this);
    platform::ProposesValues(txtName);  // the vantor's default name
    race = new QComboBox(this);
    // The form calls back with each entry's index whenever that entry changes, which recounts the
    // points.
    const CharacterForm form =
        BuildCharacterForm(this, QStringLiteral("New Character"), txtName, race, kStatLabels, kEntryLength,
                           [this](std::size_t i) { elements_Change(static_cast<int>(i)); });
    Frame1 = form.frame;
    lblBStats = form.values;
    elements = form.entries;
    Label7 = form.pointsCaption;
    lblpointsleft = form.pointsLeft;

    auto* buttons = new QHBoxLayout();
    cmdcreate = new QPushButton(QStringLiteral("Create!"), Frame1);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), Frame1);
    buttons->addWidget(cmdcreate);
    buttons->addWidget(cmdCancel);
    // The button row spans the form grid's three columns at the row the form reserves for it.
    form.grid->addLayout(buttons, form.buttonsRow, 0, 1, 3);
    connect(cmdcreate, &QPushButton::clicked, this, [this] { cmdcreate_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    platform::MakeMainButton(this, cmdcreate);

    // CountPoints does nothing while the count is hidden, so this only counts when the form starts
    // with the count shown.
    Form_Load();
}

Welcome::~Welcome() { Instance::Forget(this); }

void Welcome::Form_Load() { CountPoints(); }

// SetStatsEditable runs before the entries are filled. It first sets the two-character limit, and
// the loop then widens each entry to CharacterEntryLength so a longer preset is not cut when
// setText runs.
void Welcome::FillFromVantor(const VantorRecord& vantor) {
    race->clear();
    for (const std::string& name : vantor.racesOffered()) race->addItem(platform::FromWin1252(name));
    race->setCurrentIndex(0);

    SetStatsEditable(vantor.statsEditable());
    for (std::size_t i = 0; i < kCharacterStatCount; ++i) {
        presets_[i] = vantor.editableStatValues[i];
        lblBStats[i]->setText(platform::FromWin1252(vantor.baseStats[i]));
        if (vantor.statsEditable())
            elements[i]->setMaxLength(CharacterEntryLength(presets_[i], Game().Vantor.StatsToStart));
        elements[i]->setText(platform::FromWin1252(presets_[i]));
        FitEntryWidth(elements[i]);
    }

    SetNameEditable(vantor.nameEditable());
    txtName->setText(platform::FromWin1252(vantor.defaultName));
    // Create! reads this default name back from the game state as entries.defaultName.
    Game().Vantor.DefName = vantor.defaultName;
}

void Welcome::SetStatsEditable(bool editable) {
    Label7->setVisible(editable);
    lblpointsleft->setVisible(editable);
    for (QLineEdit* entry : elements) {
        entry->setMaxLength(editable ? kEntryLength : kLockedEntryLength);
        entry->setReadOnly(!editable);
    }
    CountPoints();
}

void Welcome::SetNameEditable(bool editable) { txtName->setReadOnly(!editable); }

void Welcome::ShowPopup(const std::string& text, const std::string& caption) {
    PopupBox::Get().ShowNotice(text, caption);
    popupdisplay.Start();
}

void Welcome::popupdisplay_Timer() { popupdisplay.Tick(); }

CharacterStatTexts Welcome::EntryTexts() const {
    CharacterStatTexts texts;
    // Each text is converted to Windows-1252 in entry order, matching the order of presets_ and
    // lblBStats.
    for (std::size_t i = 0; i < kCharacterStatCount; ++i) texts[i] = platform::ToWin1252(elements[i]->text());
    return texts;
}

CharacterStatTexts Welcome::BaseTexts() const {
    CharacterStatTexts texts;
    for (std::size_t i = 0; i < kCharacterStatCount; ++i) texts[i] = platform::ToWin1252(lblBStats[i]->text());
    return texts;
}

// The count is shown only while the vantor lets the player spread points.
bool Welcome::PointsCounted() const { return !lblpointsleft->isHidden(); }

// While the count is hidden, PointsLeft keeps its last value.
void Welcome::CountPoints() {
    if (!PointsCounted()) return;
    PointsLeft = CharacterPointsLeft(Game().Vantor.StatsToStart, EntryTexts());
    lblpointsleft->setText(QString::fromStdString(FormatNumber(PointsLeft)));
}

void Welcome::elements_Change(int) { CountPoints(); }

void Welcome::cmdcreate_Click() {
    // While a notice is open the click does nothing, so refusals cannot stack.
    if (PopupBox::IsOpen()) return;
    GameState& g = Game();

    CharacterEntries entries;
    platform::TypedTexts typed;
    entries.name = typed.Read(txtName->text(), "Name");
    if (typed.refused()) {
        ShowPopup(typed.notice(), "Morvane");
        return;
    }
    entries.defaultName = g.Vantor.DefName;
    entries.nameEditable = !txtName->isReadOnly();
    entries.stats = EntryTexts();
    entries.pointsCounted = PointsCounted();
    entries.statsToStart = g.Vantor.StatsToStart;
    entries.presets = presets_;
    // PointsLeft is recomputed from the same texts JudgeCharacter judges, even when the count is
    // hidden.
    PointsLeft = CharacterPointsLeft(entries.statsToStart, entries.stats);
    if (const CharacterRefusal refusal = JudgeCharacter(entries); refusal != CharacterRefusal::None) {
        ShowPopup(std::string(CharacterRefusalText(refusal)), "Morvane");
        return;
    }

    // When the combo has items but none is chosen, the first is taken so the race is not an empty
    // text.
    if (race->currentIndex() < 0 && race->count() > 0) race->setCurrentIndex(0);
    NewCharacter character;
    character.name = CharacterName(entries);
    character.race = platform::ToWin1252(race->currentText());  // a race of the vantor file
    character.stats = StartingStats(BaseTexts(), entries.stats);
    SetUpNewPlayer(g, character);
    LoadEquipmentSheets(GameTextures(), g.Player);

    // The window is hidden before the handler runs, because the whole start of play happens inside
    // that call.
    hide();
    // The whole start of the game runs inside this handler; the window is
    // discarded once it returns, whether the game started or not.
    if (PlayGameHandlerSlot()) PlayGameHandlerSlot()();
    // A death on the first map has opened the next character window already.
    if (Existing() != this) return;
    // Unload comes last because it discards this window, so nothing after it may touch a member.
    CharacterWindowClosed(Game());
    Unload();
}

// Gives up the new game the same way Create's end does, then brings the main window back.
void Welcome::cmdCancel_Click() {
    if (PopupBox::IsOpen()) return;
    CharacterWindowClosed(Game());
    Unload();
    Main::Get().show();
}

}  // namespace mv
