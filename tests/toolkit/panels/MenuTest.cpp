/*
 * Checks how a menu list sends its entries in and out and how a menu swaps one list for another.
 * The lists hold recording transitions that count their calls and note the clock, so a test starts
 * a movement, steps the frames and compares counts with the expected schedule. Timing comes from
 * three values: 0.1 s between entries, 0.3 s in or 0.2 s out per entry, and a 0.2 s swap delay.
 * Quick movements are checked without stepping a frame.
 */
#include "toolkit/panels/Menu.h"

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "toolkit/panels/MenuList.h"
#include "toolkit/panels/PanelScene.h"
#include "toolkit/panels/SlidePanel.h"

namespace tells {
namespace {

using test::RecordingTransition;

class MenuTest : public ::testing::Test, protected test::PanelScene {
protected:
    /// A live list of `entries` recorded entries (plus one inactive entry it must not collect).
    MenuList& List(const char* name, int entries, bool startIn = false) {
        // The list is filled while detached and collects its entries on being attached: the first
        // test reads their number before any frame is stepped. Entries added after AddChild would
        // come too late for that.
        auto e = std::make_unique<Element>(name);
        MenuList& list = e->AddComponent<MenuList>();
        list.cascadeTime = 0.1f;
        for (int i = 0; i < entries; ++i) {
            auto& t =
                e->CreateChild("Entry" + std::to_string(i)).AddComponent<RecordingTransition>();
            t.isIn = startIn;
        }
        Element& hidden = e->CreateChild("Hidden");
        hidden.SetActive(false);
        hidden.AddComponent<RecordingTransition>();
        canvas->AddChild(std::move(e));
        return list;
    }

    // The cast is valid because List() gives its elements no other kind of transition. The
    // counters below dereference each pointer, so they must not be used on a list whose entries
    // have been destroyed.
    static std::vector<RecordingTransition*> Entries(MenuList& list) {
        std::vector<RecordingTransition*> out;
        for (auto& h : list.transitions) out.push_back(static_cast<RecordingTransition*>(h.Get()));
        return out;
    }
    static int Ins(MenuList& list) {
        int n = 0;
        for (auto* t : Entries(list)) n += t->ins;
        return n;
    }
    static int Outs(MenuList& list) {
        int n = 0;
        for (auto* t : Entries(list)) n += t->outs;
        return n;
    }

