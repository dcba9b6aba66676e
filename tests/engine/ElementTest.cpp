/*
 * Checks the life of elements and components: which hooks run at once, which wait for a frame, and
 * how activation, destruction, search and reparenting affect them. Recorder notes its hooks in the
 * vector behind gJournal, which the fixture points at its own journal during a test. Frames run
 * only when a test calls StepFrames, so the journal before and after a step tells immediate hooks
 * from deferred ones.
 */
#include "engine/Element.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Interface.h"
#include "engine/Log.h"
#include "support/TestContext.h"

namespace tells {
namespace {

// Reached through a pointer so that a test can swap in another journal. While it is null, hooks
// are dropped.
std::vector<std::string>* gJournal = nullptr;

/// Writes every lifecycle hook into the journal as "tag:Hook".
class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : tag_(std::move(tag)) {}
    int updates = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    // Counted and kept out of the journal, so that journal.back() still shows the last one-off
    // hook after many frames.
    void Update() override { ++updates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) {
        if (gJournal) gJournal->push_back(tag_ + ":" + hook);
    }
    std::string tag_;
};

class ElementTest : public ::testing::Test {
protected:
    void SetUp() override { gJournal = &journal; }
    // Needed before the members go: journal is declared after ctx and so is destroyed first, and
    // the OnDestroy hooks run by the end of ctx would otherwise write into a dead vector.
    void TearDown() override { gJournal = nullptr; }
    test::TestContext ctx;
    std::vector<std::string> journal;
};

TEST_F(ElementTest, DetachedElementWakesOnlyWhenAddedToTheLiveTree) {
    auto built = std::make_unique<Element>("Card");
    built->AddComponent<Recorder>("card");
    EXPECT_TRUE(journal.empty());

    // Joining the live tree runs Awake and OnEnable inside the call; Start waits for the next
    // frame.
    ctx.Ui().Root().AddChild(std::move(built));
    EXPECT_EQ(journal, (std::vector<std::string>{"card:Awake", "card:OnEnable"}));

    ctx.StepFrames(1);
    EXPECT_EQ(journal.back(), "card:Start");
}

TEST_F(ElementTest, InactiveElementWakesWhenFirstActivatedAndStartsBeforeItsFirstUpdate) {
    auto& e = ctx.Ui().Root().CreateChild("Hidden");
    e.SetActive(false);
    auto& r = e.AddComponent<Recorder>("r");
    ctx.StepFrames(2);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(r.updates, 0);

    e.SetActive(true);
    ctx.StepFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start"}));
    // Two frames give two updates, so Start and the first Update share a frame.
    EXPECT_EQ(r.updates, 2);

    e.SetActive(false);
    // This further frame shows that a disabled component gets no Update: the count stays at 2.
    ctx.StepFrames(1);
    EXPECT_EQ(journal.back(), "r:OnDisable");
    EXPECT_EQ(r.updates, 2);
}

TEST_F(ElementTest, DeactivatingAParentDisablesTheWholeSubtree) {
    auto& parent = ctx.Ui().Root().CreateChild("Parent");
    auto& child = parent.CreateChild("Child");
    child.AddComponent<Recorder>("child");
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    // The child keeps its own flag while the parent hides it, which is why activating the parent
    // alone brings it back.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_EQ(journal.back(), "child:OnDisable");
    parent.SetActive(true);
    EXPECT_EQ(journal.back(), "child:OnEnable");
}

TEST_F(ElementTest, DestroyIsDeferredToTheEndOfTheFrame) {
    auto& e = ctx.Ui().Root().CreateChild("Doomed");
    e.AddComponent<Recorder>("d");
    // The reference e dangles once the frame has ended. The handle can still be asked then, and
    // answers false.
    auto handle = e.GetHandle();
    e.Destroy();
    EXPECT_TRUE(handle) << "still alive until the frame ends";
    EXPECT_TRUE(e.IsDestroying());
    ctx.StepFrames(1);
    EXPECT_FALSE(handle);
    EXPECT_EQ(journal.back(), "d:OnDestroy");
    // The element also leaves its parent's child list, not just its own memory.
    EXPECT_EQ(ctx.Ui().Root().ChildCount(), 0u);
}

TEST_F(ElementTest, DestroyedElementsAreNotFound) {
    auto& a = ctx.Ui().Root().CreateChild("A");
    a.AddComponent<Recorder>("a");
    auto& b = ctx.Ui().Root().CreateChild("B");
    b.AddComponent<Recorder>("b");
    a.Destroy();
    auto found = ctx.Ui().FindObjectsOfType<Recorder>();
    // Stops the test here if nothing was found, as the next line reads found[0].
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(&found[0]->GetElement(), &b);
}

TEST_F(ElementTest, FindIncludesInactiveOnlyWhenAsked) {
    auto& a = ctx.Ui().Root().CreateChild("A");
    a.AddComponent<Recorder>("a");
    auto& b = a.CreateChild("B");
    b.AddComponent<Recorder>("b");
    b.SetActive(false);
    EXPECT_EQ(ctx.Ui().FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(ctx.Ui().FindObjectsOfType<Recorder>(true).size(), 2u);
    EXPECT_EQ(a.GetComponentsInChildren<Recorder>(true).size(), 2u);
    // The search upwards begins at the element itself, so b finds its own Recorder and not the one
    // on a.
    EXPECT_EQ(b.GetComponentInParent<Recorder>(), b.GetComponent<Recorder>());
}

TEST_F(ElementTest, SiblingOrderAndReparenting) {
    auto& root = ctx.Ui().Root();
    auto& a = root.CreateChild("A");
    auto& b = root.CreateChild("B");
    auto& c = root.CreateChild("C");
    // The order becomes C, A, B, which puts A at index 1. Moving A last then gives C, B, A.
    c.SetAsFirstSibling();
    EXPECT_EQ(root.Child(0), &c);
    EXPECT_EQ(a.SiblingIndex(), 1);
    a.SetAsLastSibling();
    EXPECT_EQ(root.Child(2), &a);

    auto& r = b.AddComponent<Recorder>("b");
    // Drops the Awake and OnEnable that adding the Recorder has just written, so that anything
    // left after the move comes from the move.
    journal.clear();
    b.SetParent(a, 0);
    EXPECT_EQ(b.Parent(), &a);
    EXPECT_EQ(root.ChildCount(), 2u);
    EXPECT_TRUE(journal.empty()) << "moving a live element keeps it awake and enabled";
    EXPECT_EQ(b.Path(), "Interface/A/B");
    (void)r;
}

TEST_F(ElementTest, CannotMoveUnderOwnDescendant) {
    auto& a = ctx.Ui().Root().CreateChild("A");
    auto& b = a.CreateChild("B");
    // The refused move logs an error, and an error that no capture hears fails the test.
    LogCapture log;
    a.SetParent(b);
    EXPECT_EQ(a.Parent(), &ctx.Ui().Root());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot move 'A' under its own descendant 'B'"));
}

TEST_F(ElementTest, ComponentAddedDuringUpdateStartsOnTheNextFrame) {
    class Spawner : public Component {
    protected:
        void Update() override {
            // Without this flag the second frame would add another Recorder, whose Awake and
            // OnEnable would be in the journal too.
            if (!spawned) {
                spawned = true;
                GetElement().AddComponent<Recorder>("late");
            }
        }
        bool spawned = false;
    };
    auto& e = ctx.Ui().Root().CreateChild("E");
    e.AddComponent<Spawner>();
    ctx.StepFrames(1);
    // The new component wakes inside the Update that adds it, but its Start does not join the
    // frame already running.
    EXPECT_EQ(journal, (std::vector<std::string>{"late:Awake", "late:OnEnable"}));
    ctx.StepFrames(1);
    EXPECT_EQ(journal.back(), "late:Start");
}

TEST_F(ElementTest, AComponentThatHidesItsElementInAwakeKeepsItsNeighboursDisabled) {
    class HideOnAwake : public Component {
    protected:
        void Awake() override { GetElement().SetActive(false); }
    };
    auto built = std::make_unique<Element>("StartsOut");
    // Added before the Recorder, so that its Awake hides the element before the Recorder's turn
    // comes.
    built->AddComponent<HideOnAwake>();
    built->AddComponent<Recorder>("next");
    Element& e = ctx.Ui().Root().AddChild(std::move(built));
    EXPECT_FALSE(e.ActiveSelf());
    EXPECT_TRUE(journal.empty()) << "no hook runs on an element that hid itself";
    // HideOnAwake has had its Awake and does not hide the element again, so the Recorder can wake
    // now.
    e.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"next:Awake", "next:OnEnable"}));
}

TEST_F(ElementTest, TearingDownTheContextRunsEveryDestroyHook) {
    std::vector<std::string> local;
    // This journal outlives inner, whose destructor writes the last hooks. TearDown clears the
    // pointer afterwards.
    gJournal = &local;
    {
        test::TestContext inner;
        inner.Ui().Root().CreateChild("X").AddComponent<Recorder>("x");
    }
    EXPECT_EQ(local.back(), "x:OnDestroy");
}

}  // namespace
}  // namespace tells
