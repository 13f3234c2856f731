#pragma once
#include <QMainWindow>
#include <array>
#include <cstdint>
#include <string>

#include "platform/graphics/picture.h"

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace mv::platform {
class PictureBox;
}

namespace mv::pixwright {

// Pixwright's one window: a scrolled view of the working picture, the File
// and Operations menus, the Options frame and the busy panel. Handlers keep
// the names the tool gives them; tests call them directly.
class Main : public QMainWindow {
    Q_OBJECT
public:
    // The view's outer size and the size inside its 2-pixel border.
    static constexpr int kViewOuterWidth = 185;
    static constexpr int kViewOuterHeight = 209;
    static constexpr int kViewBorder = 2;
    static constexpr int kViewInnerWidth = kViewOuterWidth - 2 * kViewBorder;
    static constexpr int kViewInnerHeight = kViewOuterHeight - 2 * kViewBorder;

    explicit Main(QWidget* parent = nullptr);  // Form_Load
    ~Main() override;

    // Public procedures.
    void UpdatePic(int SX, int SY);
    void NPCPic();
    void NegPic();

    // Handlers.
    void cmdOps_Click(int index);
    void mnuFileSave_Click();
    void mnuFileLoad_Click();
    void mnuFileOptions_Click();
    void mnuFileExit_Click();
    void mnuFileNeg_Click();
    void mnuFileNPC_Click();
    void mnuFileArrange_Click();
    void mnuFileChange_Click();
    void picPic_MouseDown(int x, int y);

    // Window state.
    double SpriteWidth = 24;
    std::int16_t SpriteHeight = 48;
    bool ChangeColorMode = false;
    std::string SaveDir;  // Windows-1252 text, as the dialogs take it
    std::string LoadDir;
    int LoadedWidth = 0;
    int LoadedHeight = 0;
    int HScrollMax = 0;
    int VScrollMax = 0;

    // Controls and pictures, as the tool names them.
    const platform::Picture& picPic1() const { return working_; }
    platform::PictureBox* picPic() const { return picPic_; }
    QScrollBar* HScroll1() const { return hScroll_; }
    QScrollBar* VScroll1() const { return vScroll_; }
    QLabel* lblCurImage() const { return lblCurImage_; }
    QGroupBox* OpsFrame() const { return opsFrame_; }
    QLineEdit* txtDim(int index) const { return txtDim_[index]; }
    QFrame* NegFrame() const { return negFrame_; }
    QLabel* Label1() const { return label1_; }
    QAction* menuAction(const char* name) const;

    // True while a picture operation runs; every command is refused meanwhile.
    bool OperationRunning() const { return operationRunning_; }
    // True once the exit question was answered Yes.
    bool Ended() const { return ended_; }

private:
    // What the close box runs: true once the program ends.
    bool Form_Unload();
    void FileOps(int index);
    void SavePicture();
    void LoadPicture();
    void AskToExit();
    bool ConfirmExit();

    // The four menu rules: nothing while the Options frame is open or an
    // operation runs; the operations also need a loaded picture.
    bool CommandAllowed() const;
    bool PictureLoaded();

    void RecomputeScrollBars();
    void ShowBusy(const char* text);
    void HideBusy();
    void ShowFailure(const std::string& sentence, const std::string& error);
    void ProcessPendingEvents();

    void BuildMenus();
    void BuildControls();

    platform::Picture working_;
    platform::PictureBox* picPic_ = nullptr;
    QFrame* viewBorder_ = nullptr;
    QScrollBar* hScroll_ = nullptr;
    QScrollBar* vScroll_ = nullptr;
    QLabel* lblCurImage_ = nullptr;
    QGroupBox* opsFrame_ = nullptr;
    std::array<QLineEdit*, 2> txtDim_{};
    std::array<QPushButton*, 2> cmdOps_{};
    QFrame* negFrame_ = nullptr;
    QLabel* label1_ = nullptr;
    QLabel* label2_ = nullptr;

    platform::Color lastChosenColor_ = 0;  // the colour dialog starts on it
    bool operationRunning_ = false;
    bool ended_ = false;
};

}  // namespace mv::pixwright
