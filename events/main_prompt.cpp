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
#include "state/game_state.h"
#include "state/main_window.h"

namespace mv {

namespace {

constexpr std::string_view kIndexAnswer = "Index";

}  // namespace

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
    g.Message.eventinuse = true;
    g.Flags.unloaded = true;
}

void Main::lblAnswer_Click() {
    GameState& g = Game();
    if (PromptFrame->isHidden()) return;

    // A typed answer, or an "Index" answer: the value goes to "Custom Answer"
    // and the actions that waited for the prompt go on.
    const auto storeAndResume = [&](const std::string& value) {
        SetCustomAnswer(g.Player.UserVariables, value);
        txtCAnswer->hide();
        PromptFrame->hide();
        background->setFocus();
        g.Flags.unloaded = false;
        g.Message.eventinuse = false;
        const std::string waiting = g.Message.leftoveractions;
        EventActions(waiting);
    };

    if (lstAnswers->count() == 0) {
        storeAndResume(platform::ToWin1252(txtCAnswer->text()));
        return;
    }
    const int index = lstAnswers->currentRow();
    if (index < 0 || lstAnswers->currentItem() == nullptr || !lstAnswers->currentItem()->isSelected()) return;

    const std::string reference = AnswerReference(g.Message.AnswerPaths, index);
    // An answer that calls nothing carries on like an "Index" answer rather
    // than leaving the player at a prompt that cannot close.
    if (reference == kIndexAnswer || reference.empty()) {
        storeAndResume(std::to_string(index));
        return;
    }
    const std::optional<std::string> events = CollectAnswerEvents(g.Level, reference);
    if (!events) return;  // a missing event file: the prompt stays open
    g.Flags.unloaded = false;
    g.Message.eventinuse = false;
    PromptFrame->hide();
    background->setFocus();
    CheckEvents(false, GameValue::Text("Item"), GameValue::Text("Item"), *events);
}

}  // namespace mv
