#pragma once
// The game's visual language in one place, in reference units of the 1080 x 1920 canvas:
// margins, corner radii, type sizes, button sizes and the default colours. Change a value here
// and the whole interface changes together.

#include "engine/Vec2.h"
#include "engine/draw/ColorMath.h"

namespace tells::Theme {

inline constexpr Vec2 kReference{1080, 1920};

// Spacing.
inline constexpr float kSideMargin = 64;
inline constexpr float kBlockGap = 48;
/// From the top edge to a screen's title.
inline constexpr float kScreenTop = 48;
/// How far the menu's tab hangs down into the screen at the top right; anything in that
/// corner starts below it.
inline constexpr float kMenuTabReach = 64;
inline constexpr float kTitleHeight = 150;
/// A row of a list: the screen's width between the side margins.
inline constexpr float kRowWidth = kReference.x - 2 * kSideMargin;

// Corners.
inline constexpr float kCardRadius = 48;
inline constexpr float kButtonRadius = 40;

// Type, and the share of each size that auto-sizing may shrink a text to.
inline constexpr float kTitleSize = 96;
inline constexpr float kHeadingSize = 72;
inline constexpr float kBodySize = 54;
inline constexpr float kSmallSize = 40;
inline constexpr float kAutoSizeFloor = 0.7f;
inline constexpr float kShadowOffset = 8;

// Buttons: at least a thumb's width on a phone.
inline constexpr float kButtonMinHeight = 150;
inline constexpr float kButtonMinWidth = 360;
inline constexpr float kContinueButtonHeight = 180;
/// The height above the bottom edge at which the continue button ends.
inline constexpr float kAboveContinueButton = kBlockGap + kContinueButtonHeight;

// Colours before a category's style takes over.
inline constexpr Color kBackground = Hex(0x5b4bd1);
inline constexpr Color kBackgroundGradient = Hex(0x8f6ff0);
inline constexpr Color kText = Hex(0xffffff);
inline constexpr Color kCard = Hex(0xffffff);
inline constexpr Color kDarkAccent = Hex(0x2e2275);

// Outcomes, the same in every category: a catch, a right guess (green); an escape, a wrong
// guess (orange). Both are dark enough for white text; the screen takes a veil of them.
inline constexpr Color kGoodOutcome = Hex(0x15803d);
inline constexpr Color kBadOutcome = Hex(0xc2410c);
inline constexpr float kOutcomeVeil = 0.6f;
inline constexpr Color kFlash = Hex(0xffffff);
inline constexpr float kFlashPeak = 0.75f;

}  // namespace tells::Theme
