/*
 * Finds labels that are hard to read by comparing colours at a single point, the middle of each
 * label's visible ink. Audit relies on the order of the collected items: the fills before a label
 * build up its background, starting from the camera's colour. Labels that are faint, clipped or
 * covered drop out before any contrast is computed.
 */
#include "app/TextContrast.h"

#include "app/DrawnScene.h"
#include "engine/Element.h"
#include "engine/Interface.h"
#include "engine/draw/Camera.h"
#include "engine/draw/ColorMath.h"
#include "engine/draw/Image.h"
#include "engine/draw/TextLabel.h"

namespace tells::TextContrast {
namespace {

/// Below this opacity a label is fading in or out, not being read.
constexpr float kReadableAlpha = 0.2f;
/// A fill at least this opaque drawn over a label's middle hides it (a panel, a dimmer).
constexpr float kCoveringAlpha = 0.3f;

// Without a camera the base is black. Alpha is forced to 1 so that the blending starts from an
// opaque colour.
Color ClearColour(Interface& ui) {
    const Camera* camera = ui.FindObjectOfType<Camera>();
    Color c = camera ? camera->backgroundColor : Color{0, 0, 0, 1};
    c.a = 1;
    return c;
}

}  // namespace

// The limit itself counts as large: 64 needs 3:1, 63.9 needs 4.5:1.
double Needed(float fontSize) {
    return fontSize >= kLargeTextSize ? kLargeRatio : kNormalRatio;
}

std::vector<Finding> Audit(Interface& ui) {
    using namespace DrawnScene;
    const std::vector<Item> items = Collect(ui);
    const Color clear = ClearColour(ui);
    std::vector<Finding> findings;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Item& text = items[i];
        const TextLabel* label = ReadableLabelOf(text);
        if (!label) continue;
        const Color face = label->FaceColor();
        if (face.a * text.alpha < kReadableAlpha) continue;
        const Rect ink = Intersect(InkRect(*label), text.rect);
        if (ink.width <= 1 || ink.height <= 1) continue;
        const Vec2 middle = ink.Center();
        if (Covered(items, i, middle, kCoveringAlpha)) continue;
        Color under = clear;
        // The order matters, as each fill is blended over the result of the earlier ones.
        for (std::size_t j = 0; j < i; ++j) {
            const Image* fill = FillOf(items[j]);
            if (fill && items[j].rect.Contains(middle))
                under = Over(FillAt(*fill, items[j], middle), under);
        }
        // Translucent text is blended with its background first, since that mix is what the eye
        // compares.
        const Color seen = Over(WithAlpha(face, text.alpha), under);
        const double ratio = ContrastRatio(seen, under);
        const float fontSize =
            label->RenderedFontSize() > 0 ? label->RenderedFontSize() : label->fontSize;
        const double needed = Needed(fontSize);
        // The small tolerance keeps rounding from reporting a label that just meets its ratio:
        // 4.4999995 passes for 4.5.
        if (ratio + 1e-6 < needed)
            findings.push_back({text.element->Path(), label->text, ratio, needed});
    }
    return findings;
}

}  // namespace tells::TextContrast
