/*
 * Checks a tab that pulls a sheet down from above the screen, with a full-screen backdrop that
 * closes it again. Pointer events go through the real input path, so the positions of the sheet,
 * tab and backdrop decide what each press hits. A short press toggles the sheet, while a held drag
 * is judged by where it ends relative to where it began.
 */
#include "toolkit/panels/PullTab.h"

#include <gtest/gtest.h>

#include "engine/input/Button.h"
#include "toolkit/panels/PanelScene.h"

namespace tells {
namespace {

class PullTabTest : public ::testing::Test, protected test::PanelScene {
protected:
    PullTabTest() {
        Element& closerElement = Box("Closer", 0, 0, 1080, 1920);
        backdrop = closerElement.GetComponent<Image>();
        backdrop->raycastTarget = false;
        closer = &closerElement.AddComponent<Button>();
        // The sheet waits above the top of the screen, 500 high; its tab hangs below it.
        Element& s = canvas->CreateChild("Sheet");
        // With the anchor at the canvas's top left and the pivot at the sheet's bottom left, y = 0
        // puts the lower edge exactly on the screen's top. Negative y brings the sheet into view.
        s.Rect().anchorMin = {0, 1};
        s.Rect().anchorMax = {0, 1};
        s.Rect().pivot = {0, 0};
        s.Rect().anchoredPosition = {0, 0};
        s.Rect().sizeDelta = {1080, 500};
        sheet = &s;
        // A sibling created after the sheet, so the sheet does not start as the last child and the
        // test of its raising has something to prove.
        Box("Other", 0, 0, 10, 10);

        auto e = std::make_unique<Element>("Tab");
        e->Rect().anchorMin = {0, 0};
        e->Rect().anchorMax = {0, 0};
        // The tab's top left sits on the sheet's bottom left, so while closed it covers y 1820 to
        // 1920, and presses at y 1870 hit its middle.
        e->Rect().pivot = {0, 1};
        e->Rect().sizeDelta = {200, 100};
        e->AddComponent<Image>();
        tab = &e->AddComponent<PullTab>();
        tab->target = sheet->GetHandle();
        tab->padding = 20;
        tab->closer = closer->GetHandle<Button>();
        tab->maxCloserAlpha = 0.8f;
        sheet->AddChild(std::move(e));
        subscriptions.push_back(tab->OnOpened.Subscribe([this] { ++opened; }));
        subscriptions.push_back(tab->OnClosed.Subscribe([this] { ++closed; }));
        ctx.StepFrames(1);
    }

    float SheetY() const { return sheet->Rect().anchoredPosition.y; }

    Element* sheet = nullptr;
    Image* backdrop = nullptr;
    Button* closer = nullptr;
    PullTab* tab = nullptr;
    int opened = 0;
    int closed = 0;
    std::vector<Subscription> subscriptions;
};

TEST_F(PullTabTest, TheSheetOpensByItsHeightAndPaddingAndRaisesOnArrival) {
    EXPECT_EQ(tab->closedPosition, 0);
    // The height of 500 plus the padding of 20 gives a travel of 520, downwards and so negative.
    EXPECT_EQ(tab->openPosition, -520);
    Down({100, 1870});
    EXPECT_TRUE(backdrop->raycastTarget) << "the backdrop catches touches from the press on";
    EXPECT_EQ(sheet->SiblingIndex(), static_cast<int>(canvas->ChildCount()) - 1)
        << "the sheet is drawn on top";
    EXPECT_EQ(closer->GetElement().SiblingIndex(), sheet->SiblingIndex() - 1)
        << "the backdrop lies right under it";
    Up({100, 1870});
    EXPECT_TRUE(tab->isOpen);
    ctx.StepSeconds(1);
    EXPECT_EQ(SheetY(), -520);
    EXPECT_EQ(opened, 1);
    EXPECT_FLOAT_EQ(backdrop->color.a, 0.8f);

    // A tap on the backdrop closes the tab.
    Down({500, 500});
    // The open sheet spans y 1400 to 1900 and its tab 1300 to 1400, so a press at y 500 reaches
    // the backdrop.
    Up({500, 500});
    EXPECT_FALSE(tab->isOpen);
    EXPECT_FALSE(backdrop->raycastTarget);
    ctx.StepSeconds(1);
    EXPECT_EQ(SheetY(), 0);
    EXPECT_EQ(closed, 1);
    EXPECT_FLOAT_EQ(backdrop->color.a, 0);
}

TEST_F(PullTabTest, ADragMovesTheSheetWithThePointerAndItsEndDecides) {
    Down({100, 1870});
    Move({100, 1670});
    EXPECT_EQ(SheetY(), -200) << "the sheet follows the pointer one to one";
    // Holding past the click time makes the release count as a drag instead of a tap.
    ctx.StepSeconds(0.6f);
    Up({100, 1670});
    EXPECT_TRUE(tab->isOpen) << "ending below the grab point opens";
    ctx.StepSeconds(1);

    // The sheet now rests at -520, which has carried the tab down to y 1300 to 1400.
    Down({100, 1350});
    Move({100, 1500});
    ctx.StepSeconds(0.6f);
    Up({100, 1500});
    EXPECT_FALSE(tab->isOpen) << "ending above it closes";
}

TEST_F(PullTabTest, ADragThatEndsClosedLeavesNoBackdropCatchingTouches) {
    Down({100, 1870});
    Move({100, 1900});
    ctx.StepSeconds(0.6f);
    // The press switched the backdrop's touch catching on, so the release has to switch it off
    // even though the sheet was closed before and after.
    Up({100, 1900});
    EXPECT_FALSE(tab->isOpen);
    EXPECT_FALSE(backdrop->raycastTarget) << "an invisible backdrop would swallow every tap";
}

TEST_F(PullTabTest, WithoutASheetNothingHappens) {
    // Without a target the press is not taken up at all, so the release that follows has nothing
    // to toggle.
    tab->target.Reset();
    Down({100, 1870});
    Up({100, 1870});
    EXPECT_FALSE(tab->pointerDown);
    EXPECT_FALSE(tab->isOpen);
}

}  // namespace
}  // namespace tells
