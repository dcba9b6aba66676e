/*
 * Checks two components that drive materials from float fields, the kind of value an animation can
 * change. Each test builds its element detached, attaches it, then changes a field and steps a
 * frame for the component to apply it. One component hands out materials from a list to the labels
 * below it; the other blends an image's own material towards a target colour.
 */
#include <gtest/gtest.h>

#include "engine/draw/Image.h"
#include "engine/draw/TextLabel.h"
#include "support/TestContext.h"
#include "toolkit/style/MaterialColorLerper.h"
#include "toolkit/style/TextMaterialSetter.h"

namespace tells {
namespace {

class MaterialDriversTest : public ::testing::Test {
protected:
    test::TestContext ctx;
};

TEST_F(MaterialDriversTest, TextMaterialSetterAppliesTheWholePartOfItsIndexToEveryLabelBelow) {
    auto group = std::make_unique<Element>("Group");
    TextLabel& own = group->AddComponent<TextLabel>();
    TextLabel& child = group->CreateChild("Child").AddComponent<TextLabel>();
    Element& hidden = group->CreateChild("Hidden");
    hidden.SetActive(false);
    TextLabel& hiddenLabel = hidden.AddComponent<TextLabel>();
    auto& setter = group->AddComponent<TextMaterialSetter>();
    const std::vector<TextMaterialRef> materials = {
        TextMaterial::Make("m0", {}), TextMaterial::Make("m1", {}), TextMaterial::Make("m2", {})};
    setter.materials = materials;
    // The fraction is cut off, so 1.7 selects materials[1].
    setter.materialIndex = 1.7f;
    ctx.Ui().Root().AddChild(std::move(group));
    ctx.StepFrames(1);

    EXPECT_EQ(setter.setMaterial, 1);
    // The label under the inactive element is expected to change as well.
    for (TextLabel* label : {&own, &child, &hiddenLabel}) EXPECT_EQ(label->material, materials[1]);

    // Rounding would give 3, which is past the end of the list; truncation gives 2.
    setter.materialIndex = 2.99f;
    ctx.StepFrames(1);
    EXPECT_EQ(child.material, materials[2]);

    // An index the list does not hold changes nothing.
    setter.materialIndex = 7;
    ctx.StepFrames(2);
    EXPECT_EQ(child.material, materials[2]);
}

TEST_F(MaterialDriversTest, MaterialColorLerperEndsOnTheTargetAndNeverGoesBack) {
    auto e = std::make_unique<Element>("Lerped");
    MaterialRef shared = Material::Make("shared", {0.1f, 0.2f, 0.3f, 1});
    Image& image = e->AddComponent<Image>();
    image.material = shared;
    auto& lerper = e->AddComponent<MaterialColorLerper>();
    lerper.targetMaterial = Material::Make("target", {0.7f, 0.9f, 0.35f, 0.5f});
    ctx.Ui().Root().AddChild(std::move(e));
    ctx.StepFrames(1);
    ASSERT_NE(lerper.MyMaterial(), nullptr);
    EXPECT_NE(lerper.MyMaterial(), shared.get()) << "the blend works on the image's own copy";

    lerper.alpha = 0.5f;
    ctx.StepFrames(1);
    const Color half = lerper.MyMaterial()->color;
    // Halfway from 0.1 to 0.7 is 0.4, and alpha goes halfway from 1 to 0.5, which is 0.75.
    EXPECT_NEAR(half.r, 0.4f, 1e-6f);
    EXPECT_NEAR(half.a, 0.75f, 1e-6f);

    // Moving on from where the colour is: half of the remaining way again.
    lerper.alpha = 0.75f;
    ctx.StepFrames(1);
    // Alpha applies to the distance left from the current colour: 0.4 + 0.3 * 0.75 = 0.625.
    // Measured from the starting colour it would be 0.55.
    EXPECT_NEAR(lerper.MyMaterial()->color.r, 0.4f + 0.3f * 0.75f, 1e-6f);

    lerper.alpha = 1;
    ctx.StepFrames(1);
    EXPECT_EQ(lerper.MyMaterial()->color, lerper.targetMaterial->color);

    // The colour already equals the target, so no distance is left and a smaller alpha cannot
    // bring the old colour back.
    lerper.alpha = 0.2f;
    ctx.StepFrames(1);
    EXPECT_EQ(lerper.MyMaterial()->color, lerper.targetMaterial->color);
    EXPECT_EQ(shared->color, (Color{0.1f, 0.2f, 0.3f, 1})) << "the shared material is untouched";
}

}  // namespace
}  // namespace tells
