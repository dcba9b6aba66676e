// The vertical list that glides its children to their rows: placing a new child, squeezing a
// list that is too long for its height, gliding after a re-order, and the speed curve.
#include "screens/LerpList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/Element.h"
#include "engine/Interface.h"
#include "engine/Log.h"
#include "support/TestContext.h"

namespace tells {
namespace {

constexpr float kDelta = 1.0f / 60.0f;

class LerpListTest : public ::testing::Test {
protected:
    LerpListTest() {
        Element& e = ctx.Ui().Root().CreateChild("List");
        e.Rect().sizeDelta = {800, 1000};
        e.Rect().anchoredPosition = {0, 300};
        list = &e.AddComponent<LerpList>();
        list->spacing = 100;
        list->speed = 600;
        list->curve = Curve::Constant(1);
        ctx.StepFrames(1);
    }

    Element& Add(const std::string& name, float x = 0) {
        auto child = std::make_unique<Element>(name);
        child->Rect().anchoredPosition = {x, 0};
        return list->AddChild(std::move(child));
    }
    float Y(const Element& e) const { return e.Rect().anchoredPosition.y; }

    test::TestContext ctx;
    LerpList* list = nullptr;
};

TEST_F(LerpListTest, ANewChildGoesToTheEndOfTheListAtItsRow) {
    LogCapture log;
    Element& a = Add("A", 40);
    Element& b = Add("B");
    Element& c = list->GetElement().CreateChild("Elsewhere");
    Element& outside = ctx.Ui().Root().CreateChild("Outside");
    outside.Rect().anchoredPosition = {12, 345};
    list->AddChild(outside);

    EXPECT_EQ(list->Count(), 4);
    EXPECT_EQ(outside.Parent(), &list->GetElement());
    EXPECT_EQ(outside.SiblingIndex(), 3);
    EXPECT_FLOAT_EQ(Y(a), 0);
    EXPECT_FLOAT_EQ(a.Rect().anchoredPosition.x, 0) << "the list puts a new child at x 0";
    EXPECT_FLOAT_EQ(Y(b), -100);
    EXPECT_FLOAT_EQ(Y(outside), -300);
    EXPECT_FLOAT_EQ(outside.Rect().anchoredPosition.x, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "y -100"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "y -300"));

    list->AddChild(c);  // a child already in the list moves to its end
    EXPECT_EQ(c.SiblingIndex(), 3);
    EXPECT_FLOAT_EQ(Y(c), -300);
}

TEST_F(LerpListTest, GetPositionCountsFromTheListsOwnPlace) {
    EXPECT_EQ(list->Count(), 0);
    EXPECT_FLOAT_EQ(list->GetPosition(0).y, 300);
    EXPECT_FLOAT_EQ(list->GetPosition(3).y, 0);
    EXPECT_FLOAT_EQ(list->GetPosition(3).x, 0);
}

TEST_F(LerpListTest, ATooLongListIsSqueezedEvenlyIntoItsHeight) {
    struct Case {
        int children;
        float spacing;
    };
    // 1000 high: up to eleven children fit at 100 (ten gaps); more share the height.
    for (const Case c : {Case{11, 100}, Case{21, 50}, Case{5, 100}}) {
        SCOPED_TRACE(c.children);
        for (Element* child : list->GetElement().Children()) child->Destroy();
        ctx.StepFrames(1);
        for (int i = 0; i < c.children; ++i) Add("Row" + std::to_string(i));
        ctx.StepSeconds(5);
        EXPECT_FLOAT_EQ(list->currentSpacing, c.spacing);
        const auto children = list->GetElement().Children();
        for (std::size_t i = 0; i < children.size(); ++i) {
            EXPECT_FLOAT_EQ(Y(*children[i]), -c.spacing * static_cast<float>(i)) << "row " << i;
        }
    }
}

TEST_F(LerpListTest, ReorderedChildrenGlideToTheirNewRowsOnlyVertically) {
    Element& a = Add("A");
    Add("B");
    Element& c = Add("C");
    c.Rect().anchoredPosition.x = 25;
    c.SetSiblingIndex(0);  // C to the top, A and B one row down

    ctx.StepFrames(1, kDelta);
    const float step = 600 * kDelta;
    EXPECT_NEAR(Y(c), -200 + step, 1e-3) << "at most speed x delta per frame";
    EXPECT_NEAR(Y(a), -step, 1e-3);
    EXPECT_FLOAT_EQ(c.Rect().anchoredPosition.x, 25);

    ctx.StepFrames(17, kDelta);  // 200 units take 20 frames at 10 units a frame
    EXPECT_NEAR(Y(c), -20, 1e-2) << "still on its way";
    ctx.StepFrames(3, kDelta);
    EXPECT_FLOAT_EQ(Y(c), 0) << "it lands exactly on its row";
    EXPECT_FLOAT_EQ(Y(a), -100);
    EXPECT_FLOAT_EQ(c.Rect().anchoredPosition.x, 25);
}

TEST_F(LerpListTest, TheCurveSetsTheSpeedByTheShareOfTheWayLeft) {
    // Full speed far away, a tenth of it on arrival.
    list->curve = Curve::Linear(0, 1, 1, 0.1f);
    Element& a = Add("A");
    Add("B");
    Add("C");
    Add("D");
    a.SetAsLastSibling();  // 300 to go, against a length of 4 x 100

    ctx.StepFrames(1, kDelta);
    const float expected = 600 * (1 - 0.9f * (1 - 300.0f / 400.0f)) * kDelta;
    EXPECT_NEAR(Y(a), -expected, 1e-3);
}

}  // namespace
}  // namespace tells
