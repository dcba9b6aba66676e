#pragma once
// How much content a category needs, in one place: the count floors that the content test
// holds every shipped category to, and the bar for variety that the draw simulation checks
// with the game's own draws. docs/CONTENT.md states the same rules for authors.

#include <algorithm>
#include <array>
#include <string_view>

namespace tells::test {

// ---- the count floors ----
//
// Today's floors. Every category other than the core ones holds 80 words; the core ones go on
// growing to 100 (three of them are near 60 today). Every category asks 60 questions or more,
// most of them past 100; the players' category asks 101.

/// The categories that groups replay most, held to the higher word floor.
inline constexpr std::array<std::string_view, 9> kCoreCategories{
    "Food", "Animals", "Jobs", "Home", "Town", "Countries", "Sports", "Clothes", "Transport"};

inline constexpr int kMinWordsCore = 60;
inline constexpr int kMinWordsOther = 80;
inline constexpr int kMinQuestions = 60;
/// The players' category (its words are the players' names).
inline constexpr int kMinQuestionsWho = 101;

inline bool IsCoreCategory(std::string_view name) {
    return std::find(kCoreCategories.begin(), kCoreCategories.end(), name) != kCoreCategories.end();
}
inline int MinWords(std::string_view name) {
    return IsCoreCategory(name) ? kMinWordsCore : kMinWordsOther;
}
inline int MinQuestions(bool isWhoCategory) {
    return isWhoCategory ? kMinQuestionsWho : kMinQuestions;
}

// ---- the bar for variety ----
//
// The draw simulation runs on every category: a category meets the bar by its content alone,
// and one that grows past it needs no change to the test. The only exceptions are the two lists
// below, which may only shrink: a listed category that meets the bar fails the test until it
// leaves its list.

/// A group plays one category for this many rounds from a fresh history...
inline constexpr int kSimulatedRounds = 20;
/// ...and sees no secret word twice in at least this share of the simulated histories.
inline constexpr double kMinShareWithoutRepeatedWord = 0.95;
/// How many histories the simulation plays per category (with a fixed seed).
inline constexpr int kSimulatedHistories = 1000;

/// A round of this many players with two question passes (so 20 questions a round)...
inline constexpr int kQuestionRoundPlayers = 10;
inline constexpr int kQuestionRoundPasses = 2;
/// ...repeats no question before this round, in any simulated game.
inline constexpr int kFirstRoundAQuestionMayRepeat = 6;
/// How many games of question rounds the simulation plays per category.
inline constexpr int kSimulatedQuestionGames = 200;

/// Categories whose words cannot meet the bar yet: with the game's draw rules (an older word
/// comes back into the pool after one draw in five) even a list of 100 words repeats a secret
/// word within 20 rounds in about a fifth of the histories. The six categories added after the
/// list was made (80 to 90 words each) are listed for the same reason.
inline constexpr std::array<std::string_view, 22> kWordsBelowTheBarYet{
    "Food",   "Animals", "Jobs",        "Sports",   "Town",      "Home", "Clothes", "Transport",
    "Nature", "School",  "Music",       "Holidays", "Countries", "Sea",  "Space",   "FairyTales",
    "Toys",   "Body",    "Superpowers", "Party",    "Actions",   "Tech"};

/// Categories whose questions cannot meet the bar yet: 20 questions a round without a repeat
/// for five rounds need more than 100 questions. Every shipped category asks that many now.
inline constexpr std::array<std::string_view, 0> kQuestionsBelowTheBarYet{};

template <std::size_t N>
bool IsListed(const std::array<std::string_view, N>& list, std::string_view name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace tells::test
