#pragma once
// A shared material: one colour that every image drawn with it is multiplied by. Images hold
// a MaterialRef; changing the material's colour recolours all of them on the next frame, which
// is how a category's style repaints the whole interface at once.

#include <memory>
#include <string>

#include "engine/Vec2.h"

namespace tells {

struct Material {
    std::string name;
    Color color{1, 1, 1, 1};

    static std::shared_ptr<Material> Make(std::string name, Color color) {
        return std::make_shared<Material>(Material{std::move(name), color});
    }
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace tells
