/*
 * Checks how a button turns pointer presses into calls of its onClick listeners, and how those
 * listeners end. The fixture puts a button on a box; the tests press it through the scene's
 * pointer input, or call Invoke directly, and compare counters. A listener is either held by a
 * Subscription, and ends when that is reset or cancelled, or tied to a component, and ends with
 * it. Where an owner is destroyed, a frame is stepped before the listener count is read.
 */
#include "engine/input/Button.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/draw/Image.h"
#include "engine/input/InputScene.h"

namespace tells {
namespace {

class ButtonTest : public ::testing::Test {
protected:
    ButtonTest()
        : element(scene.Box("Play", 0, 0, 300, 150)), button(element.AddComponent<Button>()) {
        scene.ctx.StepFrames(1);
    }
    // The centre of the 300 x 150 box: 300 / 2 = 150 and 150 / 2 = 75.
    void TapButton() { scene.Tap({150, 75}); }

    // Must stay declared before the two references: members initialize in declaration order, and
    // both refer to objects created inside this scene.
    test::InputScene scene;
    Element& element;
    Button& button;
};

/// Stands for a screen that binds a button to one of its own operations.
class Owner : public Component {
public:
    int clicks = 0;
    void Bind(Button& button) {
        // Passing the component as owner ties the listener to its life, so no Subscription is kept
        // here. The lambda holds a raw `this` and must not run after the component is gone.
        button.onClick.AddListener(*this, [this] { ++clicks; });
    }
};

TEST_F(ButtonTest, ATapRunsTheListenersUntilTheirSubscriptionEnds) {
    int first = 0, second = 0;
    Subscription a = button.onClick.AddListener([&] { ++first; });
    std::optional<Subscription> b = button.onClick.AddListener([&] { ++second; });
    TapButton();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    b.reset();  // removed
    TapButton();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(button.onClick.ListenerCount(), 1u);
}

TEST_F(ButtonTest, AKeptListenerEndsWithItsOwner) {
    Element& screen = scene.ctx.Ui().Root().CreateChild("Screen");
    Owner& owner = screen.AddComponent<Owner>();
    owner.Bind(button);
    TapButton();
    EXPECT_EQ(owner.clicks, 1);

    screen.Destroy();
    scene.ctx.StepFrames(1);
    EXPECT_EQ(button.onClick.ListenerCount(), 0u);
    TapButton();  // must not reach the freed owner
    button.onClick.Invoke();
}

TEST_F(ButtonTest, RemoveAllListenersEndsBothKinds) {
    int subscribed = 0;
    Subscription s = button.onClick.AddListener([&] { ++subscribed; });
    Owner& owner = scene.ctx.Ui().Root().CreateChild("Screen").AddComponent<Owner>();
    owner.Bind(button);

    button.onClick.RemoveAllListeners();
    TapButton();
    EXPECT_EQ(subscribed, 0);
    EXPECT_EQ(owner.clicks, 0);
    EXPECT_EQ(button.onClick.ListenerCount(), 0u);

    // Rebinding after a clear works, and the old subscription ends harmlessly later.
    owner.Bind(button);
    // This subscription was already cleared, so cancelling it must leave the newly bound listener
    // alone.
    s.Cancel();
    TapButton();
    EXPECT_EQ(owner.clicks, 1);
}

TEST_F(ButtonTest, InvokeRunsTheClickWithoutATapAndAListenerMayClearTheListeners) {
    int calls = 0;
    Subscription clearer = button.onClick.AddListener([&] {
        ++calls;
        button.onClick.RemoveAllListeners();
    });
    Subscription later = button.onClick.AddListener([&] { calls += 10; });
    // The first listener adds 1 and clears the list while it is being run. Had the second still
    // run, the count would be 11.
    button.onClick.Invoke();
    EXPECT_EQ(calls, 1);  // the listener after the clear did not run
    button.onClick.Invoke();
    EXPECT_EQ(calls, 1);
}

TEST_F(ButtonTest, AButtonThatIsNotInteractableIgnoresTaps) {
    int clicks = 0;
    Subscription s = button.onClick.AddListener([&] { ++clicks; });
    button.interactable = false;
    scene.Down({150, 75});
    EXPECT_FALSE(button.IsPressed());
    scene.Up({150, 75});
    EXPECT_EQ(clicks, 0);

    button.interactable = true;
    TapButton();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, APressShowsWhileThePointerIsDown) {
    button.pressedScale = 0.9f;
    button.pressedTint = {0.5f, 0.5f, 0.5f, 1};
    Image& image = *element.GetComponent<Image>();
    image.color = {1, 0.8f, 0.6f, 1};

    scene.Down({150, 75});
    EXPECT_TRUE(button.IsPressed());
    EXPECT_FLOAT_EQ(element.Rect().localScale.x, 0.9f);
    // The tint multiplies the image's own color: 0.8 * 0.5 = 0.4. The release therefore has to
    // bring the earlier color back.
    EXPECT_FLOAT_EQ(image.color.g, 0.4f);
    scene.Up({150, 75});
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(element.Rect().localScale, (Vec2{1, 1}));
    EXPECT_EQ(image.color, (Color{1, 0.8f, 0.6f, 1}));

    // A press cut short by deactivation also ends the look.
    scene.Down({150, 75});
    // No frame is stepped before the checks: deactivation itself must restore scale and color.
    element.SetActive(false);
    EXPECT_EQ(element.Rect().localScale, (Vec2{1, 1}));
    EXPECT_EQ(image.color, (Color{1, 0.8f, 0.6f, 1}));
}

TEST_F(ButtonTest, ComponentsCanListenForAsLongAsTheyLive) {
    struct Listener : Component {
        int clicks = 0;
        void Watch(Button& b) {
            Listen(b.onClick, [this] { ++clicks; });
        }
    };
    Element& holder = scene.ctx.Ui().Root().CreateChild("Holder");
    Listener& listener = holder.AddComponent<Listener>();
    listener.Watch(button);
    TapButton();
    EXPECT_EQ(listener.clicks, 1);
    holder.Destroy();
    scene.ctx.StepFrames(1);
    TapButton();
    EXPECT_EQ(button.onClick.ListenerCount(), 0u);
}

}  // namespace
}  // namespace tells
