#pragma once
// The character window Welcome, the last step of a new game: the player
// names the character, picks a race and spreads the vantor's start points
// over seven stats; "Create!" makes the player and starts play, "Cancel"
// gives up the new game. Loaded afresh for every new game: the new-game step
// unloads it, fills it (FillFromVantor) and shows it modeless.
#include <array>
#include <functional>
#include <string>

#include <QWidget>

#include "state/character_points.h"
#include "state/popup_box.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mv {

struct VantorRecord;

class Welcome : public QWidget {
public:
    // Loads the window (running Form_Load) when it is not loaded. Unload()
    // hides and discards it; the next Get() loads it afresh.
    explicit Welcome(QWidget* parent = nullptr);
    ~Welcome() override;
    static Welcome& Get();
    static Welcome* Existing();
    static void Unload();

    // What "Create!" calls once the player is set up: the game window's
    // PlayGame with style 0, which reads the vantor's start map and enters it.
    using PlayGameHandler = std::function<void()>;
    static void SetPlayGameHandler(PlayGameHandler handler);

    // Puts the vantor's races (or "Human" alone), base stats, preset entries
    // and default name into the window, shows or hides the points count and
    // locks what the vantor does not let the player change. The count uses
    // the start points the game state holds (set them first).
    void FillFromVantor(const VantorRecord& vantor);
    // Shows the points count and lets the player edit the seven entries, or
    // hides the count and locks them.
    void SetStatsEditable(bool editable);
    void SetNameEditable(bool editable);

    // The window's own pop-up notice: no flag of the game window is set;
    // the buttons wait while the notice is open.
    void ShowPopup(const std::string& text, const std::string& caption);

    void Form_Load();
    void elements_Change(int index);
    void cmdcreate_Click();
    void cmdCancel_Click();
    void popupdisplay_Timer();

    // The entries as Windows-1252 text.
    CharacterStatTexts EntryTexts() const;
    CharacterStatTexts BaseTexts() const;

    QGroupBox* Frame1 = nullptr;  // "New Character"
    QLineEdit* txtName = nullptr;
    QComboBox* race = nullptr;
    std::array<QLabel*, kCharacterStatCount> lblBStats{};
    std::array<QLineEdit*, kCharacterStatCount> elements{};
    QLabel* Label7 = nullptr;  // "Points Remaining:"
    QLabel* lblpointsleft = nullptr;
    QPushButton* cmdcreate = nullptr;  // "Create!"
    QPushButton* cmdCancel = nullptr;  // "Cancel"
    PopupWatch popupdisplay;

    double PointsLeft = 0;

private:
    bool PointsCounted() const;
    void CountPoints();

    CharacterStatTexts presets_;  // the vantor's own entries
};

}  // namespace mv
