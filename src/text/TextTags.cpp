#include "text/TextTags.h"

#include "content/Category.h"
#include "content/Loco.h"
#include "content/QuestionMaster.h"
#include "core/GameManager.h"

#include <array>
#include <cstdint>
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
    const GameManager* session = GameManager::Instance();
    return session ? std::forward<F>(read)(*session) : std::string();
}

std::string Number(std::int32_t GameManager::*field) {
    return FromSession([field](const GameManager& s) { return std::to_string(s.*field); });
}

std::string QuestionText() {
    const GameManager* session = GameManager::Instance();
    if (!session) return "";
    const bool hasTurn =
        session->currentQuestionIndex >= 0 &&
        static_cast<std::size_t>(session->currentQuestionIndex) < session->questions.size();
    const Question turn = session->CurrentQuestion();  // says so in the log when there is no turn
    // Without a turn, rather nothing than the question of some other turn.
    if (!hasTurn) return "";
    return FromCategory([&turn](const Category& c) { return c.GetQuestion(turn.questionIndex); });
}

std::string WhatWord(const char* whatKey, const char* whoKey) {
    const QuestionMaster* registry = QuestionMaster::Instance();
    return LocalString(registry && registry->IsWhoCategory() ? whoKey : whatKey);
}

constexpr std::array<std::pair<std::string_view, Getter>, 25> kTags{{
    {"PLAYER",
     [] { return FromSession([](const GameManager& s) { return s.ActivePlayerName(); }); }},
    {"TARGET",
     [] { return FromSession([](const GameManager& s) { return s.TargetPlayerName(); }); }},
    {"CATEGORY",
     [] { return FromCategory([](const Category& c) { return c.GetCategoryName(); }); }},
    {"DESCRIPTION",
     [] { return FromCategory([](const Category& c) { return c.GetCategoryDescription(); }); }},
    {"WORD", [] { return FromCategory([](const Category& c) { return c.GetWord(); }); }},
    {"WORD_DESCRIPTION",
     [] { return FromCategory([](const Category& c) { return c.GetDescription(); }); }},
    {"CONFUSEDWORD",
     [] {
         return FromSession([](const GameManager& s) {
             return FromCategory([&s](const Category& c) { return c.GetWord(s.confusedWord); });
         });
     }},
    {"CONFUSEDWORD_DESCRIPTION",
     [] {
         return FromSession([](const GameManager& s) {
             return FromCategory(
                 [&s](const Category& c) { return c.GetDescription(s.confusedWord); });
         });
     }},
    {"GUESS",
     [] {
         return FromSession([](const GameManager& s) {
             return FromCategory([&s](const Category& c) { return c.GetWord(s.guessedWord); });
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
    {"MINPLAYERS", [] { return Number(&GameManager::minPlayers); }},
    {"MAXPLAYERS", [] { return Number(&GameManager::maxPlayers); }},
    {"SCORE_MYVOTE", [] { return Number(&GameManager::pointsForIndividualVote); }},
    {"SCORE_GROUPVOTE", [] { return Number(&GameManager::pointsForGroupVote); }},
    {"SCORE_DODGE", [] { return Number(&GameManager::pointsForDodge); }},
    {"SCORE_GUESS", [] { return Number(&GameManager::pointsForGuess); }},
    {"ROUND", [] { return Number(&GameManager::roundsPlayed); }},
    {"ROUND_LIMIT", [] { return Number(&GameManager::roundLimit); }},
    {"REMINDER", [] { return std::string(TextTags::kReminderText); }},
}};

std::string NounClassForm(std::string_view form) {
    std::string nounClass = FromCategory([](const Category& c) { return c.GetNounClass(); });
    if (nounClass.empty()) nounClass = TextTags::kDefaultNounClass;
    return LocalString(std::string(form) + "_" + nounClass);
}

}  // namespace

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
