/*
 * Builds the continue button that screens share and hands its template to ScreenObjects. The
 * builder lays a card along the bottom edge, makes it tappable, then puts the fill and the arrow
 * on it and gives the fill to the ContinueButton component. BuildFill is used twice, for the fill
 * already in the button and for a template of it, so the two cannot drift apart.
 */
#include "assembly/ScreenTemplates.h"

#include "assembly/Theme.h"
#include "assembly/TransitionPresets.h"
#include "core/ContinueButton.h"
#include "core/ScreenObjects.h"
#include "engine/Element.h"
#include "engine/draw/ColorMath.h"
#include "engine/draw/Image.h"
#include "engine/input/Button.h"
#include "toolkit/sound/TapButtonSounds.h"

namespace tells {
namespace {

constexpr float kArrowSize = 110;

void BuildFill(Element& fill) {
    // Stretched along the bottom of the button; the button keeps it collapsed.
    fill.Rect().anchorMin = {0, 0};
    fill.Rect().anchorMax = {1, 0};
    fill.Rect().pivot = {0.5f, 0};
    fill.Rect().sizeDelta = {0, Theme::kContinueButtonHeight};
    Image& image = fill.AddComponent<Image>();
    image.color = WithAlpha(Theme::kDarkAccent, 0.25f);
    image.cornerRadius = Theme::kButtonRadius;
    // Neither the fill nor the arrow takes taps, so a touch on them still counts for the card's
    // Button.
    image.raycastTarget = false;
}

}  // namespace

TemplateRef MakeContinueButtonTemplate() {
    return Template::Make("ContinueButton", [](Element& root) {
        RectTransform& rect = root.Rect();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 0};
        rect.pivot = {0.5f, 0};
        // The anchors span the parent's width, so the negative width is an inset: a side margin of
        // 60 would leave 960 of 1080 units.
        rect.sizeDelta = {-2 * Theme::kSideMargin, Theme::kContinueButtonHeight};
        rect.anchoredPosition = {0, Theme::kBlockGap};

        Image& card = root.AddComponent<Image>();
        card.color = Theme::kCard;
        card.cornerRadius = Theme::kButtonRadius;
        root.AddComponent<Button>();
        root.AddComponent<TapButtonSounds>();

        Element& fill = root.CreateChild("Fill");
        BuildFill(fill);

        // An arrow says "on" in every language.
        Element& arrow = root.CreateChild("Arrow");
        arrow.Rect().sizeDelta = {kArrowSize, kArrowSize};
        Image& icon = arrow.AddComponent<Image>();
        icon.sprite = Sprite::Emoji("\u27A1\uFE0F");
        icon.preserveAspect = true;
        icon.raycastTarget = false;

        ContinueButton& button = root.AddComponent<ContinueButton>();
        button.mask = fill.GetHandle();
        button.maskTemplate = Template::Make("Fill", BuildFill);

        TransitionPresets::AddRise(root, Motion::kRiseDistance, Motion::kContinueButtonDelay);
    });
}

void AssembleScreenObjects(ScreenObjects& objects) {
    objects.continueButton = MakeContinueButtonTemplate();
}

}  // namespace tells
