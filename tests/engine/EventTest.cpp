/*
 * Checks when an Event calls its listeners and when a Subscription stops them: in order of
 * subscribing, until the subscription is destroyed, and correctly when listeners come or go in the
 * middle of a raise. The last test ties a subscription to a component's life through Listen.
 */
#include "engine/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/Element.h"
#include "support/TestContext.h"

namespace tells {
namespace {

TEST(EventTest, ListenersRunInSubscriptionOrderWithTheArgument) {
    Event<float> e;
    std::vector<std::pair<int, float>> calls;
    auto a = e.Subscribe([&](float v) { calls.push_back({1, v}); });
    auto b = e.Subscribe([&](float v) { calls.push_back({2, v}); });
    e.Raise(0.5f);
    EXPECT_EQ(calls, (std::vector<std::pair<int, float>>{{1, 0.5f}, {2, 0.5f}}));
}

TEST(EventTest, SubscriptionEndsWhenDestroyed) {
    Event<> e;
    int calls = 0;
    {
        auto s = e.Subscribe([&] { ++calls; });
        e.Raise();
    }
    e.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e.ListenerCount(), 0u);
}

TEST(EventTest, ListenerSubscribedDuringARaiseWaitsForTheNextRaise) {
    Event<> e;
    int late = 0;
    // Kept outside the listener, as a Subscription local to it would end before the next raise.
    // Being set also stops the second raise from adding another.
    std::optional<Subscription> lateSub;
    auto first = e.Subscribe([&] {
        if (!lateSub) lateSub = e.Subscribe([&] { ++late; });
    });
    e.Raise();
    EXPECT_EQ(late, 0);
    e.Raise();
    EXPECT_EQ(late, 1);
}

TEST(EventTest, ListenerDestroyedDuringARaiseIsNotCalled) {
    // The first listener destroys the object behind the second one, as a screen closing in
    // reaction to an event destroys its own texts.
    Event<> e;
    struct Target {
        int calls = 0;
        Subscription sub;
    };
    auto target = std::make_unique<Target>();
    auto killer = e.Subscribe([&] { target.reset(); });
    // Captures a plain pointer, which owns nothing, so only the end of sub keeps the event from
    // calling into the freed Target.
    target->sub = e.Subscribe([t = target.get()] { ++t->calls; });
    e.Raise();  // under ASan a call into the freed Target would be reported
    EXPECT_EQ(target, nullptr);
}

TEST(EventTest, SubscriptionOutlivingItsEventIsHarmless) {
    // Declared outside the block so that it is still active when the event is destroyed; Cancel
    // must then not touch the event.
    Subscription s;
    {
        Event<> e;
        s = e.Subscribe([] {});
    }
    s.Cancel();
    EXPECT_FALSE(s.Active());
}

TEST(EventTest, ComponentListenEndsWithTheComponent) {
    test::TestContext ctx;
    Event<> e;
    int calls = 0;
    class Listener : public Component {
    public:
        Listener(Event<>& e, int& calls) : e_(e), calls_(calls) {}

    protected:
        void Awake() override {
            Listen(e_, [this] { ++calls_; });
        }

    private:
        Event<>& e_;
        int& calls_;
    };
    auto& el = ctx.Ui().Root().CreateChild("L");
    el.AddComponent<Listener>(e, calls);
    e.Raise();
    el.Destroy();
    // Destroy only marks the element. The frame frees it, and its listener leaves the event with
    // it.
    ctx.StepFrames(1);
    e.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e.ListenerCount(), 0u);
}

}  // namespace
}  // namespace tells
