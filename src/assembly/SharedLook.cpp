/*
 * Gives the screen templates one set of colours, placements and ready-made parts.
 * SharedLook::Current takes the materials from the interface's StyleManager, and the paint methods
 * use them or fall back to Theme's colours when one is not set. The placement helpers only write
 * an element's rectangle, and the Add helpers build on both: AddHeading, for one, uses
 * AddShadowedText, which uses AddStretchedLabel and DarkText. A caller can still adjust whatever a
 * helper returns.
 */
#include "assembly/SharedLook.h"

#include "assembly/Motion.h"
#include "assembly/Theme.h"
#include "assembly/TransitionPresets.h"
#include "engine/AppContext.h"
#include "engine/Element.h"
#include "engine/Interface.h"
#include "engine/draw/Image.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Button.h"
#include "engine/layout/GridLayout.h"
#include "text/TextGroup.h"
#include "text/TextSetter.h"
#include "toolkit/sound/TapButtonSounds.h"
#include "ui/StyleManager.h"

#include <utility>

namespace tells {

SharedLook SharedLook::Current() {
    SharedLook look;
    AppContext* context = AppContext::CurrentOrNull();
    // Found, not created: a template made without a style keeps Theme's colours.
    const StyleManager* style =
        context ? context->Ui().FindObjectOfType<StyleManager>(true) : nullptr;
    // With no context or no style the look stays empty, which is valid: each paint method then
    // uses Theme.
    if (!style) return look;
    look.accent = style->spriteMaterial;
    look.dark = style->darkMaterial;
    // An empty list leaves `darkText` unset, so dark texts fall back on their own even when the
    // other materials are there.
    if (!style->textShadowMaterials.empty()) look.darkText = style->textShadowMaterials.front();
    return look;
}

void SharedLook::Card(Image& image) const {
    image.color = Theme::kCard;
}

void SharedLook::Accent(Image& image) const {
    if (accent) {
        image.material = accent;
        // The material brings the colour, so the image's own is set to plain white; Dark and
        // DarkText do the same.
        image.color = {1, 1, 1, 1};
    } else {
        image.color = Theme::kBackgroundGradient;
    }
}

void SharedLook::Dark(Image& image) const {
    if (dark) {
        image.material = dark;
        image.color = {1, 1, 1, 1};
    } else {
        image.color = Theme::kDarkAccent;
    }
}

void SharedLook::DarkText(TextLabel& label) const {
    if (darkText) {
        label.material = darkText;
        label.color = {1, 1, 1, 1};
    } else {
        label.color = Theme::kDarkAccent;
    }
}

// For callers that need a plain colour and cannot take a material. It reads the text material, not
// `dark`, so it agrees with DarkText.
Color SharedLook::DarkColor() const {
    if (darkText) return darkText->faceColor;
    return Theme::kDarkAccent;
}

void Stretch(Element& e) {
    RectTransform& r = e.Rect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    // With the anchors on the parent's corners, zero size and offset mean an exact fit, whatever
    // the pivot is.
    r.sizeDelta = {0, 0};
    r.anchoredPosition = {0, 0};
}

void PlaceAtBottom(Element& e, float height) {
    RectTransform& r = e.Rect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 0};
    r.pivot = {0.5f, 0};
    r.sizeDelta = {-2 * Theme::kSideMargin, height};
    r.anchoredPosition = {0, Theme::kBlockGap};
}

// Places one of two buttons that share the bottom row. With a parent of 1080, a share of 0.5, a
// side margin of 60 and a block gap of 40, `gap` is 10: the left one runs from 60 to 530 and the
// right one from 550 to 1020. The outer edges keep the full margin and the inner ones `gap` each,
// provided the two shares add up to 1.
void PlaceAtBottomSide(Element& e, float height, bool right, float widthShare) {
    // Called first for the pivot; the anchors, size and position it sets are replaced below.
    PlaceAtBottom(e, height);
    RectTransform& r = e.Rect();
    r.anchorMin = {right ? 1 - widthShare : 0, 0};
    r.anchorMax = {right ? 1 : widthShare, 0};
    const float gap = Theme::kBlockGap * 0.25f;
    r.sizeDelta = {-(Theme::kSideMargin + gap), height};
    r.anchoredPosition = {
        right ? -(Theme::kSideMargin - gap) * 0.5f : (Theme::kSideMargin - gap) * 0.5f,
        Theme::kBlockGap};
}

void PlaceAtTop(Element& e, float top, float height, float margin) {
    RectTransform& r = e.Rect();
    r.anchorMin = {0, 1};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 1};
    r.sizeDelta = {-2 * margin, height};
    // Offsets count upwards, so a distance from the top is negated.
    r.anchoredPosition = {0, -top};
}

// Like PlaceAtBottom, but with a free height above the parent's bottom edge and a free margin.
void PlaceBand(Element& e, float bottom, float height, float margin) {
    RectTransform& r = e.Rect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 0};
    r.pivot = {0.5f, 0};
    r.sizeDelta = {-2 * margin, height};
    r.anchoredPosition = {0, bottom};
}

Handle<Transition> HandleOf(Transition& t) {
    // The handle is typed to the base class, so different kinds of transition fit in one list.
    return t.GetHandle<Transition>();
}

Element& AddCardFace(Element& parent, const std::string& name, bool accent,
                     const SharedLook& look) {
    Element& face = parent.CreateChild(name);
    Stretch(face);
    Image& image = face.AddComponent<Image>();
    if (accent) {
        look.Accent(image);
    } else {
        look.Card(image);
    }
    image.cornerRadius = Theme::kCardRadius;
    // A face is only a picture: taps go through it to the target that holds the Button.
    image.raycastTarget = false;
    return face;
}

