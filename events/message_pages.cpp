#include "events/message_pages.h"

#include <algorithm>
#include <utility>

#include "formats/game_value.h"
#include "state/game_state.h"
#include "state/value_of.h"

namespace mv {

std::string GameValueText(std::string_view name) {
    return ValueOf(GameValue::Text("&" + std::string(name))).asText();
}

std::string ReplaceFirstPlaceholder(std::string_view text, const PlaceholderLookup& lookup, std::size_t* from,
                                    std::size_t* valueStart) {
    const std::size_t start = from ? std::min(*from, text.size()) : 0;
    const std::size_t open = text.find("#(", start);
    const std::size_t close = open == std::string_view::npos ? open : text.find(')', open + 2);
    if (close == std::string_view::npos) {
        if (from) *from = text.size();
        return std::string(text);
    }
    std::string out(text.substr(0, open));
    if (valueStart) *valueStart = open;
    out += lookup(text.substr(open + 2, close - open - 2));
    if (from) *from = out.size();
    out += text.substr(close + 1);
    return out;
}

MessagePager::MessagePager(PlaceholderLookup lookup) : lookup_(std::move(lookup)) {}

void MessagePager::Start(MessageState& m, std::string text) {
    text_ = std::move(text);
    expandedUpTo_ = 0;
    values_.clear();
    valuesPassed_ = 0;
    m.MessageWaiting = false;
    m.MessagePos = 0;
    NewPage(m);
}

void MessagePager::NewPage(MessageState& m) {
    letternum_ = 0;
    m.MessageShown.clear();
}

MessagePager::Put MessagePager::PutNext(MessageState& m) {
    // A placeholder whose value is empty leaves the next one where the page
    // goes on: that one is replaced too before anything is shown, so a run
    // of placeholders at the page's next character is replaced whole.
    while (lookup_ && expandedUpTo_ < text_.size()) {
        std::size_t valueStart = std::string::npos;
        text_ = ReplaceFirstPlaceholder(text_, lookup_, &expandedUpTo_, &valueStart);
        if (valueStart < expandedUpTo_) values_.emplace_back(valueStart, expandedUpTo_);
        if (expandedUpTo_ > static_cast<std::size_t>(std::max(m.MessagePos, 0))) break;
    }
    // A placeholder just replaced by a shorter value may have pulled the end
    // of the text in front of the page.
    if (m.MessagePos < 0 || static_cast<std::size_t>(m.MessagePos) >= text_.size()) return Put::Nothing;
    const auto pos = static_cast<std::size_t>(m.MessagePos);
    const char c = text_[pos];
    ++m.MessagePos;
    ++letternum_;
    // Only the author's own "&" is a page mark.
    if (c == '&' && !InsideValue(pos)) {
        m.moremsg = true;
        return Put::PageMark;
    }
    m.MessageShown += c;
    m.MessageLastChar = std::string(1, c);
    return Put::Character;
}

bool MessagePager::InsideValue(std::size_t pos) {
    // The page moves forward: values it has passed are not asked again
    // (unless the position was put back).
    if (valuesPassed_ > 0 && values_[valuesPassed_ - 1].second > pos) valuesPassed_ = 0;
    while (valuesPassed_ < values_.size() && values_[valuesPassed_].second <= pos) ++valuesPassed_;
    return valuesPassed_ < values_.size() && values_[valuesPassed_].first <= pos;
}

MessagePager::Step MessagePager::Tick(MessageState& m) {
    Step step;
    if (m.MessageWaiting) return step;
    m.msging = true;
    if (static_cast<std::size_t>(m.MessagePos) >= text_.size()) {
        // The whole text is on screen.
        m.MessageWaiting = true;
        step.stopTimer = true;
        return step;
    }
    if (m.moremsg) return step;  // the page waits for the player
    if (letternum_ >= kMessagePageLimit && m.MessageLastChar == " ") {
        m.MessageWaiting = true;
        m.moremsg = true;
        step.show = m.MessageShown + std::string(kNextMark);
        return step;
    }
    // Below the limit, or past it inside a word: the page goes on to the
    // end of the word.
    switch (PutNext(m)) {
        case Put::PageMark: step.show = m.MessageShown + std::string(kNextMark); break;
        case Put::Character: step.show = m.MessageShown; break;
        case Put::Nothing: break;
    }
    return step;
}

MessagePager::Pasted MessagePager::Paste(MessageState& m) {
    m.msging = true;
    while (static_cast<std::size_t>(m.MessagePos) < text_.size() && !m.moremsg) {
        if (letternum_ >= kMessagePageLimit && m.MessageLastChar == " ") {
            m.moremsg = true;
            break;
        }
        const Put put = PutNext(m);
        if (put == Put::PageMark) return {m.MessageShown + std::string(kNextMark), true};
        if (put == Put::Nothing) break;
    }
    return {m.moremsg ? m.MessageShown + std::string(kNextMarkAtLimit) : m.MessageShown, false};
}

}  // namespace mv
