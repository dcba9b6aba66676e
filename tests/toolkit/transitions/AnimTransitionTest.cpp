/*
 * Checks that AnimTransition drives an Animator through its IsIn bool and answers how long the
 * state it enters will play. The fixture puts both components on one panel, with a controller
 * whose state lengths of 0, 0.5 and 0.25 s differ, so the returned number shows which state was
 * entered. The last test leaves the Animator out and looks only at the isIn flag and the zero
 * answers.
 */
#include "toolkit/transitions/AnimTransition.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Element.h"
#include "engine/motion/Animator.h"
#include "support/TestContext.h"

namespace tells {
namespace {

std::shared_ptr<const AnimatorController> PanelController() {
    auto c = std::make_shared<AnimatorController>("Panel");
    c->AddBool("IsIn");
    c->AddState("Hidden", 0);
    c->AddState("Showing", 0.5f);
    c->AddState("Leaving", 0.25f);
    c->AddTransition("Hidden", "Showing").When("IsIn");
    c->AddTransition("Showing", "Leaving").When("IsIn", false);
    c->AddTransition("Leaving", "Showing").When("IsIn");
    return c;
}

class AnimTransitionTest : public ::testing::Test {
protected:
    test::TestContext ctx;
    Element& panel = ctx.Ui().Root().CreateChild("Panel");
    // Declared before transition because members are initialised in order, so the Animator is
    // already on the panel when AnimTransition is added.
    Animator& anim = panel.AddComponent<Animator>(PanelController());
    AnimTransition& transition = panel.AddComponent<AnimTransition>();
};

TEST_F(AnimTransitionTest, InAndOutAnswerTheLengthOfTheStateTheMachineThenPlays) {
    EXPECT_FLOAT_EQ(transition.In(), 0.5f);
    EXPECT_TRUE(transition.isIn);
    EXPECT_TRUE(anim.GetBool("IsIn"));
    EXPECT_EQ(anim.CurrentStateName(), "Showing");

    EXPECT_FLOAT_EQ(transition.Out(), 0.25f);
    EXPECT_FALSE(transition.isIn);
    EXPECT_FALSE(anim.GetBool("IsIn"));
}

TEST_F(AnimTransitionTest, ASecondInInARowAnswersZeroAndLeavesTheMachineAlone) {
    transition.In();
    ctx.StepFrames(3);
    anim.SetBool("IsIn", false);  // made to differ, so that a second SetBool would show
    // With IsIn false the controller has a way from Showing to Leaving, so the state is put back
    // by hand before the check.
    anim.Play("Showing", 0);
    EXPECT_EQ(transition.In(), 0);
    EXPECT_FALSE(anim.GetBool("IsIn"));
    EXPECT_EQ(anim.CurrentStateName(), "Showing");
}

TEST_F(AnimTransitionTest, WithoutAnAnimatorTheTransitionStillKeepsItsState) {
    Element& bare = ctx.Ui().Root().CreateChild("Bare");
    AnimTransition& t = bare.AddComponent<AnimTransition>();
    EXPECT_EQ(t.In(), 0);
    EXPECT_TRUE(t.isIn);
    EXPECT_EQ(t.Out(), 0);
    EXPECT_FALSE(t.isIn);
}

}  // namespace
}  // namespace tells
