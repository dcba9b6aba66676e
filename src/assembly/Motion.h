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
/// After the secret card has turned, the continue button waits this long: enough that a
/// double tap on the card cannot pass the device on unseen, short enough not to wait for it.
inline constexpr float kSecretContinueDelay = 1.0f;
/// How far below its place an element rising in starts.
inline constexpr float kRiseDistance = 400;

/// The out reveal, from the tap that starts it: the vote result, the announcement and the name
/// window, the names racing past under the drumroll, the result with its flash and colour, then
/// the points and the button; about 4.5 s in all, and a tap skips to the result.
namespace Reveal {
inline constexpr float kVoteResultDelay = 0.2f;
/// From the vote result to the announcement, and from it to the name window.
inline constexpr float kAnnouncementDelay = 0.7f;
inline constexpr float kWindowCascade = 0.25f;
inline constexpr float kNamesDelay = 0.35f;
/// The names racing past, as long as the drumroll under them.
inline constexpr float kScrollTime = 2.6f;
inline constexpr int kMinNameCount = 16;
/// From the result to the points, and on to the button.
inline constexpr float kPointsDelay = 0.25f;
inline constexpr float kButtonDelay = 0.2f;
/// The same after a tap skipped to the result.
inline constexpr float kSkippedPointsDelay = 0.15f;
inline constexpr float kSkippedButtonDelay = 0.15f;
inline constexpr float kFlashTime = 0.5f;
inline constexpr float kTintTime = 0.3f;
}  // namespace Reveal

}  // namespace tells::Motion