// Three discs, each a child of the one before, so they draw from the outside in and scale with
// `parent`. Shares are of the direct parent: the gap is 0.72 of the ring, and the dot 0.62 of the
// gap, about 0.45 of the ring.
Element& AddChoiceMark(Element& parent, const SharedLook& look) {
    Element& mark = parent.CreateChild("ChoiceMark");
    Stretch(mark);
    auto disc = [&look](Element& e, float share, bool dark) {
        RectTransform& r = e.Rect();
        // Centres the disc by anchors alone: a share of 0.72 gives 0.14 to 0.86.
        r.anchorMin = {0.5f - share * 0.5f, 0.5f - share * 0.5f};
        r.anchorMax = {0.5f + share * 0.5f, 0.5f + share * 0.5f};
        r.sizeDelta = {0, 0};
        Image& image = e.AddComponent<Image>();
        dark ? look.Dark(image) : look.Accent(image);
        image.raycastTarget = false;
        return &image;
    };
    // Corner radii follow the discs' sizes once laid out: half of the smaller side.
    Image* ring = disc(mark.CreateChild("Ring"), 1.0f, true);
    Image* gap = disc(ring->GetElement().CreateChild("Gap"), 0.72f, false);
    Image* dot = disc(gap->GetElement().CreateChild("Dot"), 0.62f, true);
    for (Image* image : {ring, gap, dot}) image->cornerRadius = 1e6f;
    return mark;
}

Element& AddTapCard(Element& root, const Component& owner, std::function<void()> onTap) {
    Element& card = root.CreateChild("Card");
    Stretch(card);
    Image& hit = card.AddComponent<Image>();
    // White with no opacity: nothing is seen, but the image still gives the Button an area to tap.
    hit.color = {1, 1, 1, 0};
    card.AddComponent<Button>().onClick.AddListener(owner, std::move(onTap));
    card.AddComponent<TapButtonSounds>();
    return card;
}

Element& AddGrid(Element& parent, const std::string& name, float top, float bottom, Vec2 cell,
                 Vec2 spacing, int columns) {
    Element& list = parent.CreateChild(name);
    RectTransform& r = list.Rect();
    r.anchorMin = {0, 0};
    r.anchorMax = {1, 1};
    // The list fills the parent less `top` and `bottom`, and the shift below makes the inset
    // uneven. With 300 and 100 the height shrinks by 400 and the centre moves down by 100, which
    // leaves 300 above and 100 below.
    r.sizeDelta = {-2 * Theme::kSideMargin, -(top + bottom)};
    r.anchoredPosition = {0, (bottom - top) * 0.5f};
    GridLayout& grid = list.AddComponent<GridLayout>();
    grid.cellSize = cell;
    grid.spacing = spacing;
    grid.columnCount = columns;
    grid.horizontalAlignment = HorizontalAlignment::Center;
    return list;
}

TextLabel& AddStretchedLabel(Element& parent, const std::string& name, float size,
                             const SharedLook&) {
    Element& e = parent.CreateChild(name);
    Stretch(e);
    TextLabel& label = e.AddComponent<TextLabel>();
    label.autoSize = true;
    label.maxFontSize = size;
    // The text shrinks to fit between `size` and this floor, so a long translation gets smaller
    // but not below a fixed share of the intended size.
    label.minFontSize = size * Theme::kAutoSizeFloor;
    label.fontSize = size;
    label.color = Theme::kText;
    label.raycastTarget = false;
    return label;
}

// Returns the element around both labels, so placing or moving it takes the text and its shadow
// along. The TextSetter sits there too, and callers get it from the returned element to change how
// the string is read.
Element& AddShadowedText(Element& parent, const std::string& name, const std::string& key,
                         float size, const SharedLook& look) {
    Element& e = parent.CreateChild(name);
    // The shadow first, so the text draws over it.
    TextLabel& shadow = AddStretchedLabel(e, "Shadow", size, look);
    look.DarkText(shadow);
    shadow.colorGlyphs = false;  // an emoji's shadow is its silhouette
    shadow.decorative = true;
    // Half the offset to the right and all of it down: an offset of 4 gives 2 and -4.
    shadow.GetElement().Rect().anchoredPosition = {Theme::kShadowOffset * 0.5f,
                                                   -Theme::kShadowOffset};
    AddStretchedLabel(e, "Text", size, look);

    // The group has the same size limits as the two labels; they must stay equal, or the shadow
    // would no longer match the text.
    TextGroup& group = e.AddComponent<TextGroup>();
    group.autoSize = true;
    group.fontSize = size;
    group.minFontSize = size * Theme::kAutoSizeFloor;
    e.AddComponent<TextSetter>().stringKey = key;
    return e;
}

TweenTransition& AddHeading(Element& parent, const std::string& name, const std::string& key,
                            float size, float top, float height, const SharedLook& look,
                            float inDelay) {
    Element& text = AddShadowedText(parent, name, key, size, look);
    text.GetComponent<TextSetter>()->replaceTags = true;
    PlaceAtTop(text, top, height);
    // The negative distance makes the heading come down from above.
    return TransitionPresets::AddRise(text, -Motion::kRiseDistance, inDelay);
}

void MakeTextButton(Element& e, const std::string& key, const SharedLook& look) {
    Image& card = e.AddComponent<Image>();
    look.Card(card);
    card.cornerRadius = Theme::kButtonRadius;
    e.AddComponent<Button>();
    e.AddComponent<TapButtonSounds>();
    TextLabel& label = AddStretchedLabel(e, "Text", Theme::kHeadingSize, look);
    look.DarkText(label);
    // Here the setter sits on the label itself, not on `e` as in AddShadowedText, so look for it
    // on the "Text" child.
    label.GetElement().AddComponent<TextSetter>().stringKey = key;
}

}  // namespace tells
