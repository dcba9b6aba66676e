#pragma once
// Compares the screen's shape with the reference shape of the canvas a component lives in.
// The category list scales its entries by min(GetWidthScale, 1), so they shrink on screens
// narrower than the reference and keep their size on wider ones.

namespace tells {

class Component;

class CanvasUtil {
public:
    /// Reference width / reference height of the nearest canvas scaler above the component;
    /// the screen's own aspect ratio (with a warning) when there is none.
    static float GetReferenceAspectRatio(const Component& component);
    /// Screen width / (reference aspect ratio x screen height): below 1 on a narrower screen.
    static float GetWidthScale(const Component& component);
    /// Screen height / (screen width / reference aspect ratio): below 1 on a less tall screen.
    static float GetHeightScale(const Component& component);
};

}  // namespace tells
