/*
 * Feeds script text straight to ScriptParser::Parse and checks what comes back, without starting a
 * game or reading a file. A good script gives its commands in the order written, each with its
 * kind, its source line and the fields that kind uses. A bad one gives a message and, where the
 * tests check it, the line of the mistake. The tests assert Ok() before they index into the
 * commands, and they match messages by fragment, so the wording around a fragment may change.
 */
#include "app/ScriptParser.h"

#include <gtest/gtest.h>

#include <string>

namespace tells {
namespace {

using Kind = ScriptCommand::Kind;

TEST(ScriptParserTest, ReadsEveryCommandAndSkipsCommentsAndBlankLines) {
    // The text opens with a UTF-8 byte order mark, mixes CRLF and LF line ends and has no line end
    // after its last command; none of this may leak into the values. Were the mark kept, the first
    // line would no longer begin with # and would be read as a command.
    const ParsedScript script = ScriptParser::Parse(
        "\xEF\xBB\xBF# opening the menu\r\n"
        "\n"
        "tap Menu/Settings/Sound\r\n"
        "   tap \"Main Camera\"  \n"
        "type Zoë et Chloé\n"
        "type \" lead and trail \"\n"
        "key back\n"
        "key backspace\n"
        "wait 0.25\n"
        "expect-screen RegistrationScreen\n"
        "expect-text Score 12 points\n"
        "expect-text \"Play Button/Label\" \"\"\n"
        "screenshot out/first screen.png\n"
        "dump-ui ui.json\n"
        "scroll-to-end CategoryViewport\n"
        "set-clipboard TELLS-ABC DEF");
    ASSERT_TRUE(script.Ok()) << script.error;
    // Sixteen lines less one comment and one blank line leave fourteen commands.
    ASSERT_EQ(script.commands.size(), 14u);
    const auto& c = script.commands;
    EXPECT_EQ(c[0].kind, Kind::Tap);
    EXPECT_EQ(c[0].target, "Menu/Settings/Sound");
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].target, "Main Camera");
    EXPECT_EQ(c[2].kind, Kind::Type);
    // Unquoted text runs to the end of the line with its inner spaces kept. Spaces at either end
    // survive only inside quotes, as c[3] shows.
    EXPECT_EQ(c[2].text, "Zoë et Chloé");
    EXPECT_EQ(c[3].text, " lead and trail ");
    EXPECT_EQ(c[4].key, Key::Back);
    EXPECT_EQ(c[5].key, Key::Backspace);
    EXPECT_FLOAT_EQ(c[6].seconds, 0.25f);
    EXPECT_EQ(c[7].text, "RegistrationScreen");
    // Without quotes the first word is the element's name and the rest of the line is the expected
    // text. A name with a space in it therefore needs quotes, as in c[9].
    EXPECT_EQ(c[8].target, "Score");
    EXPECT_EQ(c[8].text, "12 points");
    EXPECT_EQ(c[9].target, "Play Button/Label");
    // A quoted empty string counts as an argument that was given, whereas leaving the text out is
    // a mistake.
    EXPECT_EQ(c[9].text, "");
    EXPECT_EQ(c[10].kind, Kind::Screenshot);
    EXPECT_EQ(c[10].target, "out/first screen.png");
    EXPECT_EQ(c[11].kind, Kind::DumpUi);
    EXPECT_EQ(c[11].line, 14);
    EXPECT_EQ(c[12].kind, Kind::ScrollToEnd);
    EXPECT_EQ(c[12].target, "CategoryViewport");
    EXPECT_EQ(c[13].kind, Kind::SetClipboard);
    EXPECT_EQ(c[13].text, "TELLS-ABC DEF");
}

