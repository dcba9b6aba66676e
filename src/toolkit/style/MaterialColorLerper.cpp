/*
 * Blends the image's own material colour in place at each change of `alpha`, so successive steps
 * compound. Awake finds the image and Update does the blending.
 */
#include "toolkit/style/MaterialColorLerper.h"

#include <algorithm>
#include <cmath>

#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/draw/Image.h"

namespace tells {

void MaterialColorLerper::Awake() {
    Image* image = GetElement().GetComponent<Image>();
    if (!image) {
        Log::Warning("MaterialColorLerper on {} has no image", GetElement().Path());
        return;
    }
    renderer = image->GetHandle<Image>();
    image->MaterialInstance();  // its own copy: the blend must not recolour the shared material
}

Material* MaterialColorLerper::MyMaterial() const {
    Image* image = renderer.Get();
    return image ? &image->MaterialInstance() : nullptr;
}

void MaterialColorLerper::Update() {
    if (alpha == currentAlpha) return;
    Material* mine = MyMaterial();
    // Returning before `currentAlpha` is set keeps the change pending until a target is given.
    if (!mine || !targetMaterial) return;
    // For a channel going from 0 to 1, an alpha of 0.5 gives 0.5 and a following 0.75 gives 0.875.
    const float t = std::clamp(alpha, 0.0f, 1.0f);
    const Color& to = targetMaterial->color;
    Color& c = mine->color;
    // std::lerp lands exactly on the target at 1.
    c = {std::lerp(c.r, to.r, t), std::lerp(c.g, to.g, t), std::lerp(c.b, to.b, t),
         std::lerp(c.a, to.a, t)};
    // The unclamped value is stored; a clamped one would differ from an alpha of 1.2 and blend
    // again every frame.
    currentAlpha = alpha;
}

}  // namespace tells
