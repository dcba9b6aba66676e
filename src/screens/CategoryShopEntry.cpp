/*
 * Dresses a picker card for one category. SetCategory stores the category, applies its style if it
 * has one and shows its name. A language change shows the name again from whichever category is
 * stored at that moment, so binding the entry again needs no second listener.
 */
#include "screens/CategoryShopEntry.h"

#include <memory>

#include "content/CategoryConfig.h"
#include "content/Loco.h"
#include "content/OurWordsCategory.h"
#include "engine/Element.h"
#include "engine/draw/Image.h"
#include "engine/draw/TextLabel.h"
#include "engine/draw/TextMaterial.h"
#include "text/TextGroup.h"
#include "ui/BackgroundIcons.h"

namespace tells {
namespace {

/// A text material of the label's own with both colours `color`: the shared text materials
/// follow the current category, and an entry keeps its own category's colours.
void GiveOwnTextColors(TextLabel& label, Color color) {
    // Copying keeps the label's other material settings; a label without a material gets a new one
    // with its own outline width.
    auto own = label.material ? std::make_shared<TextMaterial>(*label.material)
                              : TextMaterial::Make(label.GetElement().Name(), color, color,
                                                   label.outlineWidth);
    own->faceColor = color;
    own->outlineColor = color;
    label.material = std::move(own);
}

}  // namespace

void CategoryShopEntry::SetCategory(CategoryRef newCategory) {
    category = std::move(newCategory);
    // Without a category or a config the earlier look stays, ribbon included; only the edit button
    // and the name change.
    if (category && category->categoryConfig) ApplyStyle(*category->categoryConfig);
    if (Element* edit = editButton.Get())
        edit->SetActive(category && OurWordsCategory::IdOf(*category).has_value());
    ShowName();
    // The flag is set only once a Loco was found, so a later call tries again if there was none.
    if (!listeningToLanguage) {
        if (Loco* loco = Loco::Instance()) {
            Listen(loco->OnLanguageChanged, [this] { ShowName(); });
            listeningToLanguage = true;
        }
    }
}

void CategoryShopEntry::ApplyStyle(const ProductConfigSO& style) {
    if (Image* image = iconForeground.Get()) {
        image->sprite = style.iconForeground;
        image->MaterialInstance().color = style.secondaryColor;
    }
    if (Image* image = iconBackground.Get()) image->sprite = style.iconBackground;
    // The shadow takes the background's sprite, so both have the same shape.
    if (Image* image = iconShadow.Get()) image->sprite = style.iconBackground;
    if (TextLabel* label = textShadow.Get()) GiveOwnTextColors(*label, style.darkSecondaryColor);
    if (TextLabel* label = textOutline.Get()) GiveOwnTextColors(*label, style.secondaryColor);
    if (Image* image = buttonBackground.Get())
        image->MaterialInstance().color = style.backgroundColor;
    if (BackgroundIcons* icons = backgroundIcons.Get()) icons->SetSprites(style.spriteSet);
    if (Element* banner = newBanner.Get()) banner->SetActive(style.isNew);
}

void CategoryShopEntry::ShowName() {
    // An entry without a category gets an empty text, which clears any earlier name.
    if (TextGroup* group = categoryName.Get())
        group->text = category ? category->GetCategoryName() : std::string();
}

}  // namespace tells
