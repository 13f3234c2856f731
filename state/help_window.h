#pragma once
// The help window "Morvane Help", the manual of the level-making tools: a
// list of twelve topics and the text of the chosen one. Loaded the first time
// it is shown, afterwards only hidden, so the chosen topic survives.
#include <array>
#include <string>

#include <QWidget>

#include "state/help_topics.h"

class QAction;
class QListWidget;
class QMenuBar;
class QPlainTextEdit;

namespace mv {

class Help : public QWidget {
public:
    explicit Help(QWidget* parent = nullptr);
    ~Help() override;
    static Help& Get();

    void Form_Load();
    void lstTopics_Click();
    void mnuClose_Click();

    // The shown text as Windows-1252, paragraphs joined by CR LF.
    std::string ShownText() const;

    QMenuBar* menuBar = nullptr;
    QAction* mnuClose = nullptr;  // "&Close"
    QListWidget* lstTopics = nullptr;
    QPlainTextEdit* txtMaterial = nullptr;
    std::array<std::string, kHelpTopicCount> Material;
};

}  // namespace mv
