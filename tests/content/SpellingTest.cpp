// Spelling of every shipped text, language by language: the words, questions, names and
// descriptions of every category and the interface texts go through hunspell
// (tools/spellcheck/spellcheck.sh) with the language's dictionary; a word it does not know must
// be fixed in its table or, when it is right, be listed in tools/spellcheck/allow-LANGUAGE.txt.
// An entry of that list that nothing needs any more fails too, so the list stays short.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "content/CategoryConfig.h"
#include "content/GDocData.h"
#include "content/LocalizedGDocData.h"
#include "content/Loco.h"
#include "content/OurWordsCategory.h"
#include "content/ShippedContent.h"
#include "engine/Log.h"
#include "support/TestContext.h"
#include "toolkit/Utils.h"

namespace tells {
namespace {

using test::kLanguages;
using test::kNounClassRow;  // a code, not a word

/// One cell to check and where it is.
struct Text {
    std::string text;
    std::string where;
};

/// The text a player reads: tags (between dollar signs) and reminder markers removed, one line.
std::string Readable(std::string_view cell) {
    std::string out;
    bool inTag = false;
    bool inPlaceholder = false;
    for (char c : cell) {
        if (c == '$') {
            inTag = !inTag;
            out += ' ';
        } else if (c == '{' || c == '}') {
            // A placeholder filled in by the code ("{count} words") is no word of the text.
            inPlaceholder = c == '{';
            out += ' ';
        } else if (!inTag && !inPlaceholder && c != '%') {
            out += (c == '\n' || c == '\r') ? ' ' : c;
        }
    }
    return out;
}

std::string ShellQuoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::filesystem::path SpellcheckDir() {
    return test::SourceDir() / "tools" / "spellcheck";
}

/// The entries of allow-LANGUAGE.txt, comments and blank lines left out.
std::vector<std::string> AllowList(std::string_view language) {
    std::vector<std::string> entries;
    std::ifstream in(SpellcheckDir() / ("allow-" + std::string(language) + ".txt"));
    for (std::string line; std::getline(in, line);) {
        line = line.substr(0, line.find('#'));
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) continue;
        entries.push_back(line.substr(first, line.find_last_not_of(" \t\r") - first + 1));
    }
    return entries;
}

/// Whether `word` stands in `text` as a whole word.
bool HasWord(const std::string& text, const std::string& word) {
    auto isLetter = [](unsigned char c) { return c >= 0x80 || std::isalnum(c); };
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const bool startOk = at == 0 || !isLetter(static_cast<unsigned char>(text[at - 1]));
        const std::size_t end = at + word.size();
        const bool endOk = end >= text.size() || !isLetter(static_cast<unsigned char>(text[end]));
        if (startOk && endOk) return true;
    }
    return false;
}

class SpellingTest : public ::testing::TestWithParam<std::string> {
protected:
    SpellingTest() { ctx.Context().MutableConfig().assetDir = test::ShippedAssetDir(); }

    /// Every shipped text written in `language`, read with the game's table loaders.
    std::vector<Text> TextsIn(std::string_view language) {
        std::vector<Text> texts;
        auto addTable = [&](const GDocData& table, const std::string& role, int skipRow) {
            const test::RowLines lines(table.filePath);
            const auto& headers = table.Headers();
            const auto column =
                std::find(headers.begin(), headers.end(), language) - headers.begin();
            for (int row = 0; row < table.RowCount(); ++row) {
                if (row == skipRow) continue;
                texts.push_back({Readable(table.GetDataAt(static_cast<int>(column), row)),
                                 fmt::format("{} ({})", lines.Where(row), role)});
            }
        };
        for (const auto& config : CategoryList::Load(test::ShippedAssetDir()).categoryConfigs) {
            addTable(LocalizedGDocData(config->sheetId, ""), "words", -1);
            addTable(LocalizedGDocData(config->sheetId, config->questionsGid), "questions", -1);
            addTable(LocalizedGDocData(config->sheetId, config->namesGid), "names", kNounClassRow);
            addTable(LocalizedGDocData(config->sheetId, config->descriptionsGid), "descriptions",
                     -1);
        }
        // The general questions and names of the players' own categories.
        addTable(LocalizedGDocData(OurWordsCategory::kGeneralSheet, "1"), "questions", -1);
        addTable(LocalizedGDocData(OurWordsCategory::kGeneralSheet, "2"), "names", kNounClassRow);
        // The interface texts; a language's own name ("Language_DE" is "Deutsch" in every
        // column) is written in that language.
        const GDocData loco(Loco::creationSettings.locSheetId, "");
        const test::RowLines lines(loco.filePath);
        const auto& headers = loco.Headers();
        for (int row = 0; row < loco.RowCount(); ++row) {
            const std::string key = loco.GetDataAt(0, row);
            std::string writtenIn;
            for (std::string_view l : kLanguages) {
                if (key == "Language_" + std::string(l)) writtenIn = l;
            }
            for (std::size_t column = 0; column < headers.size(); ++column) {
                const bool ownName = !writtenIn.empty() && writtenIn == language;
                const bool inLanguage = writtenIn.empty() && headers[column] == language;
                const bool isLanguageColumn = std::find(kLanguages.begin(), kLanguages.end(),
                                                        headers[column]) != kLanguages.end();
                if (isLanguageColumn && (ownName || inLanguage)) {
                    texts.push_back({Readable(loco.GetDataAt(static_cast<int>(column), row)),
                                     fmt::format("{} (key {}, column {})", lines.Where(row), key,
                                                 headers[column])});
                }
            }
        }
        return texts;
    }

