#pragma once
// The About window "About 'Morvane'": the program's name and version and its
// tools. Loaded the first time it is shown, afterwards only hidden.
#include <QWidget>

class QAction;
class QLabel;
class QMenuBar;

namespace mv {

class About : public QWidget {
public:
    explicit About(QWidget* parent = nullptr);
    ~About() override;
    static About& Get();

    void mnuClose_Click();

    QMenuBar* menuBar = nullptr;
    QAction* mnuClose = nullptr;  // "&Close"
    QLabel* lblVersion = nullptr;  // "Morvane v0.86"
    QLabel* lblTools = nullptr;    // "Morvane Tools"
    QLabel* Image1 = nullptr;      // 120 x 73 picture
};

}  // namespace mv
