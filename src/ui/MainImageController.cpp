/*
 * Copies two sprites of the current style into three images, once at start and again on each
 * category change. The style comes from StyleManager, or straight from the registry's category
 * while that service has none, and an image that isn't set is passed over.
 */
#include "ui/MainImageController.h"

#include "content/QuestionMaster.h"
#include "engine/draw/Image.h"
#include "ui/StyleManager.h"

namespace tells {

void MainImageController::Start() {
    if (QuestionMaster* registry = QuestionMaster::Instance()) {
        Listen(registry->OnCategoryChanged, [this] { UpdateImages(); });
    }
    // Listening covers only later changes, so the category that is already current is shown here.
    UpdateImages();
}

void MainImageController::UpdateImages() {
    // The style service follows the same event and subscribed first, so it is up to date here.
    std::shared_ptr<const ProductConfigSO> style;
    if (StyleManager* styles = StyleManager::Instance()) style = styles->CurrentCategory();
    if (!style) {
        QuestionMaster* registry = QuestionMaster::Instance();
        if (registry && registry->currentCategory)
            style = registry->currentCategory->categoryConfig;
    }
    // With no style from either source the images keep the sprites they had.
    if (!style) return;
    if (Image* image = shadowImage.Get()) image->sprite = style->iconBackground;
    if (Image* image = whiteImage.Get()) image->sprite = style->iconBackground;
    if (Image* image = outlineImage.Get()) image->sprite = style->iconForeground;
}

}  // namespace tells
