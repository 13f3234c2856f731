#pragma once
// The rules of the message window without the window: the whole message
// text, its placeholders "#(" name ")" and its pages. A page ends at a page
// mark "&" (not shown) or at the first blank once 200 characters are on it.
// The page state lives in MessageState (MessagePos, MessageShown,
// MessageLastChar, moremsg, MessageWaiting, msging); the pager keeps the text
// and the count of characters on the page.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mv {

struct MessageState;

// The value of the event-language name "&" + name, written as text.
using PlaceholderLookup = std::function<std::string(std::string_view name)>;

// ValueOf on the program-wide game state (creates unknown user variables as 0).
std::string GameValueText(std::string_view name);

// The text with its first placeholder "#(" name ")" at or after `from`
// replaced by the value of the name. Unchanged when it holds no "#("
// followed later by ")" there. `from`, when given, moves past the value put
// in (or to the end when nothing was replaced); `valueStart`, when given,
// receives where the value put in begins.
std::string ReplaceFirstPlaceholder(std::string_view text, const PlaceholderLookup& lookup,
                                    std::size_t* from = nullptr, std::size_t* valueStart = nullptr);

inline constexpr int kMessagePageLimit = 200;
inline constexpr std::string_view kNextMark = " <Next>";
// A pasted page that stopped at the limit.
inline constexpr std::string_view kNextMarkAtLimit = " <NEXT>";

class MessagePager {
public:
    explicit MessagePager(PlaceholderLookup lookup = GameValueText);

    // A new message: the text from its start on an empty page. The typing
    // flags (msging, moremsg) are left as they are.
    void Start(MessageState& m, std::string text);
    // An empty page (the key that turns the page).
    void NewPage(MessageState& m);

    // What one step asks of the window.
    struct Step {
        bool stopTimer = false;
        std::optional<std::string> show;  // the box's new text, when it changes
    };
    // One typewriter tick: one character or one page mark.
    Step Tick(MessageState& m);

    // The rest of the page at once. pageMark: the page ended at a page mark
    // (the typewriter must not restart).
    struct Pasted {
        std::string show;
        bool pageMark = false;
    };
    Pasted Paste(MessageState& m);

    const std::string& Text() const { return text_; }  // with the placeholders replaced so far
    int letternum() const { return letternum_; }

private:
    enum class Put { Character, PageMark, Nothing };
    // Replaces the next placeholder of the written text, then puts the
    // character at MessagePos on the page.
    Put PutNext(MessageState& m);

    PlaceholderLookup lookup_;
    std::string text_;
    int letternum_ = 0;
    // Where the search for the next placeholder of the written text goes
    // on: a value put in is shown as it is, never searched again.
    std::size_t expandedUpTo_ = 0;
    // Where the values put in lie in the text, in order: their characters
    // are shown as they are, so an "&" there never turns the page.
    std::vector<std::pair<std::size_t, std::size_t>> values_;
    std::size_t valuesPassed_ = 0;  // values wholly behind the page
    bool InsideValue(std::size_t pos);
};

}  // namespace mv
