#pragma once
// Blends the colour of its own image's material towards `targetMaterial`'s colour by an
// `alpha` that an animation may drive. Each change of `alpha` moves from the colour reached so
// far (not from a stored start), so an alpha of 1 lands exactly on the target and lowering it
// afterwards does not bring the old colour back.
//
// The game does not place it: the colours change through StyleManager's shared materials. Kept with
// its tests; mend it only once a template uses it.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/draw/Material.h"

namespace tells {

class Image;

class MaterialColorLerper : public Component {
public:
    MaterialRef targetMaterial;
    /// Driven by an animation.
    float alpha = 0;
    /// The `alpha` last applied.
    float currentAlpha = 0;

    /// The own image's material instance (found when created), or null without an image.
    Material* MyMaterial() const;

protected:
    void Awake() override;
    void Update() override;

private:
    Handle<Image> renderer;
};

}  // namespace tells
