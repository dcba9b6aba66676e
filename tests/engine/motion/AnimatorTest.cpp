/*
 * Runs Animator through its states with a fixed frame time and checks which state it is in, what
 * it writes to its element and which callbacks run. An AnimatorController holds the description of
 * states, tracks, events and transitions and can be shared, while each Animator keeps its own
 * parameters and time. The fixture's card covers transitions and transform tracks; tests of events
 * build small controllers of their own and bind callbacks by name. Setting a parameter can change
 * the state within the call, but time passes and events fire in StepFrames or Advance.
 */
#include "engine/motion/Animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/draw/CanvasGroup.h"
#include "support/TestContext.h"

namespace tells {
namespace {

// A power of two, so that state times add up exactly.
constexpr float kDt = 1.0f / 64.0f;
using Interp = Curve::Interpolation;

Curve Line(float t0, float v0, float t1, float v1) {
    return Curve::Linear(t0, v0, t1, v1);
}

// A card that comes in and goes out on "IsIn", flips on "Flip" and pops on "Pop".
std::shared_ptr<AnimatorController> CardController() {
    auto c = std::make_shared<AnimatorController>("Card");
    c->AddBool("IsIn").AddTrigger("Flip").AddTrigger("Pop");
    // The first state added is the one an animator starts in, so adding another before it would
    // change where the card's tests begin.
    c->AddState("Out", 0.25f).OpacityTrack(Curve::Constant(0));
    c->AddState("In", 0.5f)
        .OpacityTrack(Line(0, 0, 0.5f, 1))
        .OffsetTrack(Curve::Constant(0), Line(0, -100, 0.5f, 0));
    // Two curves drive x and y separately, so the card narrows to nothing while its height stays.
    // The single curve of "Pop" drives both axes.
    c->AddState("Flipping", 0.375f).ScaleTrack(Line(0, 1, 0.375f, 0), Curve::Constant(1));
    c->AddState("Front", 0.125f);
    c->AddState("Pop", 0.25f).ScaleTrack(Line(0, 1, 0.25f, 2)).RotationTrack(Line(0, 0, 0.25f, 90));
    c->AddTransition("Out", "In").When("IsIn");
    c->AddTransition("In", "Out").When("IsIn", false);
    c->AddTransition("In", "Flipping").When("Flip");
    // Exit times count in lengths of the state: 1 means after 0.375 s here and after 0.125 s for
    // "Front".
    c->AddTransition("Flipping", "Front").AtExitTime(1);
    c->AddTransition("Front", "In").AtExitTime(1);
    // Applies from whichever state is current, except "Pop" itself.
    c->AddTransition(std::string(AnimatorController::kAnyState), "Pop").When("Pop");
    c->AddTransition("Pop", "In").AtExitTime(1);
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    // At this frame time 64 frames make one second, 16 a quarter and 8 an eighth.
    void Step(int frames) { ctx.StepFrames(frames, kDt); }

    // The order of these members matters: they are initialised from top to bottom, the card needs
    // ctx, and the animator needs both the card and the controller.
    test::TestContext ctx;
    std::shared_ptr<const AnimatorController> controller = CardController();
    Element& card = ctx.Ui().Root().CreateChild("Card");
    Animator& anim = card.AddComponent<Animator>(controller);
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndAnswersItsLength) {
    EXPECT_EQ(anim.CurrentStateName(), "Out");
    EXPECT_FLOAT_EQ(anim.CurrentStateLength(), 0.25f);
    // The test adds no CanvasGroup and runs no frame; the group is there because "Out" has an
    // opacity track.
    ASSERT_NE(card.GetComponent<CanvasGroup>(), nullptr) << "the first pose is written on waking";
    EXPECT_EQ(card.GetComponent<CanvasGroup>()->alpha, 0);
    EXPECT_TRUE(controller->Problems().empty());

    // Without a controller there is no current state, and the questions are answered with an empty
    // name and a length of 0.
    Animator& idle = ctx.Ui().Root().CreateChild("Idle").AddComponent<Animator>();
    EXPECT_EQ(idle.CurrentStateName(), "");
    EXPECT_EQ(idle.CurrentStateLength(), 0);
}

TEST_F(AnimatorTest, ABoolChangesStateAtOnceSoTheNewLengthCanBeAsked) {
    anim.SetBool("IsIn", true);
    EXPECT_TRUE(anim.GetBool("IsIn"));
    EXPECT_EQ(anim.CurrentStateName(), "In");
    EXPECT_FLOAT_EQ(anim.CurrentStateLength(), 0.5f);
    // One second is twice the length of "In", which has no transition by exit time and so stays
    // current past its end.
    Step(64);
    EXPECT_EQ(anim.CurrentStateName(), "In") << "a bool that stays true keeps the state";
    anim.SetBool("IsIn", false);
    EXPECT_EQ(anim.CurrentStateName(), "Out");
    EXPECT_FALSE(anim.GetBool("IsIn"));
}

TEST_F(AnimatorTest, TriggersAreUsedUpByTheTransitionThatTakesThem) {
    anim.SetBool("IsIn", true);
    anim.SetTrigger("Flip");
    EXPECT_EQ(anim.CurrentStateName(), "Flipping");
    EXPECT_FALSE(anim.IsTriggerSet("Flip"));
    // 23 frames are about 0.359 s, one frame short of the 24 that make up 0.375 s.
    Step(23);
    EXPECT_EQ(anim.CurrentStateName(), "Flipping");
    Step(1);
    EXPECT_EQ(anim.CurrentStateName(), "Front") << "after its 0.375 s, by exit time";
    Step(8);
    EXPECT_EQ(anim.CurrentStateName(), "In");
}

TEST_F(AnimatorTest, ATriggerWaitsForAStateThatTakesItOrForAReset) {
    anim.SetTrigger("Flip");  // "Out" has no use for it
    EXPECT_EQ(anim.CurrentStateName(), "Out");
    EXPECT_TRUE(anim.IsTriggerSet("Flip"));
    Step(4);
    // The call takes a single transition, from "Out" to "In". "Flip" is still set afterwards,
    // although "In" has a use for it.
    anim.SetBool("IsIn", true);
    EXPECT_EQ(anim.CurrentStateName(), "In");
    Step(1);
    EXPECT_EQ(anim.CurrentStateName(), "Flipping")
        << "the waiting trigger is taken in the next advance";

    // "Flipping" has no transition on "IsIn", so the card goes back to "In" first; from there
    // clearing the bool leads to "Out", where the trigger has to wait and can be reset.
    anim.Play("In");
    anim.SetBool("IsIn", false);
    anim.SetTrigger("Flip");
    anim.ResetTrigger("Flip");
    anim.SetBool("IsIn", true);
    Step(4);
    EXPECT_EQ(anim.CurrentStateName(), "In");
}

TEST_F(AnimatorTest, ExitTimeCarriesTheSpareTimeIntoTheNextState) {
    anim.SetBool("IsIn", true);
    anim.SetTrigger("Flip");
    // 0.375 s of flipping, then 0.125 s of front: one big step of 0.4375 s lands 0.0625 s
    // into "Front".
    anim.Advance(0.4375f);
    EXPECT_EQ(anim.CurrentStateName(), "Front");
    EXPECT_FLOAT_EQ(anim.CurrentStateTime(), 0.0625f);
    // Passing through a whole state in one step still ends in the right place.
    anim.Advance(0.125f);
    // 0.0625 s + 0.125 s is 0.1875 s in "Front", which lasts 0.125 s; the remaining 0.0625 s is
    // spent in "In".
    EXPECT_EQ(anim.CurrentStateName(), "In");
    EXPECT_FLOAT_EQ(anim.CurrentStateTime(), 0.0625f);
}

TEST_F(AnimatorTest, AnyStateTransitionsApplyEverywhereButTheirTarget) {
    anim.SetTrigger("Pop");
    EXPECT_EQ(anim.CurrentStateName(), "Pop");
    Step(8);
    anim.SetTrigger("Pop");
    EXPECT_EQ(anim.CurrentStateName(), "Pop");
    EXPECT_FLOAT_EQ(anim.CurrentStateTime(), 0.125f) << "a pop does not restart itself";
    // No transition took the second trigger, so it stays set and the time runs on from the first
    // entry.
    EXPECT_TRUE(anim.IsTriggerSet("Pop"));
}

TEST_F(AnimatorTest, TracksWriteScaleRotationOffsetAndOpacity) {
    card.Rect().anchoredPosition = {40, 300};
    anim.SetBool("IsIn", true);
    // No frame has run since the bool was set: entering a state writes its first pose at once,
    // here 300 - 100. The rest position is the one given above, after the animator was added.
    EXPECT_EQ(card.Rect().anchoredPosition, (Vec2{40, 200}))
        << "the offset applies from the rest position";
    Step(16);
    // 16 frames are half of the 0.5 s state, so half the offset is left and the opacity is 0.5.
    EXPECT_EQ(card.Rect().anchoredPosition, (Vec2{40, 250}));
    EXPECT_FLOAT_EQ(card.GetComponent<CanvasGroup>()->alpha, 0.5f);
    Step(16);
    EXPECT_EQ(card.Rect().anchoredPosition, (Vec2{40, 300}));
    Step(16);
    EXPECT_EQ(card.Rect().anchoredPosition, (Vec2{40, 300})) << "a track holds its last key";

    anim.SetTrigger("Pop");
    Step(8);
    // 8 frames are half of "Pop", halfway from 1 to 2 in scale and from 0 to 90 degrees.
    EXPECT_EQ(card.Rect().localScale, (Vec2{1.5f, 1.5f}));
    EXPECT_FLOAT_EQ(card.Rect().rotation, 45);
    EXPECT_FLOAT_EQ(card.GetComponent<CanvasGroup>()->alpha, 1)
        << "untracked properties keep their values";
}

TEST_F(AnimatorTest, FloatTracksDriveBoundSetters) {
    auto c = std::make_shared<AnimatorController>("Tint");
    c->AddState("Blend", 1).FloatTrack("alpha", Line(0, 0, 1, 1));
    Element& e = ctx.Ui().Root().CreateChild("Tinted");
    Animator& a = e.AddComponent<Animator>(c);
    std::vector<float> seen;
    a.BindFloat("alpha", [&](float v) { seen.push_back(v); });
    LogCapture log;
    Step(16);
    ASSERT_FALSE(seen.empty());
    EXPECT_FLOAT_EQ(seen.back(), 0.25f);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "binding after the component woke up is in time";

    Element& lone = ctx.Ui().Root().CreateChild("Lone");
    lone.AddComponent<Animator>(c);
    Step(2);
    // Two frames write the track twice without a setter, yet only one warning is added.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "an unbound track is reported once";
}

TEST_F(AnimatorTest, EventsFireAtTheirTimesInOrder) {
    auto c = std::make_shared<AnimatorController>("Reveal");
    // Added out of order on purpose: events are sorted by time, and "B" and "C", which share a
    // time, keep the order in which they were added.
    c->AddState("Reveal", 1).Event(0.75f, "D").Event(0.25f, "A").Event(0.5f, "B").Event(0.5f, "C");
    Element& e = ctx.Ui().Root().CreateChild("Revealer");
    Animator& a = e.AddComponent<Animator>(c);
    std::vector<std::string> fired;
    std::vector<float> at;
    for (const char* name : {"A", "B", "C", "D"}) {
        // The name is captured by value because the loop variable is gone by the time the callback
        // runs; the vectors and the animator outlive the frames and can be references.
        a.BindEvent(name, [&, name] {
            fired.emplace_back(name);
            at.push_back(a.CurrentStateTime());
        });
    }
    // 15 frames end at about 0.234 s, just before "A"; the sixteenth reaches 0.25 s exactly.
    Step(15);
    EXPECT_TRUE(fired.empty());
    Step(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"A"}));
    Step(16);
    EXPECT_EQ(fired, (std::vector<std::string>{"A", "B", "C"}));
    // Brings the total to 96 frames, or 1.5 s, well past the end of the one-second state.
    Step(64);
    EXPECT_EQ(fired, (std::vector<std::string>{"A", "B", "C", "D"}))
        << "a state that does not loop fires once";
    EXPECT_EQ(at, (std::vector<float>{0.25f, 0.5f, 0.5f, 0.75f}));

