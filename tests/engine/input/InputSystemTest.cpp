/*
 * Checks which element receives a pointer press, and how key state changes from frame to frame.
 * The routing tests place boxes on a canvas, attach probes that write into one shared journal, and
 * compare it with the expected events, which checks receivers and order together. The key tests
 * use a bare test context and read the key state between frames. Pointer and key input is sent
 * first and takes effect when a frame is stepped; a quit request is visible at once.
 */
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Pointer.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/draw/Image.h"
#include "engine/draw/Mask.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/InputScene.h"
#include "engine/layout/Canvas.h"

namespace tells {
namespace {

/// Writes each pointer event it gets into a shared journal as "name down", "name click", ...
class Probe : public Component,
              public PointerDownHandler,
              public PointerUpHandler,
              public PointerClickHandler,
              public PointerDragHandler {
public:
    Probe(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
    void OnPointerUp(const PointerEvent& e) override { Note("up", e); }
    void OnPointerClick(const PointerEvent& e) override { Note("click", e); }
    void OnDrag(const PointerEvent& e) override { Note("drag", e); }
    // One entry for each event this probe received, in order, so an index here counts its own
    // events and not those of the whole journal.
    std::vector<Vec2> positions;

private:
    void Note(const char* what, const PointerEvent& e) {
        journal_.push_back(name_ + " " + what);
        positions.push_back(e.position);
    }
    // A reference to the test's list, so that events of several probes end up in one sequence, in
    // the order of delivery.
    std::vector<std::string>& journal_;
    std::string name_;
};

using Journal = std::vector<std::string>;

class InputRoutingTest : public ::testing::Test {
protected:
    // Each call adds another probe, even on an element that has one already; the test of the
    // self-destroying element relies on this.
    Probe& Watch(Element& e, const char* name) { return e.AddComponent<Probe>(journal, name); }
    test::InputScene scene;
    Journal journal;
};

TEST_F(InputRoutingTest, TheTopmostElementCatchesTheTap) {
    Watch(scene.Box("A", 0, 0, 200, 200), "A");
    // The boxes share the square from 100 to 200 on both axes. {150, 150} lies in both, {50, 50}
    // in A alone.
    Watch(scene.Box("B", 100, 100, 200, 200), "B");  // a later sibling: drawn over A

    scene.Tap({150, 150});
    EXPECT_EQ(journal, (Journal{"B down", "B up", "B click"}));
    journal.clear();
    scene.Tap({50, 50});
    EXPECT_EQ(journal, (Journal{"A down", "A up", "A click"}));
}

TEST_F(InputRoutingTest, AChildIsDrawnOverItsParentAndAHigherSortingOrderOverEverything) {
    Element& parent = scene.Box("Parent", 0, 0, 400, 400);
    Watch(parent, "parent");
    Watch(scene.Box(parent, "Child", 0, 0, 100, 100), "child");
    Element& popup = scene.ctx.Ui().Root().CreateChild("Popup");
    popup.AddComponent<Canvas>().sortingOrder = 5;
    // Covers 300 to 400 on both axes, the upper right corner of Parent, so a tap at {350, 350} has
    // to choose between the two canvases.
    Element& over = scene.Box(popup, "Over", 300, 300, 100, 100);
    Watch(over, "over");
    // Listed before the main canvas in the tree, but its sorting order puts it on top.
    popup.SetSiblingIndex(0);

    scene.Tap({50, 50});
    scene.Tap({350, 350});
    // Outside both Child and Over, so the parent itself gets this one.
    scene.Tap({200, 200});
    EXPECT_EQ(journal, (Journal{"child down", "child up", "child click", "over down", "over up",
                                "over click", "parent down", "parent up", "parent click"}));
}

TEST_F(InputRoutingTest, ElementsThatDoNotCatchLetTheTapThroughToWhatIsBelow) {
    // Lies under the five boxes that follow. Each of them lets the tap through for a different
    // reason, and one tap is sent at each.
    Watch(scene.Box("Below", 0, 0, 400, 400), "below");
    Element& inactive = scene.Box("Inactive", 0, 0, 100, 100);
    Watch(inactive, "inactive");
    inactive.SetActive(false);
    Element& noTarget = scene.Box("NoTarget", 100, 0, 100, 100);
    Watch(noTarget, "noTarget");
    noTarget.GetComponent<Image>()->raycastTarget = false;
    Element& disabled = scene.Box("Disabled", 200, 0, 100, 100);
    Watch(disabled, "disabled");
    disabled.GetComponent<Image>()->SetEnabled(false);
    Element& group = scene.Box("PassThrough", 300, 0, 100, 100, false);
    group.AddComponent<CanvasGroup>().blocksRaycasts = false;
    // This image would catch the pointer by itself; the setting on the parent group is what lets
    // the tap through. Its position is relative to the group, so it covers x from 300 to 400 on
    // the canvas.
    Watch(scene.Box(group, "InGroup", 0, 0, 100, 100), "inGroup");
    Watch(scene.Box("NoGraphic", 0, 200, 100, 100, false), "noGraphic");

    Journal expected;
    for (Vec2 p : {Vec2{50, 50}, Vec2{150, 50}, Vec2{250, 50}, Vec2{350, 50}, Vec2{50, 250}}) {
        scene.Tap(p);
        expected.insert(expected.end(), {"below down", "below up", "below click"});
    }
    EXPECT_EQ(journal, expected);
}

TEST_F(InputRoutingTest, AMaskHidesTheOutsideOfItsChildrenFromThePointer) {
    Watch(scene.Box("Below", 0, 0, 600, 600), "below");
    Element& window = scene.Box("Window", 0, 0, 200, 200);
    window.AddComponent<Mask>();
    // Placed relative to the window, it spans 100 to 400 on the canvas, but the mask leaves just
    // 100 to 200 open to the pointer.
    Watch(scene.Box(window, "Content", 100, 100, 300, 300), "content");

    scene.Tap({150, 150});  // inside the mask and the content
    scene.Tap({300, 300});  // inside the content, outside the mask
    EXPECT_EQ(journal, (Journal{"content down", "content up", "content click", "below down",
                                "below up", "below click"}));
}

TEST_F(InputRoutingTest, ATapOnALabelReachesTheHandlerAboveIt) {
    Element& button = scene.Box("Button", 0, 0, 300, 150);
    Watch(button, "button");
    // Covers the whole button and is drawn over it, so the tap lands on the label first and the
    // events go on to its parent.
    Element& label = scene.Box(button, "Label", 0, 0, 300, 150, false);
    label.AddComponent<TextLabel>().text = "Play";  // catches the pointer, handles nothing

    scene.Tap({150, 75});
    EXPECT_EQ(journal, (Journal{"button down", "button up", "button click"}));
}

TEST_F(InputRoutingTest, AClickNeedsTheDownAndTheUpOnTheSameElement) {
    Watch(scene.Box("A", 0, 0, 100, 100), "A");
    Watch(scene.Box("B", 200, 0, 100, 100), "B");

    scene.Down({50, 50});
    // The release goes to A, where the press began, although the pointer is over B. B gets no
    // event.
    scene.Up({250, 50});  // the press ends on another element: no click anywhere
    EXPECT_EQ(journal, (Journal{"A down", "A up"}));

    journal.clear();
    scene.Down({50, 50});
    scene.Move({250, 50});
    // The release point differs from the press point. A click needs the same element, not the same
    // place, and the drag in between does not prevent it.
    scene.Up({60, 60});  // wandered off and came back
    EXPECT_EQ(journal, (Journal{"A down", "A drag", "A up", "A click"}));
}

TEST_F(InputRoutingTest, DragMovesGoToThePressedElementWithCanvasPositions) {
    scene.canvas->GetComponent<Canvas>()->scaleFactor = 2;
    Probe& probe = Watch(scene.Box("Handle", 0, 0, 100, 100), "handle");
    Watch(scene.Box("Other", 200, 0, 100, 100), "other");

    // Window pixels are twice the canvas units here.
    auto pixel = [&](Vec2 canvasPoint) {
        // Doubles both axes and flips y against the 1920-pixel window: canvas {50, 50} becomes
        // pixel {100, 1820}.
        return Vec2{canvasPoint.x * 2, 1920 - canvasPoint.y * 2};
    };
    scene.Input().PointerDown(pixel({50, 50}));
    scene.ctx.StepFrames(1);
    scene.Input().PointerMove(pixel({150, 60}));
    // Sent before the same frame as the move above. Both must arrive as separate drags, not merged
    // into the last position.
    scene.Input().PointerMove(pixel({250, 70}));  // over "Other": still the handle's drag
    scene.ctx.StepFrames(1);
    scene.Input().PointerUp(pixel({250, 70}));
    scene.ctx.StepFrames(1);
    scene.Input().PointerMove(pixel({20, 20}));  // no longer held: nobody drags
    scene.ctx.StepFrames(1);

    EXPECT_EQ(journal, (Journal{"handle down", "handle drag", "handle drag", "handle up"}));
    ASSERT_EQ(probe.positions.size(), 4u);
    // Index 0 is the down, 1 and 2 are the drags, 3 is the up. The handler sees canvas units: 150
    // here, not the 300 window pixels that were sent.
    EXPECT_NEAR(probe.positions[1].x, 150, 0.01);
    EXPECT_NEAR(probe.positions[1].y, 60, 0.01);
    EXPECT_NEAR(probe.positions[2].x, 250, 0.01);
    EXPECT_FALSE(scene.Input().PointerHeld());
}

TEST_F(InputRoutingTest, ACancelledPressComesUpWithoutAClick) {
    Watch(scene.Box("A", 0, 0, 100, 100), "A");
    scene.Down({50, 50});
    // The pointer is still over A, where a normal release would have clicked.
    scene.Input().PointerCancel();
    scene.ctx.StepFrames(1);
    EXPECT_EQ(journal, (Journal{"A down", "A up"}));
}

/// Destroys its element when the pointer goes down on it.
class SelfDestroyer : public Component, public PointerDownHandler {
public:
    void OnPointerDown(const PointerEvent&) override { GetElement().Destroy(); }
};

TEST_F(InputRoutingTest, AnElementDestroyedByItsOwnPressGetsNothingMore) {
    Watch(scene.Box("Below", 0, 0, 400, 400), "below");
    Element& doomed = scene.Box("Doomed", 0, 0, 100, 100);
    Watch(doomed, "doomed");
    doomed.AddComponent<SelfDestroyer>();
    // Component order matters: the first probe hears the press before the element is destroyed,
    // while this one comes after and must stay silent.
    Watch(doomed, "too late");  // after the destroyer: its element is already going

    scene.Down({50, 50});
    // Neither the destroyed element nor the box below it gets this release, though the point now
    // lies over "Below".
    scene.Up({50, 50});
    EXPECT_EQ(journal, (Journal{"doomed down"}));
}

/// Counts, in its own update, the frames in which the back key went down.
class BackCounter : public Component {
public:
    int downs = 0;
    int heldFrames = 0;

protected:
    void Update() override {
        // Reads the state from inside a component's update, so the counts show what game code sees
        // during a frame, not just what is left after it.
        const InputSystem& input = InputSystem::Current();
        downs += input.GetKeyDown(Key::Back) ? 1 : 0;
        heldFrames += input.GetKey(Key::Back) ? 1 : 0;
    }
};

TEST(InputKeysTest, AKeyIsDownForOneFrameAndHeldUntilItComesUp) {
    test::TestContext ctx;
    InputSystem& input = InputSystem::Of(ctx.Ui());
    BackCounter& counter = ctx.Ui().Root().CreateChild("Counter").AddComponent<BackCounter>();
    ctx.StepFrames(1);

    input.KeyDown(Key::Back);
    ctx.StepFrames(1);
    EXPECT_TRUE(input.GetKeyDown(Key::Back));
    EXPECT_TRUE(input.GetKey(Key::Back));
    // A repeat keeps the key held but must not count as a new press.
    input.KeyDown(Key::Back, true);  // key repeat while held
    ctx.StepFrames(3);
    EXPECT_FALSE(input.GetKeyDown(Key::Back));
    EXPECT_TRUE(input.GetKey(Key::Back));

    input.KeyUp(Key::Back);
    ctx.StepFrames(1);
    EXPECT_TRUE(input.GetKeyUp(Key::Back));
    EXPECT_FALSE(input.GetKey(Key::Back));
    ctx.StepFrames(1);
    EXPECT_FALSE(input.GetKeyUp(Key::Back));

    // Every component's update of that first frame saw the press, and only once.
    EXPECT_EQ(counter.downs, 1);
    // One frame for the press and three while held. In the frame of the release the key already
    // reads as up.
    EXPECT_EQ(counter.heldFrames, 4);
}

TEST(InputKeysTest, APressReleasedWithinOneFrameStillCountsOnceAndKeysAreSeparate) {
    test::TestContext ctx;
    InputSystem& input = InputSystem::Of(ctx.Ui());
    input.KeyDown(Key::Tab);
    input.KeyDown(Key::Space);
    // Space goes down and up before any frame runs. The press must still show for one frame,
    // although the key is no longer held by then.
    input.KeyUp(Key::Space);
    ctx.StepFrames(1);
    EXPECT_TRUE(input.GetKeyDown(Key::Space));
    EXPECT_FALSE(input.GetKey(Key::Space));
    EXPECT_TRUE(input.GetKey(Key::Tab));
    EXPECT_FALSE(input.GetKey(Key::LeftShift));
    EXPECT_FALSE(input.GetKeyDown(Key::Back));

    // Tab is still held here and gets no KeyUp of its own; this call has to release it.
    input.ReleaseAllKeys();
    ctx.StepFrames(1);
    EXPECT_FALSE(input.GetKey(Key::Tab));
    EXPECT_FALSE(input.GetKeyDown(Key::Space));
}

TEST(InputKeysTest, AQuitRequestIsSeenAtOnce) {
    test::TestContext ctx;
    InputSystem& input = InputSystem::Of(ctx.Ui());
    EXPECT_FALSE(input.QuitRequested());
    // No frame is stepped before the check, and the request made through `Of` must show through
    // `Current` as well.
    input.RequestQuit();
    EXPECT_TRUE(InputSystem::Current().QuitRequested());
}

}  // namespace
}  // namespace tells
