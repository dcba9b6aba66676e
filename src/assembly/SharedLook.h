#pragma once
// The shared look of the templates: which of the style's shared materials (the current
// category's colours) each kind of graphic takes, with Theme's colours when no style has been
// assembled, and the small building blocks every screen uses (stretched labels, white text
// with a dark shadow, the bottom place of a screen).
//
// Take SharedLook::Current() inside a template's builder, so that each copy picks up the
// materials the style holds when the copy is made.

#include <string>

#include "engine/Vec2.h"
#include "engine/draw/Material.h"
#include "engine/draw/TextMaterial.h"

namespace tells {

class Element;
class Image;
class TextLabel;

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
/// A label child `name` stretched over `parent`, in white, sizing itself down to Theme's floor
/// from `size`; it lets taps through.
TextLabel& AddStretchedLabel(Element& parent, const std::string& name, float size, const SharedLook& look);
/// Makes `e` a white tap button with the localized text `key` in the dark accent: a rounded
/// card image, a Button with tap sounds and a stretched label.
void MakeTextButton(Element& e, const std::string& key, const SharedLook& look);
/// A child `name` showing the localized text `key` in white over a dark-accent shadow: a
/// TextSetter and a TextGroup on it, labels "Shadow" and "Text" below.
Element& AddShadowedText(Element& parent, const std::string& name, const std::string& key, float size,
                         const SharedLook& look);

}  // namespace tells
