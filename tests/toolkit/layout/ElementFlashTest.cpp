/*
 * Checks a component that blinks an element by switching it active and inactive. The fixture keeps
 * the component on one element and its target on another, so that either can be watched or
 * destroyed alone. Tests start a blink, step short frames and count the switches. The counts are
 * compared with ranges, because a toggle may fall one frame earlier or later.
 */
#include "toolkit/layout/ElementFlash.h"

#include <gtest/gtest.h>

#include "support/TestContext.h"

namespace tells {
namespace {

class ElementFlashTest : public ::testing::Test {
protected:
    ElementFlashTest() {
        holder = &ctx.Ui().Root().CreateChild("Holder");
        blinking = &ctx.Ui().Root().CreateChild("Blinking");
        flash = &holder->AddComponent<ElementFlash>();
        flash->target = blinking->GetHandle();
        ctx.StepFrames(1);
    }

    /// Steps `seconds` in frames of 1/100 s and counts how often the target switched.
    int CountToggles(float seconds) {
        int toggles = 0;
        bool last = blinking->ActiveSelf();
        // Adding 0.5 rounds to the nearest frame count; a product just under 95 would otherwise be
        // cut to 94.
        for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5f); ++i) {
            ctx.StepFrames(1, 0.01f);
            // Compares once a frame, so two switches inside one frame would go unseen. The frame
            // is a tenth of the 0.1 s period used here.
            if (blinking->ActiveSelf() != last) ++toggles;
            last = blinking->ActiveSelf();
        }
        return toggles;
    }

    test::TestContext ctx;
    Element* holder = nullptr;
    Element* blinking = nullptr;
    ElementFlash* flash = nullptr;
};

TEST_F(ElementFlashTest, AOneSecondBlinkAtTenTogglesASecondEndsVisible) {
    flash->Flash(1, 10, true);
    EXPECT_FALSE(blinking->ActiveSelf()) << "the first toggle is immediate";
    EXPECT_FLOAT_EQ(flash->period, 0.1f);
    // Toggles at 0.1 to 0.9 s make nine. The immediate one came before the counting and is not
    // among them.
    const int toggles = CountToggles(0.95f);
    EXPECT_GE(toggles, 8);
    EXPECT_LE(toggles, 10);
    CountToggles(1.5f);
    EXPECT_TRUE(blinking->ActiveSelf());
    EXPECT_EQ(CountToggles(1), 0) << "the blink has ended";
}

TEST_F(ElementFlashTest, TheBlinkEndsInTheStateAskedFor) {
    // With toggles at 0, 0.1, 0.2 and 0.3 s, an even number, toggling alone would lead back to the
    // starting state. Each round asks for the opposite, so the end state has to be set on purpose.
    for (bool endOn : {false, true, false}) {
        flash->Flash(0.35f, 10, endOn);
        CountToggles(1);
        EXPECT_EQ(blinking->ActiveSelf(), endOn);
    }
}

TEST_F(ElementFlashTest, TheTestSwitchStartsAOneSecondBlink) {
    flash->testFlash = true;
    ctx.StepFrames(1);
    // The switch clears itself, so one setting starts one blink.
    EXPECT_FALSE(flash->testFlash);
    EXPECT_FLOAT_EQ(flash->duration, 1);
    EXPECT_FLOAT_EQ(flash->period, 0.1f);
    EXPECT_TRUE(flash->endOn);
    EXPECT_FALSE(blinking->ActiveSelf());
    CountToggles(2);
    EXPECT_TRUE(blinking->ActiveSelf());
}

TEST_F(ElementFlashTest, ANewFlashTakesOverTheRunningOne) {
    flash->Flash(1, 10, true);
    CountToggles(0.25f);
    flash->Flash(1, 10, true);
    // One blink alone toggles about every 0.1 s; two at once would toggle twice as often.
    const int toggles = CountToggles(0.5f);
    EXPECT_GE(toggles, 4);
    EXPECT_LE(toggles, 6);
}

TEST_F(ElementFlashTest, ItCanBlinkItsOwnElementAndStopsWhenDestroyed) {
    auto& own = ctx.Ui().Root().CreateChild("Self").AddComponent<ElementFlash>();
    ctx.StepFrames(1);
    own.Flash(2, 10, true);
    EXPECT_FALSE(own.GetElement().ActiveSelf());
    // Past the second toggle at 0.1 s and before the third at 0.2 s.
    ctx.StepSeconds(0.15f);
    EXPECT_TRUE(own.GetElement().ActiveSelf()) << "the toggles go on while its element is inactive";

    // The handle proves that the target outlived the component, so its state can still be read.
    Handle<Element> flashing = blinking->GetHandle();
    flash->Flash(2, 10, true);
    // The first toggle has already hidden the target, and with the component gone nothing shows it
    // again.
    holder->Destroy();
    ctx.StepSeconds(1);
    ASSERT_TRUE(flashing);
    EXPECT_FALSE(blinking->ActiveSelf()) << "no toggle runs once the component is gone";
}

}  // namespace
}  // namespace tells
