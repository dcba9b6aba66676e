/*
 * Feeds the screen's aspect ratio into the canvas scaler's matchWidthOrHeight. Awake and Update
 * both go through Apply, which remembers the last ratio and goes on only when it differs.
 */
#include "toolkit/layout/AspectFixer.h"

#include <algorithm>

#include "engine/Element.h"
#include "engine/Interface.h"
#include "engine/Log.h"
#include "engine/layout/CanvasScaler.h"
#include "engine/layout/Display.h"

namespace tells {

float AspectFixer::BlendFor(float aspect) {
    // An aspect of 0.5625 gives 0.25; 0.46 gives -0.16, clamped to 0.
    return std::clamp((aspect - 0.5f) * 4.0f, 0.0f, 1.0f);
}

void AspectFixer::Awake() {
    Apply();
}

void AspectFixer::Update() {
    Apply();
}

void AspectFixer::Apply() {
    const Display& screen = Display::Of(*GetInterface());
    const float aspect = screen.Height() > 0 ? static_cast<float>(screen.Width()) /
                                                   static_cast<float>(screen.Height())
                                             : 1.0f;
    // The initial -1 equals no real ratio, so the first call goes through. The new ratio is stored
    // before the scaler is looked up, so a missing scaler is warned about once per shape, not
    // every frame.
    if (aspect == aspect_) return;
    aspect_ = aspect;
    Log::Info("Aspect is {}", aspect);
    CanvasScaler* scaler = GetElement().GetComponent<CanvasScaler>();
    if (!scaler) {
        Log::Warning("AspectFixer on {} has no canvas scaler beside it", GetElement().Path());
        return;
    }
    scaler->matchWidthOrHeight = BlendFor(aspect);
}

}  // namespace tells