    // In one long step they still come in order.
    fired.clear();
    // Playing the state that is already current starts it again from 0, so its events can fire a
    // second time.
    a.Play("Reveal");
    a.Advance(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"A", "B", "C", "D"}));
}

TEST_F(AnimatorTest, EventsAtTheStartFireInTheNextFrameNotInsideTheCall) {
    auto c = std::make_shared<AnimatorController>("Blink");
    c->AddTrigger("Go");
    c->AddState("Idle", 0);
    c->AddState("Blink", 0.5f).Loop().Event(0, "On").Event(0.25f, "Off");
    c->AddTransition("Idle", "Blink").When("Go");
    Element& e = ctx.Ui().Root().CreateChild("Blinker");
    Animator& a = e.AddComponent<Animator>(c);
    std::string log;
    a.BindEvent("On", [&] { log += "+"; });
    a.BindEvent("Off", [&] { log += "-"; });
    a.SetTrigger("Go");
    // The trigger has already moved the animator to "Blink", but the event at time 0 is held back
    // until time advances, so callbacks do not run inside SetTrigger.
    EXPECT_EQ(log, "");
    Step(1);
    EXPECT_EQ(log, "+");
    Step(63);
    // 64 frames cover two rounds of 0.5 s. "On" fires at 0, 0.5 and 1 s, the last one opening the
    // third round, and "Off" at 0.25 and 0.75 s.
    EXPECT_EQ(log, "+-+-+") << "a loop fires its events on every round";
    EXPECT_FLOAT_EQ(a.CurrentStateTime(), 1) << "time since entry, every round counted";
}

