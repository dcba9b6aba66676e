#pragma once
// Checks that every text on screen reads against what is drawn behind it: the contrast of its
// face colour with the colours under its middle reaches 4.5:1, or 3:1 for large text.
//
// The audit walks the interface in drawing order (DrawnScene) and for each visible label lays
// every plain fill drawn before it under the middle of its text (the camera's colour first,
// gradients at that height, group and colour opacity included) to find its background. Pictures
// (emoji, silhouettes) are not backgrounds: their pixels are not known here, and the game's text
// never sits on one. Not counted: labels hidden by a fill drawn over them (a panel, the menu's
// dimmer), labels fading in or out, labels clipped away by a mask, and labels outside the window.
//
// Large text is 64 canvas units or more: on a phone about 400 points wide, the 1080 units of
// the canvas' width make 64 units about 24 points, the guidelines' large size.

#include <string>
#include <vector>

namespace tells {

class Interface;

namespace TextContrast {

inline constexpr double kNormalRatio = 4.5;
inline constexpr double kLargeRatio = 3.0;
inline constexpr float kLargeTextSize = 64;

struct Finding {
    std::string path;
    std::string text;
    double ratio = 0;
    double needed = 0;
};

/// The contrast a text of `fontSize` canvas units needs.
double Needed(float fontSize);

/// Every visible text of `ui` that reads at less than it needs, in drawing order.
std::vector<Finding> Audit(Interface& ui);

}  // namespace TextContrast
}  // namespace tells