    /// Runs the checker on `texts`; the words it prints, or a failure when it cannot run.
    std::set<std::string> UnknownWords(std::string_view language, const std::vector<Text>& texts,
                                       bool allowList) {
        const auto input = ctx.DataDir() / "text.txt";
        const auto errors = ctx.DataDir() / "errors.txt";
        {
            std::ofstream out(input, std::ios::binary);
            for (const Text& t : texts) out << t.text << '\n';
        }
        const std::string command = fmt::format(
            "bash {} {}{} {} 2>{}", ShellQuoted((SpellcheckDir() / "spellcheck.sh").string()),
            allowList ? "" : "--no-allow-list ", std::string(language), ShellQuoted(input.string()),
            ShellQuoted(errors.string()));
        std::set<std::string> words;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) {
            ADD_FAILURE() << "cannot run " << command;
            return words;
        }
        std::string output;
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
        const int status = pclose(pipe);
        const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (exitCode != 0 && exitCode != 1) {
            ADD_FAILURE() << "the spelling check of " << language << " could not run (exit "
                          << exitCode << "): " << ReadFile(errors)
                          << (exitCode == 127 ? " (bash is missing)" : "");
            return words;
        }
        std::istringstream lines(output);
        for (std::string word; std::getline(lines, word);) {
            if (!word.empty()) words.insert(word);
        }
        EXPECT_EQ(exitCode == 1, !words.empty())
            << "the checker's exit status and its output disagree";
        return words;
    }

    test::TestContext ctx;
};

TEST_P(SpellingTest, EveryWordIsKnownOrAllowed) {
    const std::string language = GetParam();
    const auto texts = TextsIn(language);
    ASSERT_GT(texts.size(), 1000u) << "the shipped tables hold almost no " << language << " text";
    const auto unknown = UnknownWords(language, texts, true);
    std::string faults;
    for (const std::string& word : unknown) {
        std::string places;
        int shown = 0;
        for (const Text& t : texts) {
            if (!HasWord(t.text, word)) continue;
            if (shown++ < 3) places += (places.empty() ? "" : "; ") + t.where;
        }
        if (shown > 3) places += fmt::format("; and {} more", shown - 3);
        faults += fmt::format("\n  \"{}\" in {}", word,
                              places.empty() ? "(a part of a longer word)" : places);
    }
    EXPECT_TRUE(unknown.empty())
        << unknown.size() << " word(s) of " << language << " that hunspell does not know: "
        << "fix the spelling in the table or, if the word is right, add it to "
        << "tools/spellcheck/allow-" << language << ".txt:" << faults;
}

TEST_P(SpellingTest, EveryAllowedWordIsStillNeeded) {
    const std::string language = GetParam();
    const auto entries = AllowList(language);
    if (entries.empty()) GTEST_SKIP() << "allow-" << language << ".txt lists no words";
    const auto unknown = UnknownWords(language, TextsIn(language), false);
    std::string stale;
    for (const std::string& entry : entries) {
        // A lower-case entry also covers the capitalised word, as hunspell reads it.
        if (!unknown.contains(entry) && !unknown.contains(Utils::UppercaseFirst(entry))) {
            stale += "\n  " + entry;
        }
    }
    EXPECT_TRUE(stale.empty())
        << "tools/spellcheck/allow-" << language << ".txt lists words that no text needs "
        << "(hunspell knows them, or no text uses them any more): remove them:" << stale;
}

std::vector<std::string> Languages() {
    return {kLanguages.begin(), kLanguages.end()};
}

INSTANTIATE_TEST_SUITE_P(Shipped, SpellingTest, ::testing::ValuesIn(Languages()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

}  // namespace
}  // namespace tells
