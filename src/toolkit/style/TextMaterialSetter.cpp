/*
 * Collects the labels in Start, then compares the wanted index with the last one at each update
 * and reassigns materials on a change.
 */
#include "toolkit/style/TextMaterialSetter.h"

#include <cmath>
#include <limits>

#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/draw/TextLabel.h"

namespace tells {

void TextMaterialSetter::Start() {
    textComponents.clear();
    for (TextLabel* label : GetElement().GetComponentsInChildren<TextLabel>(true)) {
        textComponents.push_back(label->GetHandle<TextLabel>());
    }
    // Applied without comparing, since a first index of 0 equals the initial `setMaterial` and
    // Update would pass it over.
    SetMaterial(WholeIndex());
}

void TextMaterialSetter::Update() {
    const std::int32_t index = WholeIndex();
    if (index != setMaterial) SetMaterial(index);
}

std::int32_t TextMaterialSetter::WholeIndex() const {
    const float whole = std::trunc(materialIndex);
    // 2.9 gives 2 and -0.5 gives 0, while NaN, infinity and -2 give -1. The upper bound keeps the
    // cast within the int32 range.
    if (!std::isfinite(whole) || whole < 0 ||
        whole > static_cast<float>(std::numeric_limits<std::int32_t>::max() / 2)) {
        return -1;
    }
    return static_cast<std::int32_t>(whole);
}

void TextMaterialSetter::SetMaterial(std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(materials.size())) {
        Log::Warning("TextMaterialSetter on {}: no material {}", GetElement().Path(), index);
        // Recorded although no label changed, so Update warns once per bad index, not every frame.
        setMaterial = index;
        return;
    }
    for (const Handle<TextLabel>& entry : textComponents) {
        if (TextLabel* label = entry.Get())
            label->material = materials[static_cast<std::size_t>(index)];
    }
    setMaterial = index;
}

}  // namespace tells
