#include "assembly/ShopTemplate.h"

#include <string>

#include "assembly/Motion.h"
#include "assembly/SharedLook.h"
#include "assembly/Theme.h"
#include "assembly/TransitionPresets.h"
#include "core/ScreenObjects.h"
#include "engine/Element.h"
#include "engine/draw/ColorMath.h"
#include "engine/draw/Image.h"
#include "engine/draw/Mask.h"
#include "engine/draw/Material.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Button.h"
#include "screens/CategoryOverviewScreen.h"
#include "screens/CategoryShopEntry.h"
#include "screens/SetRandomizeCategory.h"
#include "screens/ShopScreen.h"
#include "text/TextGroup.h"
#include "text/TextSetter.h"
#include "toolkit/layout/ScrollView.h"
#include "toolkit/sound/TapButtonSounds.h"
#include "ui/BackgroundIcons.h"
#include "ui/MainImageController.h"

namespace tells {
namespace {

constexpr float kGridTop = Theme::kScreenTop + Theme::kTitleHeight + 40;
/// Two buttons side by side between the margins; each card is inset by half the gap.
constexpr float kEntryGap = 36;
constexpr float kEntrySize = (Theme::kReference.x - 2 * Theme::kSideMargin + kEntryGap) * 0.5f;
constexpr float kRowSpacing = kEntrySize;
constexpr float kBottomButtonHeight = Theme::kContinueButtonHeight;
constexpr float kButtonPadding = Theme::kBlockGap;
constexpr float kBottomPadding = Theme::kBlockGap;
/// The grid's window ends above the bottom button, so no row ever slips under it.
constexpr float kGridBottom = Theme::kBlockGap + kBottomButtonHeight + 24;
constexpr float kRowCascade = Motion::kCascadeStep;
constexpr float kNameHeight = 150;
constexpr float kOutlineWidth = 6;
/// Inside a corner of radius 48 from this far in on both sides.
constexpr float kDriftInset = 16;
constexpr float kBannerWidth = 190;
constexpr float kBannerHeight = 64;
constexpr float kCheckboxHeight = 150;
constexpr float kCheckSize = 96;
constexpr float kOverviewTitleTop = Theme::kScreenTop + 72;
constexpr float kDescriptionHeight = 300;
constexpr float kOverviewIconSize = 520;
constexpr float kOverviewIconY = -40;
constexpr const char* kTitleKey = "ShopTitle";
constexpr const char* kRandomKey = "ShopRandomCategory";
constexpr const char* kBackKey = "ShopBack";
/// The share of the bottom place the back button takes; "Surprise me!" has the rest.
constexpr float kBackShare = 0.35f;
constexpr const char* kNewBannerKey = "NewBanner";
constexpr const char* kStartKey = "OverviewStartButton";
constexpr const char* kChangeCategoryKey = "OverviewChangeCategory";
/// The share of the bottom place "Change category" takes; the start button has the rest.
constexpr float kChangeShare = 0.44f;
constexpr const char* kDoubleRoundKey = "OverviewDoubleRound";

void StretchInside(Element& e, float inset) {
    RectTransform& r = e.Rect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    r.sizeDelta = {-2 * inset, -2 * inset};
    r.anchoredPosition = {0, 0};
}

/// A square picture centred a little above the middle of the card, `share` of its side, so
/// that it shrinks with the card on narrow screens.
Image& AddIcon(Element& parent, const char* name, float share, Vec2 offset) {
    Element& e = parent.CreateChild(name);
    RectTransform& r = e.Rect();
    constexpr float kCentreHeight = 0.63f;
    r.anchorMin = {0.5f - share * 0.5f, kCentreHeight - share * 0.5f};
    r.anchorMax = {0.5f + share * 0.5f, kCentreHeight + share * 0.5f};
    r.sizeDelta = {0, 0};
    r.anchoredPosition = offset;
    Image& image = e.AddComponent<Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

/// One picture of the overview's big icon, stretched over it (times `grow`).
Image& AddIconLayer(Element& icon, const char* name, Vec2 offset, float grow = 1) {
    Element& e = icon.CreateChild(name);
    RectTransform& r = e.Rect();
    r.anchorMin = {0.5f - grow * 0.5f, 0.5f - grow * 0.5f};
    r.anchorMax = {0.5f + grow * 0.5f, 0.5f + grow * 0.5f};
    r.sizeDelta = {0, 0};
    r.anchoredPosition = offset;
    Image& image = e.AddComponent<Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

/// The category's name: white text over an outline in the accent colour and a dark shadow.
void BuildName(Element& entry, CategoryShopEntry& shopEntry, const SharedLook& look) {
    Element& name = entry.CreateChild("Name");
    RectTransform& r = name.Rect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 0};
    r.pivot = {0.5f, 0};
    r.sizeDelta = {-48, kNameHeight};
    r.anchoredPosition = {0, 24};

    TextLabel& shadow = AddStretchedLabel(name, "Shadow", Theme::kHeadingSize, look);
    shadow.GetElement().Rect().anchoredPosition = {Theme::kShadowOffset * 0.5f,
                                                   -Theme::kShadowOffset};
    shadow.outlineWidth = kOutlineWidth;
    shadow.decorative = true;
    TextLabel& outline = AddStretchedLabel(name, "Outline", Theme::kHeadingSize, look);
    outline.outlineWidth = kOutlineWidth;
    outline.decorative = true;
    AddStretchedLabel(name, "Text", Theme::kHeadingSize, look);

    TextGroup& group = name.AddComponent<TextGroup>();
    group.autoSize = true;
    group.fontSize = Theme::kHeadingSize;
    group.minFontSize = Theme::kHeadingSize * Theme::kAutoSizeFloor;
    shopEntry.categoryName = group.GetHandle<TextGroup>();
    shopEntry.textShadow = shadow.GetHandle<TextLabel>();
    shopEntry.textOutline = outline.GetHandle<TextLabel>();
}

void BuildNewBanner(Element& entry, CategoryShopEntry& shopEntry, const SharedLook& look) {
    Element& banner = entry.CreateChild("NewBanner");
    RectTransform& r = banner.Rect();
    r.anchorMin = r.anchorMax = {1, 1};
    r.pivot = {1, 1};
    r.sizeDelta = {kBannerWidth, kBannerHeight};
    r.anchoredPosition = {-20, -20};
    Image& pill = banner.AddComponent<Image>();
    look.Card(pill);
    pill.cornerRadius = kBannerHeight * 0.5f;
    pill.raycastTarget = false;
    TextLabel& text = AddStretchedLabel(banner, "Text", Theme::kSmallSize, look);
    look.DarkText(text);
    text.GetElement().AddComponent<TextSetter>().stringKey = kNewBannerKey;
    banner.SetActive(false);
    shopEntry.newBanner = banner.GetHandle();
}

/// Makes `button` a white card with a label that rises in after the content.
Element& MakeBottomButton(Element& button, const char* key, const SharedLook& look) {
    MakeTextButton(button, key, look);
    TweenTransition& rise =
        TransitionPresets::AddRise(button, Motion::kRiseDistance, Motion::kContinueButtonDelay);
    rise.disableWhileOut = true;
    return button;
}

/// A bottom button on the left or right `share` of the bottom place.
Element& AddBottomSideButton(Element& root, const char* name, const char* key, bool right,
                             float share, const SharedLook& look) {
    Element& button = root.CreateChild(name);
    PlaceAtBottomSide(button, kBottomButtonHeight, right, share);
    return MakeBottomButton(button, key, look);
}

Element& AddTitle(Element& root, const char* name, const std::string& key, float size, float top,
                  float height, const SharedLook& look) {
    Element& title = AddShadowedText(root, name, key, size, look);
    PlaceAtTop(title, top, height);
    TransitionPresets::AddRise(title, -Motion::kRiseDistance);
    return title;
}

}  // namespace

TemplateRef MakeCategoryEntryTemplate() {
    return Template::Make("CategoryEntry", [](Element& root) {
        const SharedLook look = SharedLook::Current();
        RectTransform& r = root.Rect();
        // Rows hang down from the holder's top centre; the picker sets the size and pivot.
        r.anchorMin = r.anchorMax = {0.5f, 1};
        r.pivot = {1, 1};
        r.sizeDelta = {kEntrySize, kEntrySize};
        CategoryShopEntry& entry = root.AddComponent<CategoryShopEntry>();
        // The whole square catches the tap, gap included; the card inside shows the press.
        Image& area = root.AddComponent<Image>();
        area.color = {1, 1, 1, 0};
        Button& button = root.AddComponent<Button>();
        root.AddComponent<TapButtonSounds>();

        // The card: white, tinted by its own material in the category's background colour. The
        // inset leaves the gap between buttons.
        Element& card = root.CreateChild("Card");
        StretchInside(card, kEntryGap * 0.5f);
        Image& background = card.AddComponent<Image>();
        background.color = Theme::kCard;
        background.cornerRadius = Theme::kCardRadius;
        background.raycastTarget = false;
        entry.buttonBackground = background.GetHandle<Image>();
        button.targetGraphic = background.GetHandle<Graphic>();

        // The drifting pictures are clipped to a rectangle just inside the rounded corners.
        Element& drift = card.CreateChild("Background");
        StretchInside(drift, kDriftInset);
        drift.AddComponent<Mask>().showMaskGraphic = false;
        BackgroundIcons& icons = drift.AddComponent<BackgroundIcons>();
        icons.followStyleManager = false;
        // Few, small, faint pictures: every button of the list drifts at once, and the icon
        // and name must stay the thing to read.
        icons.horizontalSpacing = 160;
        icons.verticalSpacing = 30;
        icons.minHeight = kEntrySize * 1.3f;
        icons.spriteScale = 0.7f;
        icons.scrollSpeed = 14;
        icons.spriteMaterial = Material::Make("CategoryEntryDrift", {1, 1, 1, 0.16f});
        icons.cacheColumns = true;  // a whole list of them drifts at once
        entry.backgroundIcons = icons.GetHandle<BackgroundIcons>();

        // The icon: a dark shadow, a rim in the accent colour, the picture on top.
        Image& shadow =
            AddIcon(card, "IconShadow", 0.5f, {Theme::kShadowOffset, -Theme::kShadowOffset});
        shadow.silhouette = true;
        shadow.color = WithAlpha(Theme::kDarkAccent, 0.35f);
        entry.iconShadow = shadow.GetHandle<Image>();
        Image& front = AddIcon(card, "IconForeground", 0.56f, {0, 0});
        front.silhouette = true;
        entry.iconForeground = front.GetHandle<Image>();
        Image& back = AddIcon(card, "IconBackground", 0.5f, {0, 0});
        entry.iconBackground = back.GetHandle<Image>();

        BuildName(card, entry, look);
        BuildNewBanner(card, entry, look);

        TransitionPresets::AddSlide(root, TweenTransition::SlideType::Left,
                                    TweenTransition::SlideType::Left);
    });
}

TemplateRef MakeShopTemplate(TemplateRef overview) {
    TemplateRef entry = MakeCategoryEntryTemplate();
    return Template::Make("ShopScreen", [entry, overview](Element& root) {
        const SharedLook look = SharedLook::Current();
        Stretch(root);
        ShopScreen& screen = root.AddComponent<ShopScreen>();
        screen.autoTransition = true;
        screen.nextScreen = overview;
        // Back to the names, kept, to mend one before the game starts.
        if (const ScreenObjects* objects = ScreenObjects::Instance())
            screen.previousScreen = objects->registrationScreen;
        screen.spacing = kRowSpacing;
        screen.entrySize = kEntrySize;
        screen.buttonPadding = kButtonPadding;
        screen.bottomPadding = kBottomPadding;
        screen.cascadeTime = kRowCascade;
        screen.categoryEntry = entry;

        Element& title = AddTitle(root, "Title", kTitleKey, Theme::kTitleSize, Theme::kScreenTop,
                                  Theme::kTitleHeight, look);

        // The grid hangs in a window between the title and the bottom button; rows scroll
        // out of sight at its edges.
        Element& viewport = root.CreateChild("CategoryViewport");
        RectTransform& vr = viewport.Rect();
        vr.anchorMin = {0, 0};
        vr.anchorMax = {1, 1};
        vr.sizeDelta = {0, -(kGridTop + kGridBottom)};
        vr.anchoredPosition = {0, (kGridBottom - kGridTop) * 0.5f};
        viewport.AddComponent<Mask>().showMaskGraphic = false;

        Element& holder = viewport.CreateChild("CategoryHolder");
        RectTransform& hr = holder.Rect();
        hr.anchorMin = hr.anchorMax = {0.5f, 1};
        hr.pivot = {0.5f, 1};
        hr.sizeDelta = {Theme::kReference.x, 0};
        screen.categoryHolder = holder.GetHandle();
        // More categories than fit: the grid scrolls under the finger.
        viewport.AddComponent<ScrollView>().content = holder.GetHandle();

        Element& back = AddBottomSideButton(root, "BackButton", kBackKey, false, kBackShare, look);
        back.GetComponent<Button>()->onClick.AddListener(screen,
                                                         [&screen] { screen.BackButtonPressed(); });
        Element& random = AddBottomSideButton(root, "RandomCategoryButton", kRandomKey, true,
                                              1 - kBackShare, look);
        // The button asks for a random category (SetRandomizeCategory binds itself) and the
        // picker leaves: the overview's round set-up draws the category.
        random.AddComponent<SetRandomizeCategory>();
        random.GetComponent<Button>()->onClick.AddListener(screen,
                                                           [&screen] { screen.Continue(); });

        // Listed, since the buttons hide while they are out; the category buttons move on their
        // own.
        screen.transitions = {title.GetComponent<TweenTransition>()->GetHandle<Transition>(),
                              back.GetComponent<TweenTransition>()->GetHandle<Transition>(),
                              random.GetComponent<TweenTransition>()->GetHandle<Transition>()};
    });
}

TemplateRef MakeCategoryOverviewTemplate() {
    return Template::Make("CategoryOverviewScreen", [](Element& root) {
        const SharedLook look = SharedLook::Current();
        Stretch(root);
        CategoryOverviewScreen& screen = root.AddComponent<CategoryOverviewScreen>();
        screen.autoTransition = true;
        if (const ScreenObjects* objects = ScreenObjects::Instance()) {
            screen.nextScreen = objects->secretScreen;
            screen.previousScreen = objects->shopScreen;
        }
        screen.continueKey = kStartKey;

        Element& title = AddTitle(root, "Title", "$CATEGORY$", Theme::kTitleSize, kOverviewTitleTop,
                                  Theme::kTitleHeight, look);
        TextSetter& titleText = *title.GetComponent<TextSetter>();
        titleText.useKey = true;
        titleText.replaceTags = true;
        screen.titleText = titleText.GetHandle<TextSetter>();

        Element& description =
            AddShadowedText(root, "Description", "$DESCRIPTION$", Theme::kBodySize, look);
        PlaceAtTop(description, kOverviewTitleTop + Theme::kTitleHeight + Theme::kBlockGap,
                   kDescriptionHeight);
        TextSetter& descriptionText = *description.GetComponent<TextSetter>();
        descriptionText.useKey = true;
        descriptionText.replaceTags = true;
        TweenTransition& descriptionIn =
            TransitionPresets::AddRise(description, -Motion::kRiseDistance);
        descriptionIn.inDelay = Motion::kCascadeStep;
        screen.descriptionText = descriptionText.GetHandle<TextSetter>();

        // The category's big icon fills the middle of the screen.
        Element& icon = root.CreateChild("CategoryIcon");
        RectTransform& ir = icon.Rect();
        ir.anchorMin = ir.anchorMax = {0.5f, 0.5f};
        ir.sizeDelta = {kOverviewIconSize, kOverviewIconSize};
        ir.anchoredPosition = {0, kOverviewIconY};
        MainImageController& images = icon.AddComponent<MainImageController>();
        Image& iconShadow =
            AddIconLayer(icon, "Shadow", {Theme::kShadowOffset * 2, -Theme::kShadowOffset * 2});
        iconShadow.silhouette = true;
        look.Dark(iconShadow);
        images.shadowImage = iconShadow.GetHandle<Image>();
        Image& iconOutline = AddIconLayer(icon, "Outline", {0, 0}, 1.1f);
        iconOutline.silhouette = true;
        look.Accent(iconOutline);
        images.outlineImage = iconOutline.GetHandle<Image>();
        Image& iconPicture = AddIconLayer(icon, "Picture", {0, 0});
        images.whiteImage = iconPicture.GetHandle<Image>();
        TweenTransition& iconIn =
            TransitionPresets::AddRise(icon, Motion::kRiseDistance, 2 * Motion::kCascadeStep);

        // The check box sits above the main button and comes in on its own.
        Element& checkbox = root.CreateChild("DoubleRoundCheckbox");
        PlaceAtBottom(checkbox, kCheckboxHeight);
        checkbox.Rect().anchoredPosition.y += kBottomButtonHeight + Theme::kBlockGap;
        Image& area = checkbox.AddComponent<Image>();
        area.color = {1, 1, 1, 0};
        Button& toggle = checkbox.AddComponent<Button>();
        checkbox.AddComponent<TapButtonSounds>();
        toggle.onClick.AddListener(screen, [&screen] { screen.ToggleDoubleRound(); });

        Element& box = checkbox.CreateChild("Box");
        RectTransform& br = box.Rect();
        br.anchorMin = br.anchorMax = {0, 0.5f};
        br.pivot = {0, 0.5f};
        br.sizeDelta = {kCheckSize, kCheckSize};
        Image& boxImage = box.AddComponent<Image>();
        look.Card(boxImage);
        boxImage.cornerRadius = 24;
        boxImage.raycastTarget = false;
        toggle.targetGraphic = boxImage.GetHandle<Graphic>();
        Element& check = box.CreateChild("Check");
        check.Rect().sizeDelta = {kCheckSize * 0.7f, kCheckSize * 0.7f};
        Image& mark = check.AddComponent<Image>();
        mark.sprite = Sprite::Emoji("\u2714\uFE0F");
        mark.preserveAspect = true;
        mark.silhouette = true;
        mark.raycastTarget = false;
        look.Dark(mark);
        screen.doubleRoundIndicator = check.GetHandle();

        Element& label =
            AddShadowedText(checkbox, "Label", kDoubleRoundKey, Theme::kBodySize, look);
        RectTransform& lr = label.Rect();
        lr.anchorMin = {0, 0};
        lr.anchorMax = {1, 1};
        lr.sizeDelta = {-(kCheckSize + 32), 0};
        lr.anchoredPosition = {(kCheckSize + 32) * 0.5f, 0};
        for (TextLabel* text : label.GetComponentsInChildren<TextLabel>(true)) {
            text->horizontalAlignment = HorizontalAlignment::Left;
            text->raycastTarget = false;
        }
        TweenTransition& checkboxMove =
            TransitionPresets::AddRise(checkbox, Motion::kRiseDistance, Motion::kCascadeStep);
        checkboxMove.disableWhileOut = true;
        screen.doubleRoundCheckbox = checkboxMove.GetHandle<Transition>();

        // Another category is a tap away, beside the button that starts the round.
        Element& change = AddBottomSideButton(root, "ChangeCategoryButton", kChangeCategoryKey,
                                              false, kChangeShare, look);
        change.GetComponent<Button>()->onClick.AddListener(
            screen, [&screen] { screen.BackButtonPressed(); });
        Element& main =
            AddBottomSideButton(root, "MainButton", kStartKey, true, 1 - kChangeShare, look);
        screen.mainButton = main.GetComponent<Button>()->GetHandle<Button>();
        screen.mainButtonText = main.GetComponentInChildren<TextSetter>()->GetHandle<TextSetter>();

        // The check box comes in and goes out on its own (Init and Continue send it).
        screen.transitions = {title.GetComponent<TweenTransition>()->GetHandle<Transition>(),
                              descriptionIn.GetHandle<Transition>(), iconIn.GetHandle<Transition>(),
                              change.GetComponent<TweenTransition>()->GetHandle<Transition>(),
                              main.GetComponent<TweenTransition>()->GetHandle<Transition>()};
    });
}

void AssembleShop(ScreenObjects& objects) {
    TemplateRef overview = MakeCategoryOverviewTemplate();
    objects.shopScreen = MakeShopTemplate(overview);
    // A new round of the same game starts on the overview, keeping the category.
    objects.nextRoundScreen = overview;
}

}  // namespace tells
