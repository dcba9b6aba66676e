#pragma once
// The web addresses the interface links to, in one place. An empty address hides what would
// open it: the menu's link buttons, the score screen's feedback button, and the popups that ask
// for a store review or point at the maker's other game. Only http and https addresses are
// ever opened.

#include <string_view>

namespace tells::LinkSettings {

/// The game's web site.
inline constexpr std::string_view kWebsiteUrl = "";
/// The privacy policy.
inline constexpr std::string_view kPrivacyUrl = "";
/// The feedback form.
inline constexpr std::string_view kFeedbackUrl = "";
/// The store pages for a review, per platform.
inline constexpr std::string_view kStoreUrl = "";
inline constexpr std::string_view kAndroidStoreUrl = "";
inline constexpr std::string_view kIosStoreUrl = "";
/// The maker's other game, Dunmerrow.
inline constexpr std::string_view kDunmerrowUrl = "";

}  // namespace tells::LinkSettings
