#pragma once
// The pop-up notice: one small modeless window that tells the player things
// on the game side. A window that shows a notice keeps a 1 ms watch (a
// PopupWatch) that keeps the notice in front while it is open and lifts that
// window's block once the player has closed it.
#include <functional>
#include <string>
#include <string_view>

#include <QWidget>

#include "platform/system/timer.h"

class QGroupBox;
class QPlainTextEdit;
class QPushButton;

namespace mv {

class PopupBox : public QWidget {
    Q_OBJECT

public:
    // The one notice window, made the first time it is used and afterwards
    // only hidden and shown again.
    static PopupBox& Get();
    // True once the window exists and is shown; never makes it.
    static bool IsOpen();

    // Shows the window modeless with the text (Windows-1252, CR LF starts a
    // new line) and the caption, and gives "OK" the focus. A notice shown
    // while another is open replaces its text and caption.
    void ShowNotice(std::string_view text, std::string_view caption);

    std::string text() const;
    std::string caption() const;

    QGroupBox* PopupFrame = nullptr;
    QPlainTextEdit* txtmessagepopup = nullptr;
    QPushButton* cmdclosepopup = nullptr;

    void cmdclosepopup_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PopupBox();
};

// The 1 ms watch of a window that shows notices. Each tick while the notice
// is visible brings it to the front; the first tick after it was closed stops
// the watch and calls `closed`.
class PopupWatch {
public:
    explicit PopupWatch(std::function<void()> closed);
    void Start();
    bool Running() const { return timer_.Enabled(); }
    void Tick();

private:
    std::function<void()> closed_;
    platform::Timer timer_;
};

}  // namespace mv