TEST_F(AnimatorTest, AnEventThatDestroysItsElementEndsTheFrameSafely) {
    auto c = std::make_shared<AnimatorController>("Vanish");
    c->AddState("Vanish", 1).Event(0.25f, "Gone").Event(0.25f, "After").Event(0.5f, "Later");
    Element& e = ctx.Ui().Root().CreateChild("Vanisher");
    Animator& a = e.AddComponent<Animator>(c);
    int after = 0;
    a.BindEvent("Gone", [&] { e.Destroy(); });
    a.BindEvent("After", [&] { ++after; });
    a.BindEvent("Later", [&] { ++after; });
    Step(64);
    // "After" is due in the same frame as the event that destroys the element and "Later" in a
    // later one; neither may run.
    EXPECT_EQ(after, 0);
    EXPECT_EQ(ctx.Ui().FindObjectsOfType<Animator>().size(), 1u) << "only the card's is left";
}

TEST_F(AnimatorTest, AnEventThatFreesItsElementAtOnceIsSafe) {
    // Outside the live tree a destroyed element is freed inside the call: the animator must not
    // touch itself afterwards.
    auto c = std::make_shared<AnimatorController>("Vanish");
    c->AddState("Vanish", 1).Event(0.25f, "Gone").Event(0.25f, "After");
    auto root = std::make_unique<Element>("Loose");
    Element& e = root->CreateChild("Vanisher");
    Animator& a = e.AddComponent<Animator>(c);
    int after = 0;
    a.BindEvent("Gone", [&] { e.Destroy(); });
    a.BindEvent("After", [&] { ++after; });
    // This tree does not belong to the interface, so no frame would move the animator and it is
    // advanced by hand.
    a.Advance(0.5f);
    // From here on e and a refer to freed objects, so only the root and the counter may be read.
    EXPECT_EQ(root->ChildCount(), 0u);
    EXPECT_EQ(after, 0);
}

