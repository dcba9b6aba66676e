#pragma once
// Keeps several text labels (a text and its shadow copy, say) showing the same text at the
// same size. Other components write `text` (or the sizes) and the group applies the change to
// every label once, late in the frame; a frame in which nothing changed costs nothing.
//
// The labels are every active TextLabel on the group's element and below it when the group
// first becomes active.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace tells {

class TextLabel;

class TextGroup : public Component {
public:
    /// The text every label of the group shows.
    std::string text;
    /// The labels size their text automatically between `minFontSize` and `fontSize`.
    bool autoSize = false;
    /// The text size; with `autoSize`, the largest size.
    float fontSize = 54;
    /// With `autoSize`, the smallest size.
    float minFontSize = 36;
    /// Found when the group first becomes active; a label destroyed since reads as gone.
    std::vector<Handle<TextLabel>> textComponents;

    // The values last applied to the labels.
    std::string _text;
    bool _autoSize = false;
    float _fontSize = 0;
    float _minFontSize = 0;

    /// Applies the group's text and sizes to every label.
    void UpdateTextComponents();

protected:
    void Awake() override;
    // Late in the frame, so that a text written during this frame's updates and routines is
    // on screen in this frame already.
    void LateUpdate() override;

private:
    bool Changed() const;
    void RememberApplied();
};

}  // namespace tells
