// Words compared as a player reads them: case and accents fold away, and one cell holds another
// only word by word.

#include "content/WordFolding.h"

#include <gtest/gtest.h>

namespace tells {
namespace {

using test::ContainsWords;
using test::Folded;
using test::FoldedWords;

TEST(WordFoldingTest, CaseAccentsAndMarksFoldAway) {
    // "Qui joue" is followed by a no-break space and a question mark, two separators in a row that
    // must leave no trailing space. The cell of spaces holds no words and folds to an empty
    // string.
    const std::pair<const char*, const char*> cases[] = {
        {"Étoile filante", "etoile filante"},
        {"Crème brûlée", "creme brulee"},
        {"Œuf d'or", "oeuf d or"},
        {"Großer Wagen", "grosser wagen"},
        {"Chauve-souris", "chauve souris"},
        {"Qui joue\u00A0?", "qui joue"},
        {"Piña", "pina"},
        {"  ", ""},
    };
    for (const auto& [text, folded] : cases) EXPECT_EQ(Folded(text), folded) << text;
}

TEST(WordFoldingTest, OneCellHoldsAnotherOnlyWordByWord) {
    struct Case {
        const char* whole;
        const char* part;
        bool contains;
    };
    // "Tennis" does not hold "Table tennis", since the part has more words than the whole. "Ciel
    // étoilé" holds "Étoile" because both "étoilé" and "Étoile" fold to "etoile". The last case
    // fixes that an empty part is never contained.
    const Case cases[] = {
        {"Full moon", "Moon", true},          {"Moonlight", "Moon", false},
        {"Cable car", "Car", true},           {"Carriage", "Car", false},
        {"Estrella fugaz", "estrella", true}, {"Table tennis", "Tennis", true},
        {"Tennis", "Table tennis", false},    {"Calça de moletom", "Moletom", true},
        {"Ciel étoilé", "Étoile", true},      {"Sweatpants", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ContainsWords(FoldedWords(c.whole), FoldedWords(c.part)), c.contains)
            << c.part << " in " << c.whole;
    }
}

}  // namespace
}  // namespace tells
