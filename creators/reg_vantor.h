#pragma once
// The vantor registration window RegVantor ("Create Your Vantor!"): the
// vantor's name, description, content lists, start map, races, stats and
// stat points; "Create!" writes the vantor file and refreshes the game's New
// Game list. Loaded afresh for every use and unloaded after "Create!" and
// "Cancel".
#include <array>
#include <string>

#include <QWidget>

#include "creators/vantor_rules.h"
#include "state/held_file.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace mv {

namespace platform {
class TypedTexts;
}

class RegVantor : public QWidget {
    Q_OBJECT

public:
    explicit RegVantor(QWidget* parent = nullptr);
    ~RegVantor() override;

    // The window while it is loaded.
    static RegVantor* Existing();
    // "Create Vantor": the window as freshly loaded (loading it when it is
    // unloaded), shown.
    static RegVantor& Open();
    // "Edit Existing Vantor": asks for a vantor file and fills the window
    // from it, then shows it. Nothing when the dialog is cancelled; a file
    // that cannot be read or is not a vantor is reported and the window is
    // left as it was (not opened when it was not open).
    static void EditExisting();

    // Fills the boxes, the races and both stat sets from a record, with the
    // base stats shown.
    void FillFrom(const VantorRecord& record);
    // Unloads the window (it is deleted).
    void Unload();

    // --- Handlers ---
    void Form_Load();
    void cmdCancel_Click();
    // True when the vantor was written.
    bool cmdDone_Click();
    void cmdLists_Click(int Index);
    void cmdRaces_Click(int Index);
    void cmdRace_Click(int Index);
    void lstRaces_Click();
    void optBD_Click(int Index);

    // The two stat sets (the boxes show one of them).
    std::array<double, kVantorStatCount> BaseStats{};
    std::array<int16_t, kVantorStatCount> EditableStats{};

    // --- Controls ---
    QLineEdit* txtName = nullptr;
    QPlainTextEdit* txtDescription = nullptr;
    std::array<QLineEdit*, kVantorFileCount> txtLists{};
    std::array<QPushButton*, kVantorFileCount> cmdLists{};
    QListWidget* lstRaces = nullptr;
    std::array<QPushButton*, 2> cmdRaces{};
    QGroupBox* RaceFrame = nullptr;
    QLineEdit* txtRName = nullptr;
    std::array<QPushButton*, 2> cmdRace{};
    std::array<QLineEdit*, kVantorStatCount> txtStats{};
    std::array<QRadioButton*, 2> optBD{};
    QCheckBox* chkPSS = nullptr;
    QLineEdit* txtStatStart = nullptr;
    QLineEdit* txtStatLev = nullptr;
    QCheckBox* chkEN = nullptr;
    QLineEdit* txtDefName = nullptr;
    QPushButton* cmdDone = nullptr;
    QPushButton* cmdCancel = nullptr;

private:
    // The boxes as a form; the typed texts that go into the record are read
    // through `typed`, which names the first letter the file cannot keep.
    VantorForm ReadForm(platform::TypedTexts& typed) const;
    void ShowStats(const VantorForm& form);
    bool shownEditable_ = false;
    // The vantor file "Edit Existing Vantor" read, with the mark of its bytes
    // taken just before: "Create!" writes over it unasked only while it
    // still holds them.
    HeldFile held_;
};

}  // namespace mv
