#pragma once
// The shared look of the templates: which of the style's shared materials (the current
// category's colours) each kind of graphic takes, with Theme's colours when no style has been
// assembled, and the small building blocks every screen uses (stretched labels, white text
// with a dark shadow, bands across the top or the bottom of a screen, card faces, row grids,
// headings that rise in).
//
// Take SharedLook::Current() inside a template's builder, so that each copy picks up the
// materials the style holds when the copy is made.

#include <functional>
#include <string>

#include "assembly/Theme.h"
#include "engine/Handle.h"
#include "engine/Vec2.h"
#include "engine/draw/Material.h"
#include "engine/draw/TextMaterial.h"
#include "toolkit/transitions/Transition.h"

namespace tells {

class Component;
class Element;
class Image;
class TextLabel;
class TweenTransition;

struct SharedLook {
    /// The style's accent colour (sprites, pills).
    MaterialRef accent;
    /// The style's dark accent (fills on cards).
    MaterialRef dark;
    /// Face in the dark accent: text on white cards and the shadows of white text.
    TextMaterialRef darkText;

    /// The materials of the live style, if there is one.
    static SharedLook Current();

    /// A white card.
    void Card(Image& image) const;
    void Accent(Image& image) const;
    void Dark(Image& image) const;
    /// Text in the dark accent.
    void DarkText(TextLabel& label) const;
    /// The dark accent as it is now (for things that take a plain colour).
    Color DarkColor() const;
};

/// Stretches `e` over its parent.
void Stretch(Element& e);
/// Places `e` across the bottom of its parent, between the side margins, `height` high.
void PlaceAtBottom(Element& e, float height);
/// Anchors `e` in the place PlaceAtBottom gives, on its left or right `widthShare`, so that two
/// buttons share the bottom of a screen with a small gap between them.
void PlaceAtBottomSide(Element& e, float height, bool right, float widthShare);
/// Anchors `e` across the top of its parent, `margin` in from each side, `top` down from the
/// edge, `height` high.
void PlaceAtTop(Element& e, float top, float height, float margin = Theme::kSideMargin);
/// A band across the parent, `margin` in from each side, `bottom` up from the bottom edge.
void PlaceBand(Element& e, float bottom, float height, float margin = Theme::kSideMargin);
/// The handle screens keep of a transition they play.
Handle<Transition> HandleOf(Transition& t);
/// A face `name` stretched over `parent`: a rounded white card, or the accent fill when
/// `accent`; it lets taps through.
Element& AddCardFace(Element& parent, const std::string& name, bool accent, const SharedLook& look);
/// The mark of a chosen option, stretched over `parent`: a dark ring round a dark dot, like a
/// ticked radio button, neutral about whether the choice is right.
Element& AddChoiceMark(Element& parent, const SharedLook& look);
/// A see-through "Card" stretched over `root` that takes the taps (with their sounds) and calls
/// `onTap`, for as long as `owner` lives.
Element& AddTapCard(Element& root, const Component& owner, std::function<void()> onTap);
/// A grid container `name` filling the space between `top` and `bottom` (from the parent's
/// edges, between the side margins), cells `cell` apart by `spacing`, centred across.
Element& AddGrid(Element& parent, const std::string& name, float top, float bottom, Vec2 cell,
                 Vec2 spacing, int columns);
/// A shadowed text with the round's tags filled in, placed by PlaceAtTop, that rises in from
/// above after `inDelay`.
TweenTransition& AddHeading(Element& parent, const std::string& name, const std::string& key,
                            float size, float top, float height, const SharedLook& look,
                            float inDelay = 0);
/// A label child `name` stretched over `parent`, in white, sizing itself down to Theme's floor
/// from `size`; it lets taps through.
TextLabel& AddStretchedLabel(Element& parent, const std::string& name, float size,
                             const SharedLook& look);
/// Makes `e` a white tap button with the localized text `key` in the dark accent: a rounded
/// card image, a Button with tap sounds and a stretched label.
void MakeTextButton(Element& e, const std::string& key, const SharedLook& look);
/// A child `name` showing the localized text `key` in white over a dark-accent shadow: a
/// TextSetter and a TextGroup on it, labels "Shadow" and "Text" below.
Element& AddShadowedText(Element& parent, const std::string& name, const std::string& key,
                         float size, const SharedLook& look);

}  // namespace tells
