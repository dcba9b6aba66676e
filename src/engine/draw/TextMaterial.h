#pragma once
// A shared text material: the face colour, outline colour and outline width of every label
// drawn with it. Labels hold a TextMaterialRef and can swap it at any time; changing a
// material's colours recolours its labels without rendering their text again.

#include <memory>
#include <string>

#include "engine/Vec2.h"

namespace tells {

struct TextMaterial {
    std::string name;
    Color faceColor{1, 1, 1, 1};
    Color outlineColor{0, 0, 0, 1};
    /// In canvas units; 0 draws no outline.
    float outlineWidth = 0;

    static std::shared_ptr<TextMaterial> Make(std::string name, Color face,
                                              Color outline = {0, 0, 0, 1},
                                              float outlineWidth = 0) {
        return std::make_shared<TextMaterial>(
            TextMaterial{std::move(name), face, outline, outlineWidth});
    }
};

using TextMaterialRef = std::shared_ptr<TextMaterial>;

}  // namespace tells
