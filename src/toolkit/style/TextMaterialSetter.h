#pragma once
// Switches the material of a group of text labels by an index that an animation may drive:
// whenever `materialIndex`, truncated toward zero, differs from the index last applied, every
// label on the element and below it gets `materials` at that index.
//
// The game does not place it: the colours change through StyleManager's shared materials. Kept with
// its tests; mend it only once a template uses it.

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/draw/TextMaterial.h"

namespace tells {

class TextLabel;

class TextMaterialSetter : public Component {
public:
    std::vector<TextMaterialRef> materials;
    /// Driven by an animation; only its whole part counts.
    float materialIndex = 0;
    /// The index last applied.
    std::int32_t setMaterial = 0;
    /// Every label on the element and below it, found when it first becomes active.
    std::vector<Handle<TextLabel>> textComponents;

    /// Gives every label `materials[index]`; an index outside the list is ignored with a warning.
    void SetMaterial(std::int32_t index);

protected:
    void Start() override;
    void Update() override;

private:
    /// `materialIndex` truncated toward zero; -1 when it is not a number a list can hold.
    std::int32_t WholeIndex() const;
};

}  // namespace tells
