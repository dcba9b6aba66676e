#pragma once
// The screen the interface is shown on: its size in pixels (the drawable size, so hi-DPI
// windows count real pixels), its safe area, and how many pixels make one window point.
//
// One Display lives on the root of each interface, made on first use. The platform sets it when
// the window opens or changes size; tests set it to try phone shapes. Until it is set it
// reports a 1080 x 1920 portrait screen.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Vec2.h"

namespace tells {

class Interface;

struct SafeAreaInsets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    friend constexpr bool operator==(const SafeAreaInsets&, const SafeAreaInsets&) = default;
};

class Display : public Component {
public:
    /// The screen of `ui`; during tear-down a detached screen with the last known values.
    static Display& Of(Interface& ui);
    /// The screen of the current application context's interface.
    static Display& Current();

    int Width() const { return width_; }
    int Height() const { return height_; }
    Vec2 Size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    /// The part of the screen free of notches and rounded corners, in pixels with y up from
    /// the bottom-left (the whole screen unless insets are set).
    Rect SafeArea() const;
    const SafeAreaInsets& Insets() const { return insets_; }
    float PixelsPerPoint() const { return pixelsPerPoint_; }

    /// A size of zero or less is ignored (a minimised window reports 0 x 0).
    void SetSize(int width, int height);
    /// Insets in pixels from each edge; negative values count as 0.
    void SetSafeAreaInsets(SafeAreaInsets insets);
    void SetPixelsPerPoint(float pixelsPerPoint);

    /// Raised after the size or the safe area changed.
    Event<> OnChanged;

private:
    void Changed();

    int width_ = 1080;
    int height_ = 1920;
    SafeAreaInsets insets_;
    float pixelsPerPoint_ = 1;
};

}  // namespace tells