TEST_F(AnimatorTest, NoEventFiresForADestroyedElement) {
    auto c = std::make_shared<AnimatorController>("Late");
    c->AddState("Late", 1).Event(0.5f, "Call");
    Element& e = ctx.Ui().Root().CreateChild("Doomed");
    Animator& a = e.AddComponent<Animator>(c);
    int calls = 0;
    a.BindEvent("Call", [&] { ++calls; });
    Step(16);
    e.Destroy();
    // In the live tree the element is not freed inside Destroy, so the animator can still be
    // called here. The step would carry it from 0.25 s past the event at 0.5 s.
    a.Advance(1);  // even asked directly
    Step(64);
    EXPECT_EQ(calls, 0);
}

TEST_F(AnimatorTest, AnEventThatChangesStateDropsTheRestOfTheOldState) {
    auto c = std::make_shared<AnimatorController>("Chain");
    c->AddState("A", 1).Event(0.25f, "Jump").Event(0.25f, "Skipped").Event(0.5f, "Skipped");
    c->AddState("B", 1).Event(0, "Arrived");
    Element& e = ctx.Ui().Root().CreateChild("Chain");
    Animator& a = e.AddComponent<Animator>(c);
    std::string log;
    // "Jump" replaces the state while events of "A" are still due: one at the same time and one
    // later. Both are dropped with the old state.
    a.BindEvent("Jump", [&] {
        log += "jump ";
        a.Play("B");
    });
    a.BindEvent("Skipped", [&] { log += "skipped "; });
    a.BindEvent("Arrived", [&] { log += "arrived"; });
    Step(16);
    EXPECT_EQ(a.CurrentStateName(), "B");
    // The sixteenth frame ends exactly on the event, so no time is left over for "B". Its event at
    // 0 waits for the next frame.
    EXPECT_FLOAT_EQ(a.CurrentStateTime(), 0);
    Step(1);
    EXPECT_EQ(log, "jump arrived");
}

