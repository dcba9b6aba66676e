/*
 * Builds small scenes and checks which texts TextContrast::Audit finds too faint against the
 * colours drawn beneath them. The fixture lays a white card and a yellow pill over a red camera
 * background, and the tests add labels and further panels to it. Faint() then steps one frame,
 * runs the audit and returns the texts it reported. The expected lists hold only the failing
 * texts; labels missing from a list are there to show what must pass.
 */
#include "app/TextContrast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/draw/Camera.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/draw/ColorMath.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/InputScene.h"

namespace tells {
namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kDeepRed = Hex(0x8a1c1c);
constexpr Color kYellow = Hex(0xffd65c);
constexpr Color kDark = Hex(0x470a0f);

// A deep red screen with a white card and a yellow pill on it.
class TextContrastTest : public ::testing::Test {
protected:
    TextContrastTest() {
        // The camera's background is the lowest layer, the one a text is read against where no box
        // lies under it.
        scene.ctx.Ui().Root().CreateChild("Camera").AddComponent<Camera>().backgroundColor =
            kDeepRed;
        // The card is made before the pill and so is drawn first. The expected lists depend on
        // this order.
        card = &scene.Box("Card", 100, 1200, 800, 300);
        card->GetComponent<Image>()->color = kWhite;
        pill = &scene.Box("Pill", 100, 600, 800, 300);
        pill->GetComponent<Image>()->color = kYellow;
    }

    // The name is also the text, so a finding in a failed comparison tells which label it came
    // from. The default size of 54 falls under the normal ratio, not the large one.
    TextLabel& Label(Element& parent, const char* name, Color color, float size = 54) {
        Element& e = scene.Box(parent, name, 0, 0, 800, 300, false);
        TextLabel& label = e.AddComponent<TextLabel>();
        label.text = name;
        label.color = color;
        label.fontSize = size;
        return label;
    }

    std::vector<std::string> Faint() {
        // Labels are added just before the audit, so a frame has to run first to bring the scene
        // up to date.
        scene.ctx.StepFrames(1);
        std::vector<std::string> texts;
        for (const TextContrast::Finding& f : TextContrast::Audit(scene.ctx.Ui()))
            texts.push_back(f.text);
        return texts;
    }

    test::InputScene scene;
    Element* card = nullptr;
    Element* pill = nullptr;
};

TEST_F(TextContrastTest, TheRatioFollowsTheGuidelines) {
    // The ratio is (lighter + 0.05) / (darker + 0.05) in relative luminance. White on black gives
    // 1.05 / 0.05 = 21, and equal colours give 1.
    EXPECT_NEAR(ContrastRatio({0, 0, 0, 1}, kWhite), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(kWhite, kWhite), 1.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(Hex(0x767676), kWhite), 4.54, 0.01);
    EXPECT_EQ(TextContrast::Needed(54), TextContrast::kNormalRatio);
    EXPECT_EQ(TextContrast::Needed(72), TextContrast::kLargeRatio);
}

TEST_F(TextContrastTest, EachTextIsJudgedOnWhatIsDrawnUnderIt) {
    Label(*card, "dark on white", kDark);
    Label(*pill, "dark on yellow", kDark);
    Label(*pill, "white on yellow", kWhite);
    Label(*scene.canvas, "white on red", kWhite);
    Label(*card, "white on white", kWhite);
    // "white on white" was added last but comes first, because its card is drawn before the pill.
    EXPECT_EQ(Faint(), (std::vector<std::string>{"white on white", "white on yellow"}))
        << "in drawing order";
}

TEST_F(TextContrastTest, LargeTextNeedsLessAndFaintTextMore) {
    const Color grey = Hex(0x949494);  // 3.0:1 on white
    // The same grey passes at 72 and fails at 54, so its ratio of 3.0 has to lie between the two
    // limits.
    Label(*card, "grey heading", grey, 72);
    Label(*card, "grey body", grey, 54);
    // Transparency counts against a text: the dark colour fades towards the white card, too far at
    // 0.4 but not at 0.7.
    Label(*card, "half-faded dark", WithAlpha(kDark, 0.4f));
    Label(*card, "two-thirds dark", WithAlpha(kDark, 0.7f));
    EXPECT_EQ(Faint(), (std::vector<std::string>{"grey body", "half-faded dark"}));
}

TEST_F(TextContrastTest, ShadowsHiddenAndVanishingTextsAreNotRead) {
    Label(*card, "shadow", kWhite).decorative = true;
    Label(*card, "gone", WithAlpha(kWhite, 0.1f));
    // The label's own colour stays opaque here; the zero alpha comes from the group on its parent.
    Element& faded = card->CreateChild("Faded");
    faded.AddComponent<CanvasGroup>().alpha = 0;
    Label(faded, "faded away", kWhite);
    Label(*card, "under the panel", kWhite);
    // Added last, so it is drawn over the card. It reaches from 1000 to 1700 and so covers the
    // card's 1200 to 1500.
    Element& panel = scene.Box("Panel", 0, 1000, 1080, 700);
    panel.GetComponent<Image>()->color = WithAlpha(kDark, 0.6f);
    EXPECT_TRUE(Faint().empty());
}

TEST_F(TextContrastTest, TranslucentFillsAndGradientsBlendIntoTheBackground) {
    // White at a tenth over red stays dark enough for white text; at nine tenths it does not.
    Element& veil = scene.Box("Veil", 0, 0, 1080, 400);
    veil.GetComponent<Image>()->color = WithAlpha(kWhite, 0.1f);
    Label(veil, "on a light veil", kWhite);
    Element& fog = scene.Box("Fog", 0, 1600, 1080, 300);
    fog.GetComponent<Image>()->color = WithAlpha(kWhite, 0.9f);
    Label(fog, "in the fog", kWhite);
    // A gradient from dark at the bottom to white at the top: the text at its middle height is
    // read against the colour there.
    Element& ramp = scene.Box("Ramp", 950, 0, 100, 1900);
    Image& ramped = *ramp.GetComponent<Image>();
    ramped.color = kDark;
    ramped.gradient = Image::Gradient::Vertical;
    ramped.gradientColor = kWhite;
    // Low spans 0 to 200, so its middle is at 100 of 1900, about 5% of the way up and almost dark.
    // High has its middle at 1800, about 95% up and almost white. Neither label sets a colour, so
    // the result rests on TextLabel's default.
    Element& low = scene.Box(ramp, "Low", 0, 0, 100, 200, false);
    TextLabel& lowLabel = low.AddComponent<TextLabel>();
    lowLabel.text = "white low on the ramp";
    Element& high = scene.Box(ramp, "High", 0, 1700, 100, 200, false);
    TextLabel& highLabel = high.AddComponent<TextLabel>();
    highLabel.text = "white high on the ramp";
    EXPECT_EQ(Faint(), (std::vector<std::string>{"in the fog", "white high on the ramp"}));
}

}  // namespace
}  // namespace tells
