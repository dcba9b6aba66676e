/*
 * Checks that a group component copies its text and size values onto the labels of its own element
 * and of the active children below it. The fixture builds a small element tree and makes it live
 * as its last step, so each test starts with the values already applied. The tests then change the
 * group's fields and step a frame before looking at the labels, because the copying waits for the
 * frame update.
 */
#include "text/TextGroup.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/draw/TextLabel.h"
#include "support/TestContext.h"

namespace tells {
namespace {

// A title with its shadow copy below it, and a label under an inactive child that is not part
// of the group.
class TextGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto element = std::make_unique<Element>("Title");
        title = &element->AddComponent<TextLabel>();
        shadow = &element->CreateChild("Shadow").AddComponent<TextLabel>();
        Element& hidden = element->CreateChild("Hidden");
        // Switched off before the tree goes live, so the group's search passes this label over;
        // its own text then proves that nothing wrote to it.
        hidden.SetActive(false);
        hiddenLabel = &hidden.AddComponent<TextLabel>();
        hiddenLabel->text = "hidden";
        group = &element->AddComponent<TextGroup>();
        group->text = "First";
        group->fontSize = 72;
        // Going live makes the group apply its values, so they must be set before this. The raw
        // pointers stay valid because only the ownership of the tree moves.
        ctx.Ui().Root().AddChild(std::move(element));
    }

    test::TestContext ctx;
    TextLabel* title = nullptr;
    TextLabel* shadow = nullptr;
    TextLabel* hiddenLabel = nullptr;
    TextGroup* group = nullptr;
};

TEST_F(TextGroupTest, AppliesItsValuesWhenItFirstBecomesActive) {
    ASSERT_EQ(group->textComponents.size(), 2u) << "the active labels of the element and below it";
    for (TextLabel* label : {title, shadow}) {
        EXPECT_EQ(label->text, "First");
        EXPECT_FALSE(label->autoSize);
        EXPECT_EQ(label->fontSize, 72);
    }
    EXPECT_EQ(hiddenLabel->text, "hidden");
    EXPECT_EQ(group->_text, "First");
    EXPECT_EQ(group->_fontSize, 72);
}

TEST_F(TextGroupTest, AChangedTextReachesEveryLabelOnTheNextFrame) {
    group->text = "Second";
    EXPECT_EQ(title->text, "First");
    ctx.StepFrames(1);
    EXPECT_EQ(title->text, "Second");
    EXPECT_EQ(shadow->text, "Second");
    EXPECT_EQ(hiddenLabel->text, "hidden");
}

TEST_F(TextGroupTest, AFrameWithoutChangesAppliesNothing) {
    ctx.StepFrames(1);
    title->text = "set elsewhere";  // would be overwritten by any update of the group
    shadow->fontSize = 10;
    ctx.StepFrames(3);
    EXPECT_EQ(title->text, "set elsewhere");
    EXPECT_EQ(shadow->fontSize, 10);

    group->minFontSize = 20;  // any one value changed applies all of them
    ctx.StepFrames(1);
    EXPECT_EQ(title->text, "First");
    EXPECT_EQ(shadow->fontSize, 72);
}

TEST_F(TextGroupTest, AutoSizeSetsTheRangeAndPlainSizeSetsTheSize) {
    // In this mode 96 lands in each label's maximum and 60 in its minimum, while the 72 applied at
    // the start stays in the plain size.
    group->autoSize = true;
    group->fontSize = 96;
    group->minFontSize = 60;
    ctx.StepFrames(1);
    for (TextLabel* label : {title, shadow}) {
        EXPECT_TRUE(label->autoSize);
        EXPECT_EQ(label->maxFontSize, 96);
        EXPECT_EQ(label->minFontSize, 60);
        EXPECT_EQ(label->fontSize, 72) << "the plain size is left alone with auto-size";
    }

    // Back in plain mode 40 goes to the size alone; the 96 from the step before stays in the
    // maximum, because this mode does not write the range.
    group->autoSize = false;
    group->fontSize = 40;
    ctx.StepFrames(1);
    for (TextLabel* label : {title, shadow}) {
        EXPECT_FALSE(label->autoSize);
        EXPECT_EQ(label->fontSize, 40);
        EXPECT_EQ(label->maxFontSize, 96);
    }
}

TEST_F(TextGroupTest, ALabelDestroyedMeanwhileIsSkipped) {
    shadow->GetElement().Destroy();
    // This frame completes the destruction, so the text change below meets a label that is really
    // gone.
    ctx.StepFrames(1);
    group->text = "After";
    ctx.StepFrames(1);
    EXPECT_EQ(title->text, "After");
    group->UpdateTextComponents();
}

}  // namespace
}  // namespace tells
