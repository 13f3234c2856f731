/*
 * Keeps a scan's held-back events as two parts: a privately owned first part, then a view into a
 * list text that several held-back values share through a reference-counted pointer, starting at
 * the offset from_. The constructor stores a whole list as the shared part and notes once whether
 * it holds an empty element. The two After… methods build the next held-back value from the
 * current one, copying text only when the first part grows or when the shared list holds empty
 * elements. Text, the comparison and the stream output read the two parts in order without
 * changing them.
 */
#include "state/held_back_events.h"

#include <ostream>
#include <utility>

#include "formats/event_records.h"
#include "formats/separated_fields.h"

namespace mv {

namespace {

// Two separators in a row, or a separator at the end: "ÜaÜÜb" and "ÜaÜ" hold an empty element,
// while "ÜaÜb" does not.
bool HoldsEmptyElements(std::string_view list) {
    const char empty[] = {kEventSeparator, kEventSeparator};
    return list.find(std::string_view(empty, 2)) != std::string_view::npos ||
           (!list.empty() && list.back() == kEventSeparator);
}

// The rest after a fired element, `rest` beginning at a separator, added to
// the held-back text without its empty elements.
void HoldBackCopied(std::string& heldBack, std::string_view rest) {
    // Without an empty element the rest is appended unchanged in one step.
    if (!HoldsEmptyElements(rest)) {
        heldBack += rest;
        return;
    }
    // Otherwise the rest is rebuilt by appending each element the split yields, with a separator
    // put back in front of it.
    for (std::string_view element : SplitSkippingEmpty(rest, kEventSeparator)) {
        heldBack += kEventSeparator;
        heldBack += element;
    }
}

}  // namespace

// An empty list leaves list_ null, so SharedRest reads as empty. The check for empty elements runs
// once over the whole text, and every rest cut from it reuses that flag.
HeldBackEvents::HeldBackEvents(std::string list) {
    if (list.empty()) return;
    const bool holdsEmpty = HoldsEmptyElements(list);
    list_ = std::make_shared<const List>(List{std::move(list), holdsEmpty});
}

std::string_view HeldBackEvents::SharedRest() const {
    if (!list_) return {};
    return std::string_view(list_->text).substr(from_);
}

// The copy keeps list_ and from_, so the shared rest still follows. Only the first part is
// rebuilt, as heldBefore plus what came after the fired element in the old first part.
HeldBackEvents HeldBackEvents::AfterFiredInFirstPart(std::string heldBefore, std::size_t end) const {
    HeldBackEvents held = *this;
    HoldBackCopied(heldBefore, std::string_view(front_).substr(end));
    held.front_ = std::move(heldBefore);
    return held;
}

// Reads list_ without a null check, so it expects a shared rest to be present. With from_ 0 and
// end 5, the new value shares the same list from offset 5.
HeldBackEvents HeldBackEvents::AfterFiredInRest(std::string heldBefore, std::size_t end) const {
    const std::string_view rest = SharedRest().substr(end);
    // Because the flag covers the whole list, any list holding an empty element is copied here,
    // even where this rest has none.
    if (list_->holdsEmptyElements) {
        HoldBackCopied(heldBefore, rest);
        return OneByOne(std::move(heldBefore));
    }
    HeldBackEvents held;
    held.front_ = std::move(heldBefore);
    // A rest that is empty drops its share of the list, so the list text is freed once no
    // held-back value points at it.
    if (!rest.empty()) {
        held.list_ = list_;
        held.from_ = from_ + end;
    }
    return held;
}

HeldBackEvents HeldBackEvents::OneByOne(std::string heldBack) {
    HeldBackEvents held;
    held.front_ = std::move(heldBack);
    return held;
}

std::string HeldBackEvents::Text() const {
    std::string text = front_;
    text += SharedRest();
    return text;
}

// Checks the lengths first, then compares each part against its slice of `text`, so the joined
// string is never built.
bool operator==(const HeldBackEvents& held, std::string_view text) {
    const std::string_view front = held.front_;
    return text.size() == front.size() + held.SharedRest().size() && text.substr(0, front.size()) == front &&
           text.substr(front.size()) == held.SharedRest();
}

std::ostream& operator<<(std::ostream& out, const HeldBackEvents& held) { return out << held.Text(); }

}  // namespace mv
