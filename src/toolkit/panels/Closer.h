#pragma once
// The dimmed backdrop behind the slide-out menu: it fades in as the menu opens, catches touches
// once the menu is far enough open (a tap on it closes the menu) and vanishes when the menu is
// closed. It sits on an element with an image (the backdrop) and a button.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace tells {

class Button;
class Image;
class SlidePanel;

class Closer : public Component {
public:
    Handle<SlidePanel> menuPanel;
    /// Open share above which the backdrop catches touches.
    float raycastThreshold = 0.1f;
    /// Opacity of the backdrop when the menu is fully open.
    float maxAlpha = 0.5f;
    /// The image and the button on its own element, looked up when created.
    Handle<Image> image;
    Handle<Button> button;

    /// Follows the menu's open share `alpha` (0 closed, 1 open).
    void UpdateAlpha(float alpha);

protected:
    void Awake() override;
};

}  // namespace tells
