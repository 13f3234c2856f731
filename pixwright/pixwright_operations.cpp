// The four picture operations of Pixwright's window: the questions, the busy
// panel and the messages around the picture work of the rules library.
#include <QLabel>
#include <QScrollBar>

#include "pixwright/answer_numbers.h"
#include "pixwright/change_color.h"
#include "pixwright/make_negative.h"
#include "pixwright/npc_compatible.h"
#include "pixwright/pixwright_main.h"
#include "pixwright/rearrange_sprites.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/picture_box.h"

namespace mv::pixwright {
namespace {

constexpr const char* kTitle = "Pixwright";

// The answer to an input box, or nothing when it is empty (Cancel included).
std::optional<std::string> Ask(const char* prompt, const char* title) {
    // The input box opens with an empty default; an empty answer is handled like Cancel, so the
    // operation ends with no message.
    auto answer = platform::CurrentDialogs().ShowInputBox(prompt, title, "");
    if (answer.cancelled || answer.text.empty()) return std::nullopt;
    return std::move(answer.text);
}

// Marks an operation as running for as long as it lives, so that the
// commands its event processing lets through are refused.
class Running {
public:
    // The flag is set here and cleared by the destructor, so it is reset on every return path,
    // including the early returns after a refused answer or a failure message.
    explicit Running(bool& flag) : flag_(flag) { flag_ = true; }
    ~Running() { flag_ = false; }
    // Copying is deleted so that one guard alone clears the flag.
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

private:
    bool& flag_;
};

}  // namespace

// The working picture is replaced only when an operation completes: a
// failure on the way leaves it as it was and hides the busy panel.

void Main::NegPic() {
    Running running(operationRunning_);
    const auto answer = Ask("How many Animation Columns are present?", "Animation Columns");
    if (!answer) return;
    std::string error;
    // On a refused answer there is no count, and `error` holds the reason shown in the failure
    // message.
    const auto columns = CountFromAnswer(*answer, error);
    if (!columns) return ShowFailure("We encountered an error!", error);

    ShowBusy("Negatizing...");
    // The tick lets queued events run while the rows are worked; commands they trigger are refused
    // because the Running guard has set the flag.
    auto result = MakeNegative(working_, *columns, [this] { ProcessPendingEvents(); });
    if (!result.ok()) {
        HideBusy();
        return ShowFailure("We encountered an error!", result.error);
    }
    // The picture is replaced only after a successful result, so a failure above leaves the old
    // picture on screen.
    working_ = std::move(result.picture);
    UpdatePic(0, 0);
    RecomputeScrollBars();
    HideBusy();
    UpdatePic(0, 0);
    repaint();
}

void Main::NPCPic() {
    Running running(operationRunning_);
    std::string error;
    const auto spritesAnswer = Ask("How many sprites are in this image?", "Sprite Count");
    if (!spritesAnswer) return;
    const auto sprites = CountFromAnswer(*spritesAnswer, error);
    if (!sprites) return ShowFailure("We encountered an error!", error);
    const auto columnsAnswer = Ask("How many Animation Columns are in this image?", "Animation Columns");
    if (!columnsAnswer) return;
    const auto columns = CountFromAnswer(*columnsAnswer, error);
    if (!columns) return ShowFailure("We encountered an error!", error);

    ShowBusy("NPCizing...");
    // The grid gives the operation the loaded size and the sprite size alongside the user's
    // counts.
    NpcGrid grid;
    grid.sprites = *sprites;
    grid.columns = *columns;
    grid.loadedWidth = LoadedWidth;
    grid.loadedHeight = LoadedHeight;
    grid.spriteWidth = SpriteWidth;
    grid.spriteHeight = SpriteHeight;
    auto result = MakeNpcCompatible(working_, grid, [this] { ProcessPendingEvents(); });
    if (!result.ok()) {
        HideBusy();
        return ShowFailure("We encountered an error!", result.error);
    }
    working_ = std::move(result.picture);
    RecomputeScrollBars();
    // The scroll bars are reset after their ranges are recomputed for the new picture, and the
    // view is redrawn from the origin to match.
    HScroll1()->setValue(0);
    VScroll1()->setValue(0);
    HideBusy();
    UpdatePic(0, 0);
}

void Main::mnuFileArrange_Click() {
    // These checks come before the guard: CommandAllowed refuses while an operation runs, so it
    // would refuse every time once the flag was set.
    if (!CommandAllowed() || !PictureLoaded()) return;
    Running running(operationRunning_);
    const auto answer = Ask(
        "Enter new order for sprites seperated by commas *IMPORTANT* (EG: 3,1,4,2):",
        "Re-Arrange Sprites");
    if (!answer) return;
    std::string error;
    // For example, "3,1,4,2" gives {3,1,4,2}, while "3,5" is refused because 5 exceeds its two
    // entries; a refusal returns an empty order.
    const auto order = ParseSpriteOrder(*answer, error);
    if (order.empty()) {
        platform::CurrentDialogs().ShowMessageBox(error, kTitle, platform::MessageButtons::Ok,
                                                  platform::MessageIcon::None);
        return;
    }
    ShowBusy("Arranging...");
    auto result = RearrangeSprites(working_, order, [this] { ProcessPendingEvents(); });
    if (!result.ok()) {
        HideBusy();
        return ShowFailure("We encountered an error!", result.error);
    }
    working_ = std::move(result.picture);
    // The picture keeps its size, so the view is redrawn at the current scroll position.
    UpdatePic(HScroll1()->value(), VScroll1()->value());
    HideBusy();
}

void Main::mnuFileChange_Click() {
    if (!CommandAllowed() || !PictureLoaded()) return;
    // The mode is only armed here; the next press on the picture, handled by picPic_MouseDown,
    // does the work.
    ChangeColorMode = true;
    platform::CurrentDialogs().ShowMessageBox("Please click on the color you would like changed!",
                                              kTitle, platform::MessageButtons::Ok,
                                              platform::MessageIcon::None);
}

void Main::picPic_MouseDown(int x, int y) {
    // The flag is tested before the guard is built, because building the guard sets it.
    if (!ChangeColorMode || operationRunning_) return;
    Running running(operationRunning_);
    ChangeColorMode = false;  // the press ends the mode, whatever comes of it
    const platform::Color old = picPic()->viewColorAt(x, y);
    // When the view gives no colour at the pressed point, the mode is already over and nothing
    // changes.
    if (old == platform::kInvalidColor) return;
    const auto chosen = platform::CurrentDialogs().ShowColorDialog(lastChosenColor_);
    if (!chosen) return;
    // The choice is remembered even when it matches the old colour, so the dialog opens on it next
    // time.
    lastChosenColor_ = *chosen;
    if (*chosen == old) return;

    ShowBusy("Changing...");
    // Pending events run once before the work starts, so the busy panel can appear first.
    ProcessPendingEvents();
    // Unlike the other operations, this one changes the working picture in place rather than
    // replacing it with a result.
    ChangeColor(working_, platform::ToPixel(old), platform::ToPixel(*chosen),
                [this] { ProcessPendingEvents(); });
    UpdatePic(HScroll1()->value(), VScroll1()->value());
    HideBusy();
}

}  // namespace mv::pixwright
