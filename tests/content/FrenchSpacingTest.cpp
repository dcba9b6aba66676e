// French puts a no-break space before "?", "!", ":" and ";": every French text of the shipped
// tables (words, questions, names, descriptions and interface texts) and every reminder the game
// builds from a French question has one there (U+00A0, or the narrow U+202F), and never an
// ordinary space, which would let the mark wrap onto a line of its own.

#include <gtest/gtest.h>

#include "content/ShippedContent.h"
#include "engine/Utf8.h"

namespace tells {
namespace {

using test::Cell;
using test::Faults;
using test::RowLines;

bool IsDoublePunctuation(char32_t c) {
    return c == U'?' || c == U'!' || c == U':' || c == U';';
}

/// What is wrong with the spacing of `text`, one line per mark ("" when all is right).
std::string SpacingFaults(std::string_view text) {
    std::string faults;
    char32_t previous = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 0;
        const char32_t c = Utf8::Decode(text, at, &length);
        if (IsDoublePunctuation(c) && at > 0 && previous != 0x00A0 && previous != 0x202F &&
            !IsDoublePunctuation(previous)) {  // "?!" needs one space, before the first mark
            faults += fmt::format(
                "{}\"{}\" after \"{}\"", faults.empty() ? "" : ", ", Utf8::Encode(c),
                previous == U' ' ? std::string("an ordinary space") : Utf8::Encode(previous));
        }
        previous = c;
        at += length;
    }
    return faults;
}

std::string WithoutMarkers(std::string text) {
    std::erase(text, '%');
    return text;
}

class FrenchSpacingTest : public ::testing::Test {
protected:
    test::ShippedGame game;
};

TEST_F(FrenchSpacingTest, TheRuleFindsOrdinaryAndMissingSpaces) {
    EXPECT_EQ(SpacingFaults("Qui joue\u00A0?"), "");
    EXPECT_EQ(SpacingFaults("Quoi\u202F?!"), "");
    EXPECT_EQ(SpacingFaults("Qui joue ?"), "\"?\" after \"an ordinary space\"");
    EXPECT_EQ(SpacingFaults("Note : oui; non"),
              "\":\" after \"an ordinary space\", \";\" after \"i\"");
}

TEST_F(FrenchSpacingTest, EveryFrenchTableTextHasANoBreakSpaceBeforeItsMarks) {
    Faults faults;
    for (Category* category : game.WithGeneral()) {
        for (const LocalizedGDocData* table :
             {&category->words, &category->questions, &category->names, &category->descriptions}) {
            const RowLines lines(table->filePath);
            for (int row = 0; row < table->RowCount(); ++row) {
                const std::string text = WithoutMarkers(Cell(*table, "FR", row));
                if (const std::string wrong = SpacingFaults(text); !wrong.empty()) {
                    faults.Add(
                        fmt::format("{}, FR: \"{}\": {}; put a no-break space (U+00A0) "
                                    "before the mark",
                                    lines.Where(row), text, wrong));
                }
            }
        }
    }
    const GDocData loco(Loco::creationSettings.locSheetId, "");
    const RowLines lines(loco.filePath);
    for (int row = 0; row < loco.RowCount(); ++row) {
        const std::string text = Cell(loco, "FR", row);
        if (const std::string wrong = SpacingFaults(text); !wrong.empty()) {
            faults.Add(
                fmt::format("{} (key {}), FR: \"{}\": {}; put a no-break space (U+00A0) "
                            "before the mark",
                            lines.Where(row), loco.GetDataAt(0, row), text, wrong));
        }
    }
    EXPECT_GT(loco.RowCount(), 0) << "loco-0.txt has no rows";
    EXPECT_TRUE(faults.Empty()) << faults;
}

TEST_F(FrenchSpacingTest, EveryFrenchReminderEndsWithANoBreakSpaceAndItsQuestionMark) {
    game.loco->SetLanguage("FR");
    Faults faults;
    for (Category* category : game.WithGeneral()) {
        const RowLines lines(category->questions.filePath);
        for (int row = 0; row < category->questions.RowCount(); ++row) {
            category->currentQuestions = {row};
            const std::string reminder = category->GetQuestionReminder(0, 21);
            const std::string wrong = SpacingFaults(reminder);
            if (!wrong.empty() || !reminder.ends_with("\u00A0?")) {
                faults.Add(fmt::format(
                    "{}, FR: the reminder \"{}\" of \"{}\" {}", lines.Where(row), reminder,
                    Cell(category->questions, "FR", row),
                    wrong.empty() ? "must end with a no-break space and \"?\"" : "has " + wrong));
            }
        }
    }
    EXPECT_TRUE(faults.Empty()) << faults;
}

}  // namespace
}  // namespace tells
