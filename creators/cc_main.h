#pragma once
// The NPC picture creator CCMain ("Morvane NPC Creator"): composes an NPC
// figure from six equipment layer pictures with the game's sprite composer,
// previews it in four directions, still or walking, and saves it as a
// character sheet. Loaded once, on first use; afterwards hidden and shown.
#include <array>
#include <memory>

#include <QWidget>

#include "creators/npc_figure.h"

class QAction;
class QCheckBox;
class QLabel;
class QListWidget;
class QMenuBar;
class QPushButton;

namespace mv {

namespace platform {
class PictureBox;
class Timer;
}

class CCMain : public QWidget {
    Q_OBJECT

public:
    explicit CCMain(QWidget* parent = nullptr);
    ~CCMain() override;

    static CCMain* Existing();
    // The level editor's "NPC Creator": loads the window on first use and
    // shows it.
    static CCMain& Open();

    NpcFigure figure;

    // --- Procedures and handlers ---
    void UpdateCharacter();
    void RedrawCharacter();
    void Form_Load();
    void lstAreas_Click();
    void cmdBrowseChange_Click();
    void cmdUpdate_Click();
    void cmdDir_Click(int Index);
    void chkAnimate_Click();
    void AniTimer_Timer();
    void mnuFileNew_Click();
    // True when the sheet was written.
    bool mnuFileSave_Click();
    void mnuFileClose_Click();

    // --- Controls ---
    QWidget* picBG = nullptr;
    QListWidget* lstAreas = nullptr;
    std::array<QLabel*, 2> lblInfo{};
    QPushButton* cmdBrowseChange = nullptr;
    QPushButton* cmdUpdate = nullptr;
    std::array<QPushButton*, 4> cmdDir{};
    QCheckBox* chkAnimate = nullptr;
    platform::PictureBox* picPreview = nullptr;
    std::unique_ptr<platform::Timer> AniTimer;
    QMenuBar* menuBar = nullptr;
    QAction* mnuFileNew = nullptr;
    QAction* mnuFileSave = nullptr;
    QAction* mnuFileClose = nullptr;

private:
    void ShowInfo(int index, const std::string& path);
};

}  // namespace mv