    // The first list is set as current without being sent in, which is why the tests create it
    // with startIn true and its ins count begins at 0.
    Menu& MakeMenu(MenuList& first) {
        Menu& menu = canvas->CreateChild("Menu").AddComponent<Menu>();
        menu.currentMenuList = first.GetHandle<MenuList>();
        menu.swapDelay = 0.2f;
        return menu;
    }
};

TEST_F(MenuTest, AListCollectsItsActiveTransitionsAndCascadesThem) {
    MenuList& list = List("List", 3);
    ASSERT_EQ(list.transitions.size(), 3u) << "the inactive entry is left out";

    const double start = ctx.GetClock().Time();
    // The returned time covers the whole cascade: the third entry starts after 2 x 0.1 s and needs
    // 0.3 s to arrive, 0.5 s in all.
    EXPECT_FLOAT_EQ(list.In(false), 0.2f + 0.3f);
    EXPECT_EQ(Ins(list), 0) << "even the first entry waits for a later frame";
    ctx.StepSeconds(0.5f);
    const auto entries = Entries(list);
    for (int k = 0; k < 3; ++k) {
        ASSERT_EQ(entries[k]->inTimes.size(), 1u);
        // Entries are due at 0, 0.1 and 0.2 s. Starts fall on frames, so a tolerance of 0.025 s is
        // allowed.
        EXPECT_NEAR(entries[k]->inTimes[0] - start, 0.1 * k, 1.5 / 60) << "entry " << k;
    }

    EXPECT_FLOAT_EQ(list.Out(true), 0.2f);
    EXPECT_EQ(Outs(list), 3) << "a quick movement goes at once";
    EXPECT_FLOAT_EQ(List("Empty", 0).In(false), 0);
}

TEST_F(MenuTest, AQuickOutDropsTheStepsOfAPendingCascade) {
    MenuList& list = List("List", 3);
    list.In(false);
    list.Out(true);
    ctx.StepSeconds(1);
    EXPECT_EQ(Ins(list), 0);
    for (auto* t : Entries(list)) EXPECT_FALSE(t->isIn);
}

TEST_F(MenuTest, OpeningTheShownListDoesNothing) {
    MenuList& a = List("A", 2, true);
    Menu& menu = MakeMenu(a);
    menu.OpenMenuList(a);
    ctx.StepSeconds(1);
    EXPECT_EQ(Outs(a), 0);
    EXPECT_EQ(Ins(a), 0);
}

TEST_F(MenuTest, ASwapSendsTheOldListOutThenTheNewOneInAfterTheDelay) {
    MenuList& a = List("A", 2, true);
    MenuList& b = List("B", 2);
    Menu& menu = MakeMenu(a);
    // A leaves in 0.1 + 0.2 = 0.3 s and the delay adds 0.2 s, so B's entries are due at about 0.5
    // and 0.6 s. The checks at 0.25, 0.55 and 0.75 s fall between those moments.
    menu.OpenMenuList(b);
    EXPECT_EQ(menu.currentMenuList.Get(), &b);
    ctx.StepSeconds(0.25f);
    EXPECT_EQ(Outs(a), 2);
    EXPECT_EQ(Ins(b), 0) << "A needs 0.1 + 0.2 s to go, then the swap waits 0.2 s";
    ctx.StepSeconds(0.3f);
    EXPECT_EQ(Ins(b), 1) << "B's cascade has begun";
    ctx.StepSeconds(0.2f);
    EXPECT_EQ(Ins(b), 2);
}

TEST_F(MenuTest, ASecondSwapCancelsThePendingList) {
    MenuList& a = List("A", 2, true);
    MenuList& b = List("B", 2);
    MenuList& c = List("C", 3);
    Menu& menu = MakeMenu(a);
    menu.OpenMenuList(b);
    ctx.StepSeconds(0.1f);
    menu.OpenMenuList(c);
    EXPECT_EQ(menu.currentMenuList.Get(), &c);
    ctx.StepSeconds(2);
    EXPECT_EQ(Ins(b), 0) << "the cancelled list never comes in";
    EXPECT_EQ(Ins(c), 3);
    EXPECT_EQ(Outs(b), 2) << "B was current when C was opened, so it was sent out";
}

TEST_F(MenuTest, AQuickSwapBringsTheNewListInAtOnce) {
    MenuList& a = List("A", 2, true);
    MenuList& b = List("B", 2);
    Menu& menu = MakeMenu(a);
    menu.OpenMenuList(b, true);
    EXPECT_EQ(Outs(a), 2);
    EXPECT_EQ(Ins(b), 2);
    EXPECT_FALSE(menu.swapRoutine.Running());
}

TEST_F(MenuTest, OpenHowToOpensThePanelAndShowsTheHowToListAtOnce) {
    MenuList& main = List("Main", 2, true);
    MenuList& howTo = List("HowTo", 3);
    Menu& menu = MakeMenu(main);
    auto e = Centred("Panel", {0, 0}, {1080, 600});
    SlidePanel& panel = e->AddComponent<SlidePanel>();
    canvas->AddChild(std::move(e));
    ctx.StepFrames(1);

    GameManager& session = *GameManager::Instance();
    // The session knows the panel and the menu by their interface types, so the handles are built
    // from the component's pointer together with its life token.
    session.menuPanel = Handle<MenuPanelControl>(&panel, panel.Life());
    session.menu = Handle<MenuControl>(&menu, menu.Life());
    session.howToList = howTo.GetHandle<MenuList>();
    session.OpenHowTo();
    EXPECT_TRUE(panel.IsOpen());
    // No frame has been stepped since the call, so all three entries came in without a cascade.
    EXPECT_EQ(Ins(howTo), 3);
    EXPECT_EQ(menu.currentMenuList.Get(), &howTo);
}

TEST_F(MenuTest, APendingSwapWhoseListIsDestroyedTouchesNothing) {
    MenuList& a = List("A", 2, true);
    MenuList& b = List("B", 2);
    Menu& menu = MakeMenu(a);
    menu.OpenMenuList(b);
    // Both lists go while A's cascade and the swap to B are still pending. The steps that fall due
    // in the next second must find their handles empty.
    b.GetElement().Destroy();
    a.GetElement().Destroy();
    ctx.StepSeconds(1);
    EXPECT_EQ(menu.currentMenuList.Get(), nullptr);
}

}  // namespace
}  // namespace tells
