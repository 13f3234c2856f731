#pragma once
// The events a scan held back for the scan after its run: "Ü"-prefixed
// event records in list order (Message.leftoverevents).
//
// A scan that fires an event holds back everything after it. That rest is
// not copied: it stays a part of the list it came from, shared by every
// held-back list cut from it, so the events of one cell that fire one after
// the other cost time in proportion to their number, not to its square.
// The text reads exactly as if the rest had been copied.
#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

namespace mv {

class HeldBackEvents {
public:
    HeldBackEvents() = default;
    // A whole event list, as written.
    HeldBackEvents(std::string list);  // NOLINT(google-explicit-constructor): an event list text is one
    HeldBackEvents(const char* list) : HeldBackEvents(std::string(list)) {}  // NOLINT(google-explicit-constructor)

    // The list in two parts, walked one after the other: the events held
    // back one by one, then the shared rest. The rest is empty or begins at
    // a separator whenever the first part is not empty.
    std::string_view HeldOneByOne() const { return front_; }
    std::string_view SharedRest() const;

    // What a scan holds back when it fired the element ending at `end` of
    // one of the two parts: `heldBefore`, then everything after that
    // element except empty elements, which are never held back.
    HeldBackEvents AfterFiredInFirstPart(std::string heldBefore, std::size_t end) const;
    HeldBackEvents AfterFiredInRest(std::string heldBefore, std::size_t end) const;
    // What a scan holds back when nothing fired.
    static HeldBackEvents OneByOne(std::string heldBack);

    std::string Text() const;
    operator std::string() const { return Text(); }  // NOLINT(google-explicit-constructor)
    bool empty() const { return front_.empty() && SharedRest().empty(); }
    void clear() { *this = HeldBackEvents(); }

    friend bool operator==(const HeldBackEvents& held, std::string_view text);

private:
    struct List {
        std::string text;
        // An empty element ("ÜÜ", or a separator at the end): a rest that
        // holds one is copied without it instead of shared.
        bool holdsEmptyElements = false;
    };

    std::string front_;
    std::shared_ptr<const List> list_;
    std::size_t from_ = 0;
};

std::ostream& operator<<(std::ostream& out, const HeldBackEvents& held);

}  // namespace mv
