#pragma once
// Shows the current category's big icon: the icon's background picture in the shadow and the
// white image, its foreground in the outline image, updated on every category change.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace tells {

class Image;

class MainImageController : public Component {
public:
    Handle<Image> shadowImage;
    Handle<Image> whiteImage;
    Handle<Image> outlineImage;

    /// Shows the current style's icon.
    void UpdateImages();

protected:
    void Start() override;
};

}  // namespace tells
