/*
 * Turns a category name into a configuration and writes its colours into the camera and the shared
 * materials. UpdateStyle() passes the name of the registry's current category to
 * UpdateStyle(name), which looks it up, stores it, recolours and then raises the event; a failed
 * lookup stops before any of that. Start runs this once and then again on every category change.
 */
#include "ui/StyleManager.h"

#include "content/QuestionMaster.h"
#include "engine/Interface.h"
#include "engine/Log.h"
#include "engine/draw/Camera.h"

namespace tells {

void StyleManager::Start() {
    UpdateStyle();
    if (QuestionMaster* registry = QuestionMaster::Instance()) {
        Listen(registry->OnCategoryChanged, [this] { UpdateStyle(); });
    }
}

void StyleManager::UpdateStyle() {
    QuestionMaster* registry = QuestionMaster::Instance();
    if (!registry || !registry->currentCategory) {
        Log::Warning("UpdateStyle: no current category, the style stays");
        return;
    }
    UpdateStyle(registry->currentCategory->Name());
}

std::shared_ptr<const ProductConfigSO> StyleManager::GetCategoryStyle(
    const std::string& name) const {
    QuestionMaster* registry = QuestionMaster::Instance();
    if (!registry) return nullptr;
    // Null entries are passed over, and the first of two configurations with the same name wins.
    for (const CategoryConfigRef& config : registry->categoryList.categoryConfigs) {
        if (config && config->name == name) return config;
    }
    return nullptr;
}

void StyleManager::UpdateStyle(const std::string& styleName) {
    std::shared_ptr<const ProductConfigSO> style = GetCategoryStyle(styleName);
    if (!style) {
        Log::Warning("No style named {}: the style stays", styleName);
        return;
    }
    // Stored and applied before the event is raised, so a listener that reads CurrentCategory gets
    // the new style. The local pointer is empty after the move, so the colours are taken through
    // the member.
    currentCategory = std::move(style);
    ApplyColors(*currentCategory);
    OnStyleUpdated.Raise();
}

void StyleManager::ApplyColors(const ProductConfigSO& s) {
    Camera* camera = mainCamera.Get();
    // The camera found here is not kept in `mainCamera`, so the search runs again on each call
    // while none is set.
    if (!camera && GetInterface()) camera = GetInterface()->FindObjectOfType<Camera>();
    if (camera) camera->backgroundColor = s.backgroundColor;

    if (backgroundMaterial) backgroundMaterial->color = s.backgroundColor;
    if (backgroundGradientMaterial) backgroundGradientMaterial->color = s.backgroundGradientColor;
    if (darkMaterial) darkMaterial->color = s.darkSecondaryColor;
    for (const TextMaterialRef& m : textMaterials) {
        if (!m) continue;
        m->faceColor = s.secondaryColor;
        m->outlineColor = s.secondaryColor;
    }
    if (headerBGMaterial) headerBGMaterial->faceColor = s.backgroundColor;
    for (const TextMaterialRef& m : textShadowMaterials) {
        if (!m) continue;
        m->faceColor = s.darkSecondaryColor;
        m->outlineColor = s.darkSecondaryColor;
    }
    if (spriteMaterial) spriteMaterial->color = s.secondaryColor;
    if (meshMaterial) meshMaterial->color = s.secondaryColor;
}

}  // namespace tells
