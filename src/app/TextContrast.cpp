#include "app/TextContrast.h"

#include "engine/Element.h"
#include "engine/Interface.h"
#include "engine/draw/Camera.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/draw/ColorMath.h"
#include "engine/draw/Image.h"
#include "engine/draw/Mask.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/Canvas.h"
#include "engine/layout/Display.h"
#include "engine/layout/Layout.h"

#include <algorithm>

namespace tells::TextContrast {
namespace {

/// Below this opacity a label is fading in or out, not being read.
constexpr float kReadableAlpha = 0.2f;
/// A fill at least this opaque drawn over a label's middle hides it (a panel, a dimmer).
constexpr float kCoveringAlpha = 0.3f;

struct Paint {
    const Element* element = nullptr;
    Rect rect;  // window pixels, already clipped by the masks above it
    // A fill (an Image without a picture):
    const Image* image = nullptr;
    // Or a text:
    const TextLabel* label = nullptr;
    float alpha = 1;
};

Rect Intersect(const Rect& a, const Rect& b) {
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    return {x, y, std::max(0.0f, std::min(a.XMax(), b.XMax()) - x),
            std::max(0.0f, std::min(a.YMax(), b.YMax()) - y)};
}

void CollectCanvases(const Element& element, std::vector<const Canvas*>& out) {
    if (!element.ActiveSelf() || element.IsDestroying()) return;
    if (const Canvas* canvas = element.GetComponent<Canvas>(); canvas && canvas->Enabled()) {
        out.push_back(canvas);
        return;
    }
    for (const Element* child : element.Children()) CollectCanvases(*child, out);
}

void Walk(const Element& element, float alpha, const Rect& clip, std::vector<Paint>& out) {
    if (!element.ActiveSelf() || element.IsDestroying()) return;
    for (const CanvasGroup* group : element.GetComponents<CanvasGroup>()) {
        if (group->Enabled()) alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    }
    if (alpha <= 0) return;
    const Rect rect = Layout::ScreenRect(element);
    const Mask* mask = element.GetComponent<Mask>();
    if (mask && !mask->Enabled()) mask = nullptr;
    if (!mask || mask->showMaskGraphic) {
        for (const auto& component : element.Components()) {
            if (!component->Enabled()) continue;
            if (const auto* image = dynamic_cast<const Image*>(component.get())) {
                if (image->sprite.Empty())
                    out.push_back({&element, Intersect(rect, clip), image, nullptr, alpha});
            } else if (const auto* label = dynamic_cast<const TextLabel*>(component.get())) {
                if (!label->text.empty() && !label->decorative)
                    out.push_back({&element, Intersect(rect, clip), nullptr, label, alpha});
            }
        }
    }
    const Rect inner = mask ? Intersect(clip, rect) : clip;
    for (const Element* child : element.Children()) Walk(*child, alpha, inner, out);
}

/// The colour a fill draws at `point`, its opacity included.
Color FillAt(const Paint& paint, Vec2 point) {
    const Image& image = *paint.image;
    Color c = image.EffectiveColor();
    if (image.gradient != Image::Gradient::None) {
        const Rect r = paint.rect;
        // Window pixels run downwards: a vertical gradient starts at the bottom.
        const float t =
            image.gradient == Image::Gradient::Vertical
                ? (r.height > 0 ? std::clamp((r.YMax() - point.y) / r.height, 0.0f, 1.0f) : 0)
                : (r.width > 0 ? std::clamp((point.x - r.x) / r.width, 0.0f, 1.0f) : 0);
        c = Lerp(c, image.EffectiveGradientColor(), t);
    }
    return WithAlpha(c, paint.alpha);
}

Color ClearColour(Interface& ui) {
    const Camera* camera = ui.FindObjectOfType<Camera>();
    Color c = camera ? camera->backgroundColor : Color{0, 0, 0, 1};
    c.a = 1;
    return c;
}

}  // namespace

double Needed(float fontSize) {
    return fontSize >= kLargeTextSize ? kLargeRatio : kNormalRatio;
}

std::vector<Finding> Audit(Interface& ui) {
    std::vector<const Canvas*> canvases;
    CollectCanvases(ui.Root(), canvases);
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    const Vec2 size = Display::Of(ui).Size();
    const Rect window{0, 0, size.x, size.y};
    std::vector<Paint> paints;
    for (const Canvas* canvas : canvases) Walk(canvas->GetElement(), 1, window, paints);

    const Color clear = ClearColour(ui);
    std::vector<Finding> findings;
    for (std::size_t i = 0; i < paints.size(); ++i) {
        const Paint& text = paints[i];
        if (!text.label) continue;
        const Color face = text.label->FaceColor();
        const float alpha = face.a * text.alpha;
        if (alpha < kReadableAlpha || text.rect.width <= 1 || text.rect.height <= 1) continue;
        const Vec2 middle = text.rect.Center();
        bool covered = false;
        for (std::size_t j = i + 1; j < paints.size() && !covered; ++j) {
            const Paint& over = paints[j];
            covered = over.image && over.rect.Contains(middle) &&
                      FillAt(over, middle).a >= kCoveringAlpha &&
                      !over.element->IsDescendantOf(*text.element);
        }
        if (covered) continue;
        Color under = clear;
        for (std::size_t j = 0; j < i; ++j) {
            const Paint& fill = paints[j];
            if (fill.image && fill.rect.Contains(middle)) under = Over(FillAt(fill, middle), under);
        }
        const Color seen = Over(WithAlpha(face, text.alpha), under);
        const double ratio = ContrastRatio(seen, under);
        const float fontSize = text.label->RenderedFontSize() > 0 ? text.label->RenderedFontSize()
                                                                  : text.label->fontSize;
        const double needed = Needed(fontSize);
        if (ratio + 1e-6 < needed)
            findings.push_back({text.element->Path(), text.label->text, ratio, needed});
    }
    return findings;
}

}  // namespace tells::TextContrast
