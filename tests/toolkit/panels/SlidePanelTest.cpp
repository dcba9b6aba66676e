/*
 * Checks the sliding menu panel: its resting positions, how taps and drags open or close it, which
 * events it raises, and how the backdrop and the back key work with it. A separate handle box
 * passes pointer presses to the panel as grab and release, while other tests call the panel's
 * methods directly. Opened and closed events are counted, and every reported position share is
 * kept in order, so tests can check both the final state and the path to it. Tests step the frames
 * themselves, since the slide needs time to finish.
 */
#include "toolkit/panels/SlidePanel.h"

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "engine/input/Button.h"
#include "toolkit/panels/AndroidCloseButton.h"
#include "toolkit/panels/Closer.h"
#include "toolkit/panels/PanelScene.h"

namespace tells {
namespace {

/// The panel's handle: grabs on pointer down and releases on pointer up, as the interface binds it.
class PanelHandle : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    // Empty until Panel() binds it, and empty again once that panel is destroyed, so both handlers
    // test it first.
    Handle<SlidePanel> panel;
    void OnPointerDown(const PointerEvent&) override {
        if (panel) panel->GrabPanel();
    }
    void OnPointerUp(const PointerEvent&) override {
        if (panel) panel->ReleasePanel();
    }
};

class SlidePanelTest : public ::testing::Test, protected test::PanelScene {
protected:
    // The handle is the first child the canvas gets, and Panel() relies on that to find it. It is
    // not part of the panel and stays put while the panel slides, so the same points grab it
    // whether the panel is open or closed.
    SlidePanelTest() {
        Element& handle = Box("Handle", 0, 0, 200, 200);
        handle.AddComponent<PanelHandle>();
    }

    /// A live panel of `size` at `position`, with its handle bound and its events counted.
    SlidePanel& Panel(SlidePanel::Direction direction, Vec2 position, Vec2 size, float share = 0) {
        // The direction and share are set before the panel is attached, so they are in place when
        // it works out its positions in the first frame.
        auto e = Centred("Menu", position, size);
        SlidePanel& p = e->AddComponent<SlidePanel>();
        p.openDirection = direction;
        p.size = share;
        canvas->AddChild(std::move(e));
        // Takes the canvas's first child to be the handle. Anything inserted at index 0 breaks
        // this, so call Panel() before doing so. A second call binds the handle to the newer
        // panel.
        canvas->Children().front()->GetComponent<PanelHandle>()->panel = p.GetHandle<SlidePanel>();
        subscriptions.push_back(p.OnOpened.Subscribe([this] { ++opened; }));
        subscriptions.push_back(p.OnClosed.Subscribe([this] { ++closed; }));
        subscriptions.push_back(
            p.OnPositionChanged.Subscribe([this](float s) { shares.push_back(s); }));
        ctx.StepFrames(1);
        return p;
    }

    /// Grabs the handle at `from`, moves to `to`, waits `hold` seconds and releases there.
    void Drag(Vec2 from, Vec2 to, float hold) {
        // The hold is counted after the move, with the pointer still down. A hold beyond the click
        // time makes the release a drag, and a shorter one leaves it a tap.
        Down(from);
        Move(to);
        ctx.StepSeconds(hold);
        Up(to);
    }