TEST_F(AnimatorTest, ElementsSharingAControllerKeepTheirOwnState) {
    Element& other = ctx.Ui().Root().CreateChild("Other");
    Animator& second = other.AddComponent<Animator>(controller);
    anim.SetBool("IsIn", true);
    Step(8);
    EXPECT_EQ(anim.CurrentStateName(), "In");
    EXPECT_EQ(second.CurrentStateName(), "Out");
    EXPECT_FALSE(second.GetBool("IsIn"));
    // Both animators saw the same 8 frames, but the bool was set on only one, so the other simply
    // went on through "Out".
    EXPECT_FLOAT_EQ(second.CurrentStateTime(), 0.125f);
}

TEST_F(AnimatorTest, SpeedScalesTimeAndAStoppedAnimatorStandsStill) {
    anim.SetBool("IsIn", true);
    anim.speed = 2;
    Step(8);
    // 8 frames at double speed count as 16, or 0.25 s.
    EXPECT_FLOAT_EQ(anim.CurrentStateTime(), 0.25f);
    anim.speed = 0;
    Step(8);
    EXPECT_FLOAT_EQ(anim.CurrentStateTime(), 0.25f);
    anim.speed = 1;
    // Disabling the component and deactivating its element both pause the state without resetting
    // it, so at the end 0.25 s + 0.125 s is reached.
    anim.SetEnabled(false);
    Step(8);
    EXPECT_FLOAT_EQ(anim.CurrentStateTime(), 0.25f);
    anim.SetEnabled(true);
    card.SetActive(false);
    Step(8);
    EXPECT_FLOAT_EQ(anim.CurrentStateTime(), 0.25f);
    card.SetActive(true);
    Step(8);
    EXPECT_FLOAT_EQ(anim.CurrentStateTime(), 0.375f);
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedOnceAndIgnored) {
    LogCapture log;
    anim.SetTrigger("Flp");
    anim.SetTrigger("Flp");
    anim.SetBool("Flip", true);  // a trigger, not a bool
    EXPECT_FALSE(anim.GetBool("Nothing"));
    anim.Play("Nowhere");
    EXPECT_EQ(anim.CurrentStateName(), "Out");
    // One each for "Flp", which is set twice, for "Flip" used as a bool, for reading "Nothing" and
    // for playing "Nowhere".
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);
    EXPECT_TRUE(log.Contains("no trigger parameter 'Flp'"));
    EXPECT_TRUE(log.Contains("no state 'Nowhere'"));
}

TEST_F(AnimatorTest, ControllerMistakesAreListedAndLoggedOncePerController) {
    auto c = std::make_shared<AnimatorController>("Broken");
    c->AddTrigger("Go").AddBool("On");
    c->AddState("A", 1);
    c->AddState("A", 2);
    c->AddTransition("A", "Missing").When("Go");
    c->AddTransition("Nowhere", "A").When("Go");
    c->AddTransition("A", "A").When("Typo");
    // Waiting for a trigger to be unset is reported as a mistake, whereas the same condition on a
    // bool is valid.
    c->AddTransition("A", "A").When("Go", false);
    c->AddTransition("A", "A");
    const std::vector<std::string> problems = c->Problems();
    // Compared index by index, so the order counts as well: the doubled state first, then the
    // transitions in the order they were added.
    const char* expected[] = {"two states named 'A'",     "unknown state 'Missing'",
                              "unknown state 'Nowhere'",  "unknown parameter 'Typo'",
                              "trigger 'Go' to be unset", "neither a condition nor an exit time"};
    ASSERT_EQ(problems.size(), std::size(expected));
    for (std::size_t i = 0; i < problems.size(); ++i)
        EXPECT_NE(problems[i].find(expected[i]), std::string::npos) << problems[i];

    LogCapture log;
    ctx.Ui().Root().CreateChild("One").AddComponent<Animator>(c);
    ctx.Ui().Root().CreateChild("Two").AddComponent<Animator>(c);
    // Two animators use the broken controller, yet its six problems are logged six times, not
    // twelve.
    EXPECT_EQ(log.Count(LogLevel::Error), static_cast<int>(problems.size()));
    // A controller without states has a problem of its own.
    EXPECT_TRUE(std::make_shared<AnimatorController>("Empty")->Problems().size() == 1);
}

}  // namespace
}  // namespace tells
