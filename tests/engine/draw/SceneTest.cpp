// The fixture scene: a card of the game drawn off-screen with every kind of graphic (text in the
// five languages, an emoji, rounded shapes, gradients, a mask, a label that shrinks to fit, a
// faded turned card), saved as PNGs under the build's test output for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "DrawHarness.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/draw/ColorMath.h"
#include "engine/draw/Image.h"
#include "engine/draw/Mask.h"
#include "engine/draw/Material.h"
#include "engine/draw/TextLabel.h"
#include "engine/draw/TextMaterial.h"

namespace tells {
namespace {

using test::DrawHarness;

// The pointers lead into elements placed under the harness's canvas, so a Scene is of use only
// while its DrawHarness lives. The materials are shared references: changing one here changes the
// graphics that use it.
struct Scene {
    MaterialRef accent = Material::Make("accent", Hex(0xff7a59));
    MaterialRef card = Material::Make("card", Hex(0xffffff));
    TextMaterialRef cardText = TextMaterial::Make("card text", Hex(0x2e2275));
    TextLabel* shrinking = nullptr;
    Image* emoji = nullptr;
    Element* strip = nullptr;
    Element* mask = nullptr;
    Image* cardImage = nullptr;
};

// A rect is relative to its parent's lower-left corner, with y pointing up: the emoji at {30, 30}
// in a disc at {680, 420} sits at {710, 450} in the card.
Image& AddImage(Element& parent, const std::string& name, const Rect& rect, Color color,
                float radius = 0) {
    Image& image = DrawHarness::Place(parent, name, rect).AddComponent<Image>();
    image.color = color;
    image.cornerRadius = radius;
    return image;
}

TextLabel& AddText(Element& parent, const std::string& name, const Rect& rect,
                   const std::string& text, float size, const TextMaterialRef& material = nullptr) {
    TextLabel& label = DrawHarness::Place(parent, name, rect).AddComponent<TextLabel>();
    label.text = text;
    label.fontSize = size;
    label.material = material;
    return label;
}

// Siblings go in from back to front, so a shadow must be added before the thing that casts it.
Scene BuildScene(DrawHarness& h) {
    Scene s;
    Element& canvas = *h.canvas;
    Image& background = AddImage(canvas, "Background", {0, 0, 1080, 1920}, Hex(0x5b4bd1));
    background.gradient = Image::Gradient::Vertical;
    background.gradientColor = Hex(0x8f6ff0);

    AddText(canvas, "TitleShadow", {68, 1642, 952, 200}, "Tells", 160).color = Hex(0x2e2275);
    AddText(canvas, "Title", {64, 1650, 952, 200}, "Tells", 160);

    // A second card peeks out behind the first, turned and faded.
    Element& back = DrawHarness::Place(canvas, "CardBehind", {64, 700, 952, 900});
    // The centre of {64, 700, 952, 900} is 64 + 952 / 2 = 540 and 700 + 900 / 2 = 1150. Moving
    // pivot and position together keeps the card where it was placed and turns it about its
    // middle.
    back.Rect().pivot = {0.5f, 0.5f};
    back.Rect().anchoredPosition = {540, 1150};
    back.Rect().rotation = -5;
    back.AddComponent<CanvasGroup>().alpha = 0.45f;
    back.AddComponent<Image>().cornerRadius = 48;

    s.cardImage = &AddImage(canvas, "Card", {64, 700, 952, 900}, {1, 1, 1, 1}, 48);
    s.cardImage->material = s.card;
    Element& card = s.cardImage->GetElement();
    AddText(card, "Heading", {48, 740, 856, 110}, "Who is out?", 80, s.cardText);
    const char* const languages[] = {"Who is out tonight?", "Ça alors ! Où est l'intrus ?",
                                     "Straße, Grüße und Spaß", "¿Quién está fuera? ¡Mañana!",
                                     "Não sei, ação e coração"};
    // Five boxes 80 high step down by 90, from 640 to 280, and so end above the hint, whose top is
    // at 48 + 150 = 198.
    float y = 640;
    for (const char* line : languages) {
        TextLabel& label =
            AddText(card, std::string("Language") + std::to_string(static_cast<int>(y)),
                    {48, y, 640, 80}, line, 54, s.cardText);
        label.horizontalAlignment = HorizontalAlignment::Left;
        label.autoSize = true;
        label.maxFontSize = 54;
        label.minFontSize = 38;
        y -= 90;
    }
    // A radius of half the side, 110 of 220, makes the square a circle.
    Image& disc = AddImage(card, "EmojiDisc", {680, 420, 220, 220}, {1, 1, 1, 1}, 110);
    disc.material = s.accent;
    s.emoji = &AddImage(disc.GetElement(), "Emoji", {30, 30, 160, 160}, {1, 1, 1, 1});
    s.emoji->sprite = Sprite::Emoji("🕵️");
    s.emoji->preserveAspect = true;

    Image& hint = AddImage(card, "Hint", {48, 48, 856, 150}, Hex(0xefeaff), 32);
    // The box is the hint less 24 at each side and 12 above and below: 808 by 126. The tests
    // repeat these two numbers as limits, so change them together.
    s.shrinking = &AddText(hint.GetElement(), "ShrinkingLabel", {24, 12, 808, 126},
                           "Donaudampfschifffahrt: even the longest words shrink to fit their box",
                           96, s.cardText);
    s.shrinking->autoSize = true;
    s.shrinking->minFontSize = 24;
    s.shrinking->maxFontSize = 96;

    // A strip of icons wider than its window: the mask shows only its middle.
    Image& window = AddImage(canvas, "IconWindow", {64, 400, 952, 220}, {1, 1, 1, 0.18f}, 0);
    window.GetElement().AddComponent<Mask>();
    s.mask = &window.GetElement();
    // The strip runs from -150 to 1150 in a window 952 wide, so it sticks out by 150 on the left
    // and 198 on the right. The mask check below relies on that overhang.
    s.strip = &DrawHarness::Place(window.GetElement(), "IconStrip", {-150, 10, 1300, 200});
    const char* const icons[] = {"🍕", "🐶", "🎸", "🚀", "🌵", "🎲", "🦄"};
    float x = 0;
    for (const char* icon : icons) {
        Image& i = AddImage(*s.strip, std::string("Icon") + icon, {x, 0, 186, 200}, {1, 1, 1, 1});
        i.sprite = Sprite::Emoji(icon);
        i.preserveAspect = true;
        x += 186;
    }

    AddImage(canvas, "ContinueShadow", {64, 88, 952, 150}, Hex(0xc4492e), 40);
    Image& button = AddImage(canvas, "Continue", {64, 96, 952, 150}, {1, 1, 1, 1}, 40);
    button.material = s.accent;
    AddText(button.GetElement(), "ContinueLabel", {0, 0, 952, 150}, "Continue", 72);
    return s;
}

TEST(SceneTest, TheFixtureSceneDrawsEveryKindOfGraphic) {
    DrawHarness h;
    Scene s = BuildScene(h);
    h.Frame();
    h.Save("scene.png");

    // The shrinking label found its size inside the box.
    EXPECT_TRUE(s.shrinking->Fits());
    // Staying below the maximum of 96 shows that the label really shrank; fitting alone would not.
    EXPECT_LT(s.shrinking->RenderedFontSize(), 96);
    EXPECT_LE(s.shrinking->RenderedTextSize().x, 808.01f);
    EXPECT_LE(s.shrinking->RenderedTextSize().y, 126.01f);

    // The emoji is drawn in colour.
    int colourful = 0;
    // These points lie on the icon strip, not on the disc: its icons start at 64 - 150 = -86, so
    // the fifth spans 658 to 844 and the sixth follows. More than 100 of the 35 x 35 samples must
    // be strongly coloured.
    for (float y = 460; y < 600; y += 4) {
        for (float x = 720; x < 860; x += 4)
            colourful += test::Chroma(h.PixelAt({x, y})) > 0.3f ? 1 : 0;
    }
    EXPECT_GT(colourful, 100);

    // An unchanged frame renders no text again.
    const auto renders = h.renderer->Stats().textRenders;
    h.Frame();
    EXPECT_EQ(h.renderer->Stats().textRenders, renders);

    // The mask leaves every pixel outside it as it would be without the strip.
    const Vec2 outside[] = {{30, 500}, {1050, 500}, {20, 420}, {1060, 600}};
    // All four points fall within the strip's own rect (x from -86 to 1214, y from 410 to 610) but
    // beside the window, which spans 64 to 1016, so an unmasked strip could reach them.
    Color withStrip[4];
    for (int i = 0; i < 4; ++i) withStrip[i] = h.PixelAt(outside[i]);
    s.strip->SetActive(false);
    h.Frame();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(h.PixelAt(outside[i]), withStrip[i]) << "point " << i;
    s.strip->SetActive(true);

    // A style change recolours through the shared materials.
    const Color before = h.PixelAt({100, 170});
    s.accent->color = Hex(0x2ec4b6);
    h.Frame();
    EXPECT_GT(test::ColorDistance(h.PixelAt({100, 170}), before), 0.3f);
    EXPECT_LE(test::ColorDistance(h.PixelAt({100, 170}), Hex(0x2ec4b6)), 0.02f);
    // Neither hiding the strip nor the new colour costs a text rendering: the count is still that
    // of the first frame.
    EXPECT_EQ(h.renderer->Stats().textRenders, renders);
    h.Save("scene-restyled.png");
}

TEST(SceneTest, TheSceneOnAHiDpiScreenKeepsItsLayout) {
    // One pixel to a canvas unit, twice the default picture. Label sizes are reported in canvas
    // units, so the limit of 808.01 holds here unchanged.
    DrawHarness h(1080, 1920);
    Scene s = BuildScene(h);
    h.Frame();
    h.Save("scene@2x.png");
    EXPECT_TRUE(s.shrinking->Fits());
    EXPECT_LE(s.shrinking->RenderedTextSize().x, 808.01f);
}

}  // namespace
}  // namespace tells
