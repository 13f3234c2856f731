#pragma once
// The frame both character windows show: the "Name:" and "Race:" rows, seven
// stat rows (label, value, entry) and "Points Remaining:", with room for the
// buttons below.
#include <array>
#include <cstddef>
#include <functional>

#include <QString>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace mv {

inline constexpr std::size_t kFormStatRows = 7;

struct CharacterForm {
    QGroupBox* frame = nullptr;
    QGridLayout* grid = nullptr;
    // Top to bottom.
    std::array<QLabel*, kFormStatRows> values{};
    std::array<QLineEdit*, kFormStatRows> entries{};
    QLabel* pointsCaption = nullptr;  // "Points Remaining:"
    QLabel* pointsLeft = nullptr;
    int buttonsRow = 0;  // the grid row left for the buttons
};

// Builds the frame, captioned `caption`, into `window`. nameField and
// raceField stand beside "Name:" and "Race:"; entries hold at most
// entryLength characters and call changed(row) when their text changes.
CharacterForm BuildCharacterForm(QWidget* window, const QString& caption, QWidget* nameField, QWidget* raceField,
                                 const std::array<const char*, kFormStatRows>& rowLabels, int entryLength,
                                 const std::function<void(std::size_t row)>& changed);

// Widens an entry (never below the width the form gives it) until it shows
// its text whole and, when it can be typed into, as many digits as it holds.
void FitEntryWidth(QLineEdit* entry);

}  // namespace mv
