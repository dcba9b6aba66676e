/*
 * Builds a display text by cutting it at the dollar signs and looking each piece up in a table of
 * names and getter functions. ReplaceTags() does the cutting, and ValueOf() chooses between a
 * table entry, a noun-class form and the piece itself. The getters go through small helpers that
 * turn a missing source into an empty string, so no getter has to check for one. Nothing is
 * cached.
 */
#include "text/TextTags.h"

#include "content/Category.h"
#include "content/Loco.h"
#include "content/QuestionMaster.h"
#include "text/SessionValues.h"
#include "toolkit/Provider.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace tells {
namespace {

using Getter = std::string (*)();

CategoryRef CurrentCategory() {
    const QuestionMaster* registry = QuestionMaster::Instance();
    return registry ? registry->currentCategory : nullptr;
}

std::string LocalString(const std::string& key) {
    const Loco* loco = Loco::Instance();
    return loco ? loco->GetString(key) : std::string();
}

/// Reads one value of the current category, "" without one.
template <class F>
std::string FromCategory(F&& read) {
    const CategoryRef category = CurrentCategory();
    return category ? std::forward<F>(read)(*category) : std::string();
}

/// Reads one value of the session, "" without one.
template <class F>
std::string FromSession(F&& read) {
    const SessionValues* session = Provider<SessionValues>::Get();
    return session ? std::forward<F>(read)(*session) : std::string();
}

// Without a session this gives an empty string, not "0", as the conversion runs only inside the
// reader.
std::string Number(SessionValues::Number number) {
    return FromSession(
        [number](const SessionValues& s) { return std::to_string(s.NumberValue(number)); });
}

std::string QuestionText() {
    const SessionValues* session = Provider<SessionValues>::Get();
    if (!session) return "";
    // Without a turn, rather nothing than the question of some other turn.
    const std::optional<std::int32_t> question = session->CurrentQuestionIndex();
    // Tests whether there is an index, not its value: index 0 is a question like any other.
    if (!question) return "";
    return FromCategory([&question](const Category& c) { return c.GetQuestion(*question); });
}

// The arguments are localization keys, not the words themselves. Without a registry the "what"
// form is used.
std::string WhatWord(const char* whatKey, const char* whoKey) {
    const QuestionMaster* registry = QuestionMaster::Instance();
    return LocalString(registry && registry->IsWhoCategory() ? whoKey : whatKey);
}

// The getters capture nothing, so they convert to plain function pointers and the table can be
// constexpr. Names are case-sensitive: "THING" and "thing" are two entries. The array size must
// match the list: a larger one would add an entry with an empty name and a null getter, which the
// empty piece before a leading "$" would match and call.
constexpr std::array<std::pair<std::string_view, Getter>, 26> kTags{{
    {"PLAYER",
     [] { return FromSession([](const SessionValues& s) { return s.ActivePlayerName(); }); }},
    {"TARGET",
     [] { return FromSession([](const SessionValues& s) { return s.TargetPlayerName(); }); }},
    {"CATEGORY",
     [] { return FromCategory([](const Category& c) { return c.GetCategoryName(); }); }},
    {"DESCRIPTION",
     [] { return FromCategory([](const Category& c) { return c.GetCategoryDescription(); }); }},
    {"WORD", [] { return FromCategory([](const Category& c) { return c.GetWord(); }); }},
    {"WORD_DESCRIPTION",
     [] { return FromCategory([](const Category& c) { return c.GetDescription(); }); }},
    {"CONFUSEDWORD",
     [] {
         // Needs both sources: the session gives the index and the category the word; if either is
         // missing the result is empty.
         return FromSession([](const SessionValues& s) {
             return FromCategory(
                 [&s](const Category& c) { return c.GetWord(s.ConfusedWordIndex()); });
         });
     }},
    {"CONFUSEDWORD_DESCRIPTION",
     [] {
         return FromSession([](const SessionValues& s) {
             return FromCategory(
                 [&s](const Category& c) { return c.GetDescription(s.ConfusedWordIndex()); });
         });
     }},
    {"GUESS",
     [] {
         return FromSession([](const SessionValues& s) {
             return FromCategory(
                 [&s](const Category& c) { return c.GetWord(s.GuessedWordIndex()); });
         });
     }},
    {"QUESTION", [] { return QuestionText(); }},
    {"THING", [] { return FromCategory([](const Category& c) { return c.GetThingUpper(); }); }},
    {"thing", [] { return FromCategory([](const Category& c) { return c.GetThingLower(); }); }},
    {"Article_thing",
     [] { return FromCategory([](const Category& c) { return c.GetArticleThingUpper(); }); }},
    {"article_thing",
     [] { return FromCategory([](const Category& c) { return c.GetArticleThingLower(); }); }},
    {"what", [] { return WhatWord("what", "who"); }},
    {"WHAT", [] { return WhatWord("WHAT", "WHO"); }},
    {"MINPLAYERS", [] { return Number(SessionValues::Number::MinPlayers); }},
    {"MAXPLAYERS", [] { return Number(SessionValues::Number::MaxPlayers); }},
    {"SCORE_MYVOTE", [] { return Number(SessionValues::Number::PointsForIndividualVote); }},
    {"SCORE_GROUPVOTE", [] { return Number(SessionValues::Number::PointsForGroupVote); }},
    {"SCORE_DODGE", [] { return Number(SessionValues::Number::PointsForDodge); }},
    {"SCORE_GUESS", [] { return Number(SessionValues::Number::PointsForGuess); }},
    {"ROUND", [] { return Number(SessionValues::Number::RoundsPlayed); }},
    {"ROUND_LIMIT", [] { return Number(SessionValues::Number::RoundLimit); }},
    {"SCORE_LIMIT", [] { return Number(SessionValues::Number::ScoreLimit); }},
    {"REMINDER", [] { return std::string(TextTags::kReminderText); }},
}};

std::string NounClassForm(std::string_view form) {
    std::string nounClass = FromCategory([](const Category& c) { return c.GetNounClass(); });
    // Covers a missing category as well as one with an empty noun class. The form "the" then reads
    // the key "the_A"; with a class "B" it would read "the_B".
    if (nounClass.empty()) nounClass = TextTags::kDefaultNounClass;
    return LocalString(std::string(form) + "_" + nounClass);
}

}  // namespace

// It is not told whether the piece stood between dollar signs, so a whole text that is exactly
// "WORD" is replaced as well.
std::string TextTags::ValueOf(std::string_view piece) {
    for (const auto& [name, value] : kTags) {
        if (piece == name) return value();
    }
    if (piece.starts_with('#')) return NounClassForm(piece.substr(1));
    return std::string(piece);
}

std::string TextTags::ReplaceTags(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    std::size_t begin = 0;
    // For "Pass to $PLAYER$ now" the signs are at 8 and 15, so the pieces are "Pass to ", "PLAYER"
    // and " now". The last piece has no sign after it and ends the loop. Values go straight into
    // `result` and are not cut again, so a "$" within a player's name stays.
    while (true) {
        const std::size_t end = text.find('$', begin);
        const std::string_view piece =
            text.substr(begin, end == std::string_view::npos ? text.npos : end - begin);
        result += ValueOf(piece);
        if (end == std::string_view::npos) break;
        begin = end + 1;
    }
    return result;
}

}  // namespace tells
