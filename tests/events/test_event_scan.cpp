#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "events/event_scan.h"
#include "state/game_state.h"

namespace mv {
namespace {

// An event of the map's list form: "Ü" name "£" trigger "£" conditions "£" actions.
std::string Event(const std::string& name, const std::string& trigger, const std::string& conditions = "",
                  const std::string& actions = "*x^9") {
    return "\xDC" + name + "\xA3" + trigger + "\xA3" + conditions + "\xA3" + actions;
}
std::string If(const std::string& l, const std::string& op, const std::string& r) { return "\xF4" + l + ":" + op + ":" + r; }

const GameValue kItem = GameValue::Text("Item");
GameValue N(double n) { return GameValue::Number(n); }

class EventScanTest : public testing::Test {
protected:
    void SetUp() override { ResetGame(); }
    void TearDown() override { ResetGame(); }
    static std::string HeldBack() { return Game().Message.leftoverevents; }
};

TEST_F(EventScanTest, OneEventFiresAndTheRestOfTheMatchingListIsHeldBack) {
    const std::string failing = Event("Locked", "3;7", If("&Player Gold", ">=", "100"), "*locked^9");
    const std::string elsewhere = Event("Far", "9;9", "", "*far^9");
    const std::string first = Event("First", "3;7", "", "*first^9");
    const std::string second = Event("Second", "3;7", "", "*second^9");
    const std::string afterAll = Event("OtherCell", "1;1", "", "*other^9");
    Game().Player.PlayerGold = N(10);

    const auto fired = ScanEvents(Game(), false, N(3), N(7), failing + elsewhere + first + second + afterAll);

    ASSERT_TRUE(fired);
    EXPECT_EQ(*fired, "*first^9");
    // Failed before the one that fired: held back; not matching: dropped;
    // everything after the one that fired: held back whatever its trigger.
    EXPECT_EQ(HeldBack(), failing + second + afterAll);
    EXPECT_FALSE(Game().Message.TriggerIsEnter);
    EXPECT_EQ(Game().Message.TriggerX, N(3));
    EXPECT_EQ(Game().Message.TriggerY, N(7));
}

TEST_F(EventScanTest, ARescanOfTheHeldBackListFiresTheNextOne) {
    const std::string list = Event("A", "3;7", "", "*a^9") + Event("B", "3;7", "", "*b^9");
    ASSERT_EQ(ScanEvents(Game(), false, N(3), N(7), list), std::optional<std::string>("*a^9"));
    const std::string heldBack = HeldBack();
    // The stored trigger and the list it held back are what the end of a run scans.
    EXPECT_EQ(ScanEvents(Game(), false, Game().Message.TriggerX, Game().Message.TriggerY, heldBack),
              std::optional<std::string>("*b^9"));
    EXPECT_EQ(HeldBack(), "");
}

TEST_F(EventScanTest, AWaitingRunMakesTheScanHoldBackEverythingInOrder) {
    const std::string list = Event("A", "3;7") + Event("Far", "9;9") + Event("B", "3;7");
    Game().Message.eventinuse = true;
    EXPECT_FALSE(ScanEvents(Game(), false, N(3), N(7), list));
    EXPECT_EQ(HeldBack(), list);
}

TEST_F(EventScanTest, TheRunMayStopWaitingDuringTheScan) {
    // The window handles its events between elements; closing a message there
    // lets a later element fire.
    const std::string list = Event("A", "3;7", "", "*a^9") + Event("B", "3;7", "", "*b^9");
    Game().Message.eventinuse = true;
    int elements = 0;
    const auto fired = ScanEvents(Game(), false, N(3), N(7), list, [&] {
        if (++elements == 2) Game().Message.eventinuse = false;  // after "A" (the empty piece comes first)
    });
    EXPECT_EQ(fired, std::optional<std::string>("*b^9"));
    EXPECT_EQ(HeldBack(), Event("A", "3;7", "", "*a^9"));
}

TEST_F(EventScanTest, EmptyListsAndEmptyActions) {
    Game().Message.leftoverevents = "stale";
    EXPECT_FALSE(ScanEvents(Game(), false, N(3), N(7), ""));
    EXPECT_EQ(HeldBack(), "");
    EXPECT_FALSE(ScanEvents(Game(), false, N(3), N(7), "\xDC\xDC\xDC"));
    EXPECT_EQ(HeldBack(), "");

    // A fired event without actions fires with the empty text; the rest stays held back.
    const auto fired = ScanEvents(Game(), false, N(3), N(7), Event("Quiet", "3;7", "", "") + Event("B", "3;7"));
    ASSERT_TRUE(fired);
    EXPECT_EQ(*fired, "");
    EXPECT_EQ(HeldBack(), Event("B", "3;7"));
}

TEST_F(EventScanTest, TheEventsAfterTheOneThatFiredAreHeldBackWithOneTurnOfTheWindowAndEmptyOnesAreDropped) {
    const std::string a = Event("A", "3;7", "", "*a^9");
    const std::string b = Event("B", "9;9");
    const std::string c = Event("C", "3;7");
    for (const std::string& rest : {b + "\xDC\xDC" + c, b + c + "\xDC", b + c}) {
        SCOPED_TRACE(rest.size());
        const std::string list = Event("Failing", "3;7", If("1", "==", "2")) + a + rest;
        int offered = 0;
        const auto fired = ScanEvents(Game(), false, N(3), N(7), list, [&] { ++offered; });
        EXPECT_EQ(fired, std::optional<std::string>("*a^9"));
        EXPECT_EQ(HeldBack(), Event("Failing", "3;7", If("1", "==", "2")) + b + c);
        // The empty piece in front, "Failing", then "A" with everything behind it.
        EXPECT_EQ(offered, 3);
    }
}

TEST_F(EventScanTest, ACellWhoseEventsFireOneAfterTheOtherCostsTheWindowATurnPerEventNotPerEventLeft) {
    // Each re-scan starts on what the one before held back; the window's
    // turns, like the time, grow with the events and not with their square.
    const int kEvents = 400;
    const std::string locked = Event("Locked", "3;7", If("&Player Gold", ">=", "1"), "*locked^9");
    auto events = [](int from) {
        std::string list;
        for (int i = from; i < kEvents; ++i) list += Event("E" + std::to_string(i), "3;7", "", "*e^9");
        return list;
    };
    int turns = 0;
    int fires = 0;
    std::optional<std::string> fired =
        ScanEvents(Game(), false, N(3), N(7), locked + Event("Elsewhere", "1;1") + events(0), [&] { ++turns; });
    while (fired) {
        ++fires;
        if (fires == 1) {
            EXPECT_EQ(HeldBack(), locked + events(1));
            Game().Player.PlayerGold = N(5);  // the held-back event in front fires next
        } else if (fires == 2) {
            EXPECT_EQ(*fired, "*locked^9");
            EXPECT_EQ(HeldBack(), events(1));
        } else if (fires == 3) {
            EXPECT_EQ(HeldBack(), events(2));
        }
        const HeldBackEvents heldBack = Game().Message.leftoverevents;
        fired = ScanEvents(Game(), false, N(3), N(7), heldBack, [&] { ++turns; });
    }
    EXPECT_EQ(fires, kEvents + 1);
    EXPECT_EQ(HeldBack(), "");
    EXPECT_LE(turns, 3 * kEvents);
}

TEST_F(EventScanTest, ThePlayerEntersAndTheItemTriggers) {
    const std::string enter = Event("Welcome", "-1;-1", "", "*hello^9");
    const std::string called = Event("Library", "-2;-2", "", "*called^9");
    const std::string tile = Event("Tile", "3;7", "", "*tile^9");

    EXPECT_EQ(ScanEvents(Game(), true, N(3), N(7), tile + called + enter), std::optional<std::string>("*hello^9"));
    EXPECT_EQ(ScanEvents(Game(), false, N(-2), N(-2), called), std::nullopt);
    // "Item" takes any trigger, the first whose conditions hold.
    EXPECT_EQ(ScanEvents(Game(), false, kItem, kItem, called + tile), std::optional<std::string>("*called^9"));
    EXPECT_EQ(HeldBack(), tile);
    EXPECT_EQ(Game().Message.TriggerX, kItem);
}

TEST_F(EventScanTest, ShortAndDamagedElementsNeverCrash) {
    // No fields beyond the name: no trigger, no conditions, no actions.
    EXPECT_EQ(ScanEvents(Game(), false, kItem, kItem, "\xDCjust a name"), std::optional<std::string>(""));
    // A condition with one part only: an unknown operator, so it holds.
    EXPECT_EQ(ScanEvents(Game(), false, N(1), N(1), Event("E", "1;1", "\xF4&Gold", "*e^9")),
              std::optional<std::string>("*e^9"));
}

}  // namespace
}  // namespace mv
