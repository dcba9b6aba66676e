// The scan that finds the localization keys the code names: each way of naming a key is found
// with its line, and literal texts, language codes, comments and built keys are not keys.

#include "content/SourceKeys.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tells::test {
namespace {

// Drops file and line and sorts the texts. Duplicates stay, so a key found twice shows up as two
// entries.
std::vector<std::string> Keys(std::string_view code) {
    std::vector<std::string> out;
    for (const KeyUse& use : FindKeysInCode(code, "x.cpp")) out.push_back(use.key);
    std::sort(out.begin(), out.end());
    return out;
}

// Each snippet is compared with a list of exactly one key, so a missed key, an extra one and one
// found twice all fail. The snippets are only scanned as text and need not compile.
TEST(SourceKeysTest, FindsEveryWayTheCodeNamesAKey) {
    struct Case {
        const char* code;
        const char* key;
    };
    // The filter on language names looks at the function or variable, not at the literal, so
    // GetString("Language") counts. In the last case "Title" is dropped because "name" does not
    // end in "Key".
    const Case cases[] = {
        {R"(label = loco->GetString("Language");)", "Language"},
        {R"(Loco::Instance()->GetString( "WHO" ))", "WHO"},
        {R"(setter->SetKey("VoteConfirmButton");)", "VoteConfirmButton"},
        {R"(setter.SetKey("VoteConfusedButton", false);)", "VoteConfusedButton"},
        {R"(button.SetTextKey("Continue");)", "Continue"},
        {R"(title(LocKey("GameOver"));)", "GameOver"},
        {R"(text.stringKey = "NewBanner";)", "NewBanner"},
        {R"(Overview{.continueKey = "FirstQuestionRound", .spacing = 4};)", "FirstQuestionRound"},
        {R"(std::string onKey = "SettingsSoundOn";)", "SettingsSoundOn"},
        {R"(std::string offKey{"SettingsSoundOff"};)", "SettingsSoundOff"},
        {R"(constexpr std::string_view kTieKey = "VoteResultsTie";)", "VoteResultsTie"},
        {R"(AddText(root, {.name = "Title", .key = "GameOver"});)", "GameOver"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Keys(c.code), std::vector<std::string>{c.key}) << c.code;
    }
}

TEST(SourceKeysTest, LiteralTextsLanguagesSoundsCommentsAndBuiltKeysAreNoKeys) {
    // The cases fail at different steps: "Tells" at the true flag, "FR" at the name filter,
    // "Language_" at the plus sign after it, "Raw" at the blanking, and Key::Space because it is
    // no literal. In the Log::Info case the slashes stand inside a string, so the scan must not
    // start a comment there.
    const char* cases[] = {
        R"(setter.SetKey("Tells", true);)",
        R"(button.languageKey = "FR";)",
        R"(Loco::creationSettings = {.locSheetId = "loco", .defaultLanguageKey = "EN_US"};)",
        R"(clickSoundKey = "TapButtonDown";)",
        R"(loco->SetLanguage("DE");)",
        R"(Loco::LanguageKeyForLocale("pt-BR");)",
        R"(label = loco->GetString("Language_" + languageKey);)",
        R"(// setter.SetKey("Commented");)",
        R"(/* stringKey = "Blocked"; */)",
        R"(Log::Info("call SetKey(\"Quoted\") // here");)",
        R"(auto s = R"x(GetString("Raw"))x";)",
        R"(if (stringKey == "Empty") return;)",
        R"(input.GetKey(Key::Space);)",
    };
    for (const char* code : cases) {
        EXPECT_TRUE(Keys(code).empty()) << code;
    }
}

TEST(SourceKeysTest, ReportsTheLineOfEachKey) {
    const auto uses = FindKeysInCode(
        "// one\n/* two\n three */\nsetter.SetKey(\"Here\");\nx = 1;\nstringKey =\n    "
        "\"There\";\n",
        "screens/X.cpp");
    // Stops the test on a wrong count, since the checks below index both entries.
    ASSERT_EQ(uses.size(), 2u);
    EXPECT_EQ(uses[0].key, "Here");
    EXPECT_EQ(uses[0].line, 4);
    EXPECT_EQ(uses[0].file, "screens/X.cpp");
    EXPECT_EQ(uses[1].key, "There");
    EXPECT_EQ(uses[1].line, 7);
}

}  // namespace
}  // namespace tells::test
