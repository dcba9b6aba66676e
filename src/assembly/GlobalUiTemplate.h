#pragma once
// The overlay above every screen: the slide-out menu with its tab, its backdrop and its lists
// (the main list, the how-to pages, the settings), and GlobalUI with its input blocker and the
// two popups (the store review request and the Dunmerrow advertisement).
//
// The menu hangs above the top edge of the screen; its tab shows at the top right corner and
// pulls it down (a tap toggles it, a drag follows the finger). The session gets the panel, the
// menu, the how-to list and the tab's transition, so the back key closes the menu and the
// registration screen brings the tab in.
//
// Named elements (tests and driver scripts find them by name): "GlobalUI" holding
// "MenuCloser" (the backdrop), "MenuPanel" ("MenuPanelBackground", "MenuTab" with "TabBar1"
// to "TabBar3", "Menu"), "InputBlocker", "ReviewPopUp" and "DunmerrowPopUp".
// "Menu" holds the lists:
// - "MainMenu": "MenuTitle", "HowToButton", "SettingsButton", "WebsiteButton", "PrivacyButton",
//   "FeedbackButton";
// - "HowToMenu": "HowToTitle", "HowToCard" ("HowToPage1" to "HowToPage7", each with "Heading"
//   and "Body"; "PageDots" with "PageDot1" ...), "HowToNav" ("PreviousPageButton",
//   "NextPageButton"), "HowToBackButton";
// - "SettingsMenu": "SettingsTitle", "LanguageEN_US", "LanguageFR", "LanguageDE", "LanguageES",
//   "LanguagePT_BR" (each with "Selected"), "SoundButton" ("Icon", "Text"),
//   "SettingsBackButton".
// Each popup holds "Title", "Body", "SureButton", "LaterButton" and "NeverButton". Every
// button's label is its child "Text".

namespace tells {

class Element;

/// Builds the overlay as the last child of `canvas` (above the screens' safe area) and hands
/// the menu to the session.
void AssembleGlobalUi(Element& canvas);

/// Puts the popup decision (ReviewPopup) on `element` with the game's settings: it runs when
/// the element first becomes active. A popup whose address is not set is never offered.
void AddReviewPopup(Element& element);

/// How many how-to pages the menu holds.
inline constexpr int kHowToPageCount = 7;

}  // namespace tells
