/*
 * Ties the backdrop to the panel by events: every open share the panel raises goes through
 * UpdateAlpha, and a click on the backdrop calls the panel's Close. The panel's own movement then
 * fades the backdrop out.
 */
#include "toolkit/panels/Closer.h"

#include <algorithm>

#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/draw/Image.h"
#include "engine/input/Button.h"
#include "toolkit/panels/SlidePanel.h"

namespace tells {

void Closer::Awake() {
    if (Image* found = GetElement().GetComponent<Image>()) image = found->GetHandle<Image>();
    if (Button* found = GetElement().GetComponent<Button>()) button = found->GetHandle<Button>();
    SlidePanel* panel = menuPanel.Get();
    if (!panel) {
        Log::Warning("Closer {} has no menu panel", GetElement().Path());
        return;
    }
    Listen(panel->OnPositionChanged, [this](float share) { UpdateAlpha(share); });
    if (Button* own = button.Get()) {
        // Captures the handle, not the panel pointer, so the panel is looked up again at each
        // click.
        own->onClick.AddListener(*this, [target = menuPanel] {
            if (SlidePanel* p = target.Get()) p->Close();
        });
    }
}

void Closer::UpdateAlpha(float alpha) {
    Image* backdrop = image.Get();
    if (!backdrop) return;
    backdrop->color.a = std::clamp(alpha, 0.0f, 1.0f) * maxAlpha;
    // Compares the share, not the opacity: with the defaults a share of 0.1 gives opacity 0.05 and
    // still lets touches through.
    backdrop->raycastTarget = alpha > raycastThreshold;
    backdrop->SetEnabled(alpha > 0);
}

}  // namespace tells