TEST(ScriptParserTest, AMistakeNamesItsLineBeforeAnythingRuns) {
    struct Case {
        const char* script;
        int line;
        const char* error;
    };
    // In the wait cases, 1e9 and nan are forms a C++ number reader accepts, so the parser must
    // check the range as well as the syntax, and 2s shows that the whole word has to be the
    // number. 99999999999 is beyond a 32-bit int and must be refused, not wrapped.
    const Case cases[] = {
        {"tap A\nclick B\n", 2, "unknown command 'click'"},
        {"tap\n", 1, "tap: an argument is missing"},
        {"# ok\nkey escape\n", 2, "unknown key 'escape'"},
        {"wait soon\n", 1, "wait needs a number of seconds"},
        {"wait -1\n", 1, "wait needs a number"},
        {"wait 1e9\n", 1, "wait needs a number"},
        {"wait nan\n", 1, "wait needs a number"},
        {"wait 2s\n", 1, "wait needs a number"},
        {"tap \"Main Camera\n", 1, "a quote is not closed"},
        {"tap \"A\" B\n", 1, "unexpected text after the quoted argument: B"},
        {"\n\nexpect-text Score\n", 3, "expect-text needs a name and a text"},
        {"set-mode chaos\n", 1, "unknown mode 'chaos'"},
        {"set-clipboard\n", 1, "set-clipboard: an argument is missing"},
        {"scroll-to-end\n", 1, "scroll-to-end: an argument is missing"},
        {"set-limits 3\n", 1, "set-limits needs a number of rounds and a score"},
        {"set-limits\n", 1, "set-limits needs a number of rounds and a score"},
        {"set-limits -1 0\n", 1, "set-limits needs whole numbers"},
        {"set-limits 3 ten\n", 1, "set-limits needs whole numbers"},
        {"set-limits 2.5 0\n", 1, "set-limits needs whole numbers"},
        {"set-limits 3 0 1\n", 1, "set-limits needs whole numbers"},
        {"set-limits 99999999999 0\n", 1, "set-limits needs whole numbers"},
    };
    for (const Case& c : cases) {
        const ParsedScript script = ScriptParser::Parse(c.script);
        EXPECT_FALSE(script.Ok()) << c.script;
        EXPECT_EQ(script.errorLine, c.line) << c.script;
        EXPECT_NE(script.error.find(c.error), std::string::npos)
            << c.script << " -> " << script.error;
    }
}

TEST(ScriptParserTest, WaitsForAStateTakeANameAndAtMostSomeSeconds) {
    const ParsedScript script = ScriptParser::Parse(
        "wait-for-screen VoteScreen\n"
        "wait-until-tappable \"Play Button\" 3.5\n"
        "wait-until-tappable Menu/Settings/Sound  12 \n");
    ASSERT_TRUE(script.Ok()) << script.error;
    ASSERT_EQ(script.commands.size(), 3u);
    const auto& c = script.commands;
    EXPECT_EQ(c[0].kind, Kind::WaitForScreen);
    EXPECT_EQ(c[0].text, "VoteScreen");
    // With no number given, the command carries the default timeout instead of zero.
    EXPECT_FLOAT_EQ(c[0].seconds, ScriptParser::kDefaultStateTimeout);
    EXPECT_EQ(c[1].kind, Kind::WaitUntilTappable);
    EXPECT_EQ(c[1].target, "Play Button");
    EXPECT_FLOAT_EQ(c[1].seconds, 3.5f);
    EXPECT_EQ(c[2].target, "Menu/Settings/Sound");
    // The doubled space before 12 and the one after it belong to neither the name nor the number.
    EXPECT_FLOAT_EQ(c[2].seconds, 12);

    struct Case {
        const char* script;
        const char* error;
    };
    // What follows the name must be one number above 0 and within the limit. "Play soon" is thus
    // an error and not a name of two words, and a second number is refused as well.
    for (const Case& c : {Case{"wait-for-screen\n", "wait-for-screen: an argument is missing"},
                          Case{"wait-until-tappable Play soon\n", "the most seconds to wait"},
                          Case{"wait-until-tappable Play 0\n", "above 0"},
                          Case{"wait-for-screen Vote 1e9\n", "the most seconds to wait"},
                          Case{"wait-for-screen Vote 2 3\n", "the most seconds to wait"}}) {
        const ParsedScript bad = ScriptParser::Parse(c.script);
        EXPECT_FALSE(bad.Ok()) << c.script;
        EXPECT_NE(bad.error.find(c.error), std::string::npos) << c.script << " -> " << bad.error;
    }
}

TEST(ScriptParserTest, SetLimitsReadsTheRoundAndScoreLimits) {
    // Rounds come first, then the score. Zero is accepted in either place, although negative
    // numbers are refused.
    const ParsedScript script = ScriptParser::Parse("set-limits 3 0\nset-limits  0   12 \n");
    ASSERT_TRUE(script.Ok()) << script.error;
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[0].kind, Kind::SetLimits);
    EXPECT_EQ(script.commands[0].roundLimit, 3);
    EXPECT_EQ(script.commands[0].scoreLimit, 0);
    EXPECT_EQ(script.commands[1].roundLimit, 0);
    EXPECT_EQ(script.commands[1].scoreLimit, 12);
}

TEST(ScriptParserTest, QuotesTakeEscapedQuotesAndBackslashes) {
    const ParsedScript script = ScriptParser::Parse(R"(expect-text "Say \"hi\"" "C:\\Users\n")");
    ASSERT_TRUE(script.Ok()) << script.error;
    EXPECT_EQ(script.commands[0].target, "Say \"hi\"");
    EXPECT_EQ(script.commands[0].text, "C:\\Users\\n");
}

}  // namespace
}  // namespace tells
