// The prompt of the game window: a question with listed answers, or a box
// for a typed answer when nothing is listed. The action run that opened it
// waits until an answer is taken.
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "events/prompt_answers.h"
#include "formats/action_records.h"
#include "platform/system/text_encoding.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/selected_line.h"
#include "state/game_state.h"
#include "state/main_window.h"

namespace mv {

// Parses the prompt data, fills the list from ListPromptAnswers and keeps their answer paths in
// Message.AnswerPaths, so a selected row later picks its path; when nothing is listed, the
// typed-answer box is shown instead.
void Main::ShowPrompt(const std::string& PromptData) {
    GameState& g = Game();
    const GetInputAction action = GetInputAction::Parse(PromptData);
    txtAnswer->setText(platform::FromWin1252(action.question));
    lstAnswers->clear();
    const PromptChoices choices = ListPromptAnswers(action);
    g.Message.AnswerPaths = choices.answerPaths;
    for (const std::string& text : choices.texts) lstAnswers->addItem(platform::FromWin1252(text));
    PromptFrame->show();
    PromptFrame->raise();
    repaint();
    if (lstAnswers->count() == 0) {
        txtCAnswer->clear();
        txtCAnswer->show();
        txtCAnswer->setFocus();
    } else {
        txtCAnswer->hide();
        lstAnswers->setCurrentRow(0);
        lstAnswers->setFocus();
    }
    // eventinuse keeps the action run that opened the prompt waiting until an answer is taken, and
    // the Prompt blocker is opened with it.
    g.Message.eventinuse = true;
    g.Flags.Block.Open(Blocker::Prompt);
}

void Main::lblAnswer_Click() {
    GameState& g = Game();
    // A click or Return while the prompt is hidden does nothing.
    if (PromptFrame->isHidden()) return;

    std::optional<std::string> typed;
    int selected = -1;
    // With no listed answers the typed text is read; a refused text shows its notice and leaves
    // the prompt open for another try.
    if (lstAnswers->count() == 0) {
        platform::TypedTexts answer;
        typed = answer.Read(txtCAnswer->text(), "Answer");
        if (answer.refused()) {
            ShowPopup(answer.notice(), "Morvane");
            return;
        }
    } else {
        // selected stays -1 for a typed answer and typed stays empty for a listed one, so
        // TakeAnswer is given only one of them.
        selected = platform::SelectedRow(lstAnswers);
    }
    const TakenAnswer taken = TakeAnswer(g, typed, selected);
    switch (taken.next) {
        case TakenAnswer::Next::StayOpen:
            if (!taken.notice.empty()) ShowPopup(taken.notice, taken.caption);
            return;
        case TakenAnswer::Next::Resume: {
            txtCAnswer->hide();
            PromptFrame->hide();
            background->setFocus();
            // A copy is passed, so the argument stays fixed even if the actions it runs write
            // leftoveractions again.
            const std::string waiting = g.Message.leftoveractions;
            EventActions(waiting);
            return;
        }
        case TakenAnswer::Next::Scan:
            PromptFrame->hide();
            background->setFocus();
            CheckEvents(false, GameValue::Text("Item"), GameValue::Text("Item"), taken.events);
            return;
        case TakenAnswer::Next::CloseWithNotice:
            txtCAnswer->hide();
            PromptFrame->hide();
            background->setFocus();
            ShowPopup(taken.notice, taken.caption);
            return;
    }
}

}  // namespace mv
