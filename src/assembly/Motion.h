#pragma once
// How the game moves, in one place: quick, springy arrivals, brisk departures that lean back
// before they go, short cascades down lists, and a short breath between screens.

namespace tells::Motion {

/// An element coming in, in seconds, settling with a gentle elastic wobble.
inline constexpr float kInTime = 0.35f;
/// Amplitude of that wobble: about a tenth past the goal, once.
inline constexpr float kInSettle = 0.65f;
/// An element going out, eased back.
inline constexpr float kOutTime = 0.25f;
/// The delay between two rows of a list coming in one after another.
inline constexpr float kCascadeStep = 0.06f;
/// The pause between two screens (half of it shows no screen, half the new one waiting).
inline constexpr float kScreenPause = 0.3f;
/// Extra distance beyond the screen edge for elements sliding in and out from the sides.
inline constexpr float kSlidePadding = 20;
/// The continue button follows the screen's content in by this much.
inline constexpr float kContinueButtonDelay = 0.15f;
/// How far below its place an element rising in starts.
inline constexpr float kRiseDistance = 400;

}  // namespace tells::Motion
