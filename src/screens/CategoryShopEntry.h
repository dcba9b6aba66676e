#pragma once
// One button of the category picker: a square card in the category's own colours, with its
// icon, its name over a shadow and an outline, and the category's pictures scrolling slowly
// behind it. A category marked new shows the "NewBanner" ribbon; one of the players' own
// categories shows its "EditButton" instead.
//
// SetCategory binds the entry to a category and styles it; the name follows the language for
// as long as the entry lives. The parts are set when the interface is assembled; a part that
// is not set is skipped.

#include "content/Category.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace tells {

class BackgroundIcons;
class Element;
class Image;
class TextGroup;
class TextLabel;
struct ProductConfigSO;

class CategoryShopEntry : public Component {
public:
    /// The category this entry stands for; none until SetCategory.
    CategoryRef category;
    /// The category's name, on every label of the group.
    Handle<TextGroup> categoryName;
    /// The name's shadow and outline labels.
    Handle<TextLabel> textShadow;
    Handle<TextLabel> textOutline;
    Handle<Image> iconForeground;
    Handle<Image> iconBackground;
    Handle<Image> iconShadow;
    Handle<Image> buttonBackground;
    /// The pictures that move behind the button.
    Handle<BackgroundIcons> backgroundIcons;
    /// The "NewBanner" ribbon, shown for a category marked new.
    Handle<Element> newBanner;
    /// The button that opens the editor, shown for a category of the players' own words.
    Handle<Element> editButton;

    /// Binds the entry to `category`, styles it and shows its name.
    void SetCategory(CategoryRef newCategory);
    /// Gives the entry the look of `style`.
    void ApplyStyle(const ProductConfigSO& style);

private:
    void ShowName();

    bool listeningToLanguage = false;
};

}  // namespace tells
