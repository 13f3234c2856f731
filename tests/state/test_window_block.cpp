// The owner of the game window's block: every pair of things that block the
// window, opened and closed in either order.
#include <gtest/gtest.h>

#include <string>

#include "state/window_block.h"

namespace mv {
namespace {

TEST(WindowBlock, EveryPairOpenedAndClosedInEitherOrderBlocksExactlyWhileOneIsOpen) {
    // `unloaded` holds while anything but the Un-Equip area is open; `mainbusy`
    // while the notice or the Un-Equip area is.
    const auto blocks = [](Blocker b) { return b != Blocker::UnEquipArea; };
    const auto busies = [](Blocker b) { return b == Blocker::Notice || b == Blocker::UnEquipArea; };
    for (int i = 0; i < kBlockerCount; ++i)
        for (int j = 0; j < kBlockerCount; ++j) {
            if (i == j) continue;
            const Blocker a = static_cast<Blocker>(i), b = static_cast<Blocker>(j);
            for (bool firstOpenedClosesFirst : {true, false}) {
                SCOPED_TRACE("blockers " + std::to_string(i) + " then " + std::to_string(j) +
                             (firstOpenedClosesFirst ? ", first closes first" : ", last closes first"));
                WindowBlock block;
                bool aOpen = false, bOpen = false;
                // A notice opened over the Un-Equip area (its refusal) leaves
                // the panels free once the area is closed.
                const bool quietNotice = a == Blocker::UnEquipArea && b == Blocker::Notice;
                const auto check = [&] {
                    EXPECT_EQ(block.Held(), (aOpen && blocks(a)) || (bOpen && blocks(b)));
                    EXPECT_EQ(block.PanelsBusy(), (aOpen && busies(a)) || (bOpen && busies(b) && !quietNotice));
                    EXPECT_EQ(block.IsOpen(a), aOpen);
                    EXPECT_EQ(block.IsOpen(b), bOpen);
                };
                check();
                block.Open(a), aOpen = true, check();
                block.Open(b), bOpen = true, check();
                block.Open(a), check();  // opened again: still one thing open
                if (firstOpenedClosesFirst) {
                    block.Close(a), aOpen = false, check();
                    block.Close(a), check();  // closed twice: the other one still holds
                    block.Close(b), bOpen = false, check();
                } else {
                    block.Close(b), bOpen = false, check();
                    block.Close(b), check();
                    block.Close(a), aOpen = false, check();
                }
            }
        }
}

}  // namespace
}  // namespace mv
