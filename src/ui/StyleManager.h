#pragma once
// Applies the current category's look to the whole interface: the camera's clear colour and a
// fixed set of shared materials, so that everything drawn with them changes at once, then
// raises OnStyleUpdated. It follows the registry's OnCategoryChanged from start-up, before any
// screen subscribes, so later listeners of that event already see the new style.

#include <memory>
#include <string>
#include <vector>

#include "content/CategoryConfig.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/draw/Material.h"
#include "engine/draw/TextMaterial.h"
#include "toolkit/Singleton.h"

namespace tells {

class Camera;

class StyleManager : public Singleton<StyleManager> {
public:
    // --- set when the interface is assembled ---
    /// Its clear colour is the style's background colour (the first camera when not set).
    Handle<Camera> mainCamera;
    /// Face colour: background colour.
    TextMaterialRef headerBGMaterial;
    /// Face and outline colours: secondary colour.
    std::vector<TextMaterialRef> textMaterials;
    /// Secondary colour.
    MaterialRef spriteMaterial;
    MaterialRef backgroundMaterial;
    MaterialRef backgroundGradientMaterial;
    /// Dark secondary colour.
    MaterialRef darkMaterial;
    /// Secondary colour.
    MaterialRef meshMaterial;
    /// Face and outline colours: dark secondary colour.
    std::vector<TextMaterialRef> textShadowMaterials;

    Event<> OnStyleUpdated;

    /// The style now applied (none before the first update).
    const std::shared_ptr<const ProductConfigSO>& CurrentCategory() const {
        return currentCategory;
    }

    /// Applies the style of the registry's current category.
    void UpdateStyle();
    /// Applies the style of the category configuration named `styleName`. An unknown name
    /// keeps the style as it is, with a warning.
    void UpdateStyle(const std::string& styleName);
    /// Gives the camera and the shared materials `style`'s colours, and nothing more: no event,
    /// `CurrentCategory` unchanged (checks that look at every category's colours in turn).
    void ApplyColors(const ProductConfigSO& style);

protected:
    void Start() override;

private:
    std::shared_ptr<const ProductConfigSO> GetCategoryStyle(const std::string& name) const;

    std::shared_ptr<const ProductConfigSO> currentCategory;
};

}  // namespace tells
