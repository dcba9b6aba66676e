#pragma once
// The category picker and the category overview as the players see them on a phone held
// upright.
//
// The picker: a title at the top, the two-column grid of category buttons below it, and the
// random-category button at the bottom. Each button is a square card in its category's
// background colour with the category's pictures drifting behind its icon, the name at the
// bottom and, for a new category, a ribbon in the top corner.
//
// The overview: the category's name as the title, its description, the double-round check box
// and the main button that starts the round.
//
// Named elements (tests and driver scripts find them by name): "ShopScreen", "Title",
// "CategoryViewport", "CategoryHolder", entries "CategoryEntry<Name>" each with "Background",
// "IconShadow", "IconBackground", "IconForeground", "Name" ("Shadow", "Outline", "Text") and
// "NewBanner", "RandomCategoryButton"; "CategoryOverviewScreen", "Title", "Description",
// "CategoryIcon", "DoubleRoundCheckbox" (with "Box", "Check" and "Label"), "MainButton".

#include "engine/Template.h"

namespace tells {

class ScreenObjects;

/// One category button of the picker.
TemplateRef MakeCategoryEntryTemplate();
/// The overview. It continues to ScreenObjects' `secretScreen` and goes back to its
/// `shopScreen`, both read when a copy is made (the two screens lead to each other, and
/// templates must not hold each other).
TemplateRef MakeCategoryOverviewTemplate();
/// The picker; it continues to `overview`.
TemplateRef MakeShopTemplate(TemplateRef overview);

/// Builds the picker and the overview and hands the picker to ScreenObjects as `shopScreen`.
void AssembleShop(ScreenObjects& objects);

}  // namespace tells
