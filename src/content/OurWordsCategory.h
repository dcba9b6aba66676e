#pragma once
// Turns a record of the players' own words into a Category that plays like any other: its
// words table holds the record's words and its descriptions table their hints, the same in
// every interface language (the words are the group's, in the language they were written in);
// its questions are the shipped general questions ("general-1"), which work for any thing, and
// its names come from the shipped "general-2" with the group's name in every language and a
// description that counts the words and names their language.
//
// A general question that holds one of the category's words (as whole words, case and accents
// folded, in any language) would give that word away: it is left out of the category, as long
// as enough questions remain for the largest round.

#include <optional>
#include <string>
#include <vector>

#include "content/Category.h"
#include "content/LocalizedGDocData.h"
#include "content/OurWordsRecord.h"

namespace tells::OurWordsCategory {

/// The sheet of the shipped tables every such category shares.
inline constexpr const char* kGeneralSheet = "general";
/// The fewest questions a category keeps when leaving out the ones that give a word away.
inline constexpr int kMinQuestions = 24;
/// The rows of "general-2" after the seven rows of a names table: the phrase naming each
/// language ("in French"), in the order of the table's language columns, then the description
/// for words of a language the table does not name.
inline constexpr int kLanguagePhraseRow = 7;

/// "ourwords-{id}": the category's identifier, its sheet id and the name of its files.
std::string IdentifierOf(int id);
/// The id of a category of the players' own words; none for a shipped category.
std::optional<int> IdOf(const Category& category);
std::optional<int> IdOf(const std::string& identifier);

/// The category a record makes (the record as OurWordsRules::Tidy leaves it).
CategoryRef Build(int id, const OurWordsRecord& record);

/// The rows of `questions` in which no language holds one of `words` as whole words.
std::vector<int> QuestionsKeepingWordsSecret(const LocalizedGDocData& questions,
                                             const std::vector<OurWord>& words);

}  // namespace tells::OurWordsCategory