    int opened = 0;
    int closed = 0;
    std::vector<float> shares;
    std::vector<Subscription> subscriptions;
};

TEST_F(SlidePanelTest, PositionsComeFromTheStartAndTheExtent) {
    struct Case {
        SlidePanel::Direction direction;
        Vec2 position;
        Vec2 size;
        float closedAt;
        float openAt;
    };
    using D = SlidePanel::Direction;
    // The open position is the start moved by the panel's own extent along its direction: height
    // for Down and Up, width for Right and Left. For example, Up goes from -1200 by 400 to -800,
    // and Left from 700 by 250 to 450.
    for (const Case& c : {Case{D::Down, {0, 0}, {1080, 600}, 0, -600},
                          Case{D::Right, {-300, 0}, {300, 1920}, -300, 0},
                          Case{D::Up, {0, -1200}, {1080, 400}, -1200, -800},
                          Case{D::Left, {700, 0}, {250, 100}, 700, 450}}) {
        SlidePanel& p = Panel(c.direction, c.position, c.size);
        EXPECT_EQ(p.closedPosition, c.closedAt);
        EXPECT_EQ(p.openPosition, c.openAt);
        p.GetElement().Destroy();
        ctx.StepFrames(1);
    }
}

TEST_F(SlidePanelTest, ASizeShareSetsTheExtentFromTheScreen) {
    // Half of the 1080-wide screen replaces the width of 100, and the height stays 1920. The open
    // position uses the new width: -540 + 540 = 0.
    SlidePanel& side = Panel(SlidePanel::Direction::Right, {-540, 0}, {100, 1920}, 0.5f);
    EXPECT_EQ(side.GetElement().Rect().sizeDelta, (Vec2{540, 1920}));
    EXPECT_EQ(side.openPosition, 0);
    // For a vertical panel the share is taken of the screen height instead: 0.25 x 1920 = 480.
    SlidePanel& top = Panel(SlidePanel::Direction::Down, {0, 0}, {1080, 100}, 0.25f);
    EXPECT_EQ(top.GetElement().Rect().sizeDelta, (Vec2{1080, 480}));
    EXPECT_EQ(top.openPosition, -480);
}

TEST_F(SlidePanelTest, ATapTogglesWhereverThePointerEnds) {
    SlidePanel& p = Panel(SlidePanel::Direction::Down, {0, 0}, {1080, 600});
    // Released within the click time, after a drag upwards that would otherwise close it.
    Down({100, 100});
    Move({100, 180});
    Up({100, 180});
    EXPECT_TRUE(p.IsOpen());
    EXPECT_EQ(opened, 1);
    ctx.StepSeconds(1);
    EXPECT_EQ(p.Position(), -600);
    ASSERT_FALSE(shares.empty());
    // The share runs from 0 when closed to 1 when open, and the last event carries the exact end
    // value.
    EXPECT_EQ(shares.back(), 1);

    // This drag goes downwards, which would open the panel if it were judged by its end, yet the
    // quick release still toggles it closed.
    Down({100, 100});
    Move({100, 20});
    Up({100, 20});
    EXPECT_FALSE(p.IsOpen());
    EXPECT_EQ(closed, 1);
    ctx.StepSeconds(1);
    EXPECT_EQ(p.Position(), 0);
    EXPECT_EQ(shares.back(), 0);
}

TEST_F(SlidePanelTest, ASlowDragFollowsTheFingerAndDecidesByWhereItEnds) {
    SlidePanel& p = Panel(SlidePanel::Direction::Down, {0, 0}, {1080, 600});
    Down({100, 150});
    Move({100, 50});
    EXPECT_EQ(p.Position(), -100) << "the panel follows the finger while grabbed";
    // Without this wait the release would be a tap and toggle the panel, whatever the drag's
    // direction.
    ctx.StepSeconds(0.6f);
    Up({100, 50});
    EXPECT_TRUE(p.IsOpen()) << "ending below the grab point opens a Down panel";
    ctx.StepSeconds(1);

    Down({100, 50});
    Move({100, 120});
    ctx.StepSeconds(0.6f);
    Up({100, 120});
    EXPECT_FALSE(p.IsOpen()) << "ending above the grab point closes it";
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(SlidePanelTest, APositivePanelOpensWhenADragEndsAtItsGrabPoint) {
    SlidePanel& p = Panel(SlidePanel::Direction::Right, {-300, 0}, {300, 1920});
    // The pointer has not moved, so this is the tie: for a Right panel a distance of 0 counts
    // towards opening. The next drag ends 60 to the left and closes it.
    Drag({100, 100}, {100, 100}, 0.7f);
    EXPECT_TRUE(p.IsOpen());
    Drag({100, 100}, {40, 100}, 0.7f);
    EXPECT_FALSE(p.IsOpen());
}

TEST_F(SlidePanelTest, SetOpenStateRaisesOnlyOnAChangeWhileOpenAndCloseAlwaysRaise) {
    SlidePanel& p = Panel(SlidePanel::Direction::Down, {0, 0}, {1080, 600});
    p.SetOpenState(true);
    p.SetOpenState(true);
    EXPECT_EQ(opened, 1);
    // The panel is already open, so SetOpenState(true) would stay silent here, but Open raises the
    // event again.
    p.Open();
    EXPECT_EQ(opened, 2);
    p.SetOpenState(false);
    p.SetOpenState(false);
    p.Close();
    EXPECT_EQ(closed, 2);
}

TEST_F(SlidePanelTest, WhileGrabbedOpenCloseAndSetOpenStateDoNothing) {
    SlidePanel& p = Panel(SlidePanel::Direction::Down, {0, 0}, {1080, 600});
    Down({100, 100});
    // Guards the checks below: if the press had missed the handle, Open would work and the test
    // would fail for the wrong reason.
    ASSERT_TRUE(p.isGrabbed);
    p.Open();
    p.SetOpenState(true);
    EXPECT_FALSE(p.IsOpen());
    EXPECT_EQ(opened, 0);
    p.Close();
    EXPECT_EQ(closed, 0);
    Up({100, 100});
    EXPECT_TRUE(p.IsOpen()) << "the release, a tap, still toggles";
}

TEST_F(SlidePanelTest, ARestingPanelRaisesNoPositionEvents) {
    SlidePanel& p = Panel(SlidePanel::Direction::Down, {0, 0}, {1080, 600});
    ctx.StepSeconds(0.5f);
    EXPECT_TRUE(shares.empty());
    p.Open();
    ctx.StepSeconds(1);
    ASSERT_FALSE(shares.empty());
    // On the way open the shares must not fall, so the slide may neither turn back nor overshoot
    // and return.
    for (std::size_t i = 1; i < shares.size(); ++i) EXPECT_GE(shares[i], shares[i - 1]);
    const std::size_t moved = shares.size();
    ctx.StepSeconds(1);
    // Once the panel has arrived the events stop, although frames keep running.
    EXPECT_EQ(shares.size(), moved);
    EXPECT_EQ(p.Position(), -600);
}

TEST_F(SlidePanelTest, TheCloserFadesWithTheMenuAndClosesItWhenTapped) {
    SlidePanel& p = Panel(SlidePanel::Direction::Down, {0, 0}, {1080, 600});
    auto e = std::make_unique<Element>("Closer");
    e->Rect().anchorMin = {0, 0};
    e->Rect().anchorMax = {1, 1};
    // Anchors stretched from corner to corner with no extra size make the backdrop cover the whole
    // canvas.
    e->Rect().sizeDelta = {0, 0};
    Image& backdrop = e->AddComponent<Image>();
    e->AddComponent<Button>();
    Closer& closer = e->AddComponent<Closer>();
    closer.menuPanel = p.GetHandle<SlidePanel>();
    closer.raycastThreshold = 0.1f;
    closer.maxAlpha = 0.6f;
    canvas->AddChild(std::move(e), 0);  // behind the handle and the panel
    ctx.StepFrames(1);

    struct Case {
        float share;
        bool enabled;
        bool catches;
    };
    // Alpha is the share times 0.6, so 0.05 gives 0.03. The image is enabled from any share above
    // 0, but touches are caught strictly above the threshold: 0.1 does not catch and 0.11 does.
    for (const Case c : {Case{0, false, false}, Case{0.05f, true, false}, Case{0.1f, true, false},
                         Case{0.11f, true, true}, Case{1, true, true}}) {
        closer.UpdateAlpha(c.share);
        EXPECT_FLOAT_EQ(backdrop.color.a, c.share * 0.6f) << c.share;
        EXPECT_EQ(backdrop.Enabled(), c.enabled) << c.share;
        EXPECT_EQ(backdrop.raycastTarget, c.catches) << c.share;
    }

    // From here the panel's own position events drive the backdrop, in place of the direct calls
    // above.
    p.Open();
    ctx.StepSeconds(1);
    EXPECT_FLOAT_EQ(backdrop.color.a, 0.6f);
    EXPECT_TRUE(backdrop.raycastTarget);
    // This point lies outside the 200 x 200 handle, so the press reaches the backdrop behind it.
    Down({900, 1800});
    Up({900, 1800});
    EXPECT_FALSE(p.IsOpen()) << "a tap on the backdrop closes the menu";
    ctx.StepSeconds(1);
    EXPECT_FALSE(backdrop.Enabled());
}

TEST_F(SlidePanelTest, TheBackKeyPressesAnActiveCloseButtonBeforeClosingTheMenu) {
    GameManager& session = *GameManager::Instance();
    Element& popupClose = Box("PopupClose", 600, 600, 100, 100);
    int pressed = 0;
    // The count is read straight after the key, with no frame stepped, so the press has to reach
    // the button's listeners within the call.
    popupClose.AddComponent<Button>().onClick.AddListener(session, [&] { ++pressed; });
    popupClose.AddComponent<AndroidCloseButton>();
    ctx.StepFrames(1);  // the session collects the close buttons when it starts

    SlidePanel& p = Panel(SlidePanel::Direction::Down, {0, 0}, {1080, 600});
    session.menuPanel = Handle<MenuPanelControl>(&p, p.Life());
    p.Open();

    session.BackButtonPressed();
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(p.IsOpen()) << "the close button took the key";

    // An inactive close button no longer takes the key, although the session collected it earlier,
    // so the same key now falls through to the menu.
    popupClose.SetActive(false);
    session.BackButtonPressed();
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(p.IsOpen());
}

}  // namespace
}  // namespace tells
