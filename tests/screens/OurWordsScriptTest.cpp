// A category of the group's own words through the real binary, once per language: made on the
// picker by taps and typing, opened again with its edit button, shared (the code goes on the
// clipboard) and played for a round; then, in a fresh data folder, added back from the copied
// code, and a code cut short refused without changing anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/Loco.h"
#include "content/OurWordsFiles.h"
#include "content/ShareCode.h"
#include "support/DumpReader.h"
#include "support/RunBinary.h"
#include "support/TestContext.h"

namespace tells {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kWords = {
    "Grandma's lasagne", "Biscuit", "The blue door", "Кирилл", "王小明",
    "Road trip",         "Camping", "🎉 Party"};

fs::path Script(const std::string& name) {
    return fs::path(TELLS_SOURCE_DIR) / "tests/scripts" / name;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The texts of the active elements whose path ends in `suffix`.
std::vector<std::string> TextsEndingIn(const test::Json& dump, const std::string& suffix) {
    std::vector<std::string> texts;
    for (const test::Json& e : dump["elements"]) {
        const std::string path = e["path"];
        if (test::IsActive(e) && path.ends_with(suffix)) texts.push_back(e.value("text", ""));
    }
    return texts;
}

/// Every visible text outside the scrolling lists fits its box.
void ExpectTextsFit(const test::Json& dump, const std::string& what) {
    for (const test::Json& e : dump["elements"]) {
        if (!test::IsActive(e) || e.value("text", "").empty()) continue;
        if (e["path"].get<std::string>().find("Viewport/") != std::string::npos) continue;
        EXPECT_TRUE(e.value("fits", true))
            << what << ": " << e["path"] << " \"" << e["text"] << "\" overflows its box";
    }
}

bool IsOneOfTheWords(const std::string& text) {
    return std::find(kWords.begin(), kWords.end(), text) != kWords.end();
}

class OurWordsScriptTest : public ::testing::TestWithParam<const char*> {};

TEST_P(OurWordsScriptTest, MadeByHandPlayedSharedAndAddedBackOnAnotherDevice) {
    const std::string lang = GetParam();
    std::string outText;
    {
        test::TestContext ctx;
        Loco::creationSettings = {.locSheetId = "loco", .defaultLanguageKey = "EN_US"};
        Loco::Instance()->SetLanguage(lang);
        outText = Loco::Instance()->GetString("SecretScreenOut");
    }
    ASSERT_FALSE(outText.empty());

    const fs::path out = test::OutputPath("screens/our-words/" + lang);
    fs::remove_all(out);
    fs::create_directories(out);
    const test::BinaryRun run = test::RunBinary({"--headless", "--seed", "7", "--lang", lang,
                                                 "--script", Script("our-words.tells").string()},
                                                out);
    ASSERT_EQ(run.exitCode, 0) << run.Output();
    EXPECT_EQ(run.Output().find("[warning]"), std::string::npos) << run.Output();
    EXPECT_EQ(run.Output().find("[error]"), std::string::npos) << run.Output();

    // The tile ends the picker; once saved the category is listed with an edit button.
    EXPECT_NE(test::ActiveElement(test::ReadDump(out / "picker.json"), "/OurWordsTile"), nullptr);
    EXPECT_NE(test::ActiveElement(test::ReadDump(out / "picker-saved.json"),
                                  "/CategoryEntryourwords-1/Card/EditButton"),
              nullptr);

    // The code on the clipboard holds the category as typed, in the language it was typed in.
    const test::Json share = test::ReadDump(out / "share.json");
    const std::string code = share.value("clipboard", "");
    const ShareCode::Decoded decoded = ShareCode::Decode(code);
    ASSERT_TRUE(decoded.record) << code;
    EXPECT_EQ(decoded.record->name, "Zoë's words");
    EXPECT_EQ(decoded.record->language, lang);
    std::vector<std::string> shared;
    for (const auto& w : decoded.record->words) shared.push_back(w.word);
    EXPECT_EQ(shared, kWords);
    EXPECT_EQ(decoded.record->words[0].hint, "Sunday lunch");

    // The round: one player is out, the others see the same word of the group's.
    std::set<std::string> secrets;
    int outCards = 0;
    for (int player = 1; player <= 3; ++player) {
        const test::Json card =
            test::ReadDump(out / ("secret-" + std::to_string(player) + ".json"));
        const std::string word = test::TextOf(card, "/Card/CardBody/Front/Word", "the card");
        if (word == outText) {
            ++outCards;
        } else {
            EXPECT_TRUE(IsOneOfTheWords(word)) << word;
            secrets.insert(word);
        }
    }
    EXPECT_EQ(outCards, 1);
    ASSERT_EQ(secrets.size(), 1u);
    const std::vector<std::string> options =
        TextsEndingIn(test::ReadDump(out / "guess.json"), "/Card/Unselected/Word");
    ASSERT_GE(options.size(), 2u);
    for (const std::string& option : options) EXPECT_TRUE(IsOneOfTheWords(option)) << option;
    EXPECT_NE(std::find(options.begin(), options.end(), *secrets.begin()), options.end())
        << "the secret word is among the options";
    for (const char* dump : {"picker", "editor-empty", "editor-full", "share", "overview",
                             "question-1", "guess", "score"}) {
        ExpectTextsFit(test::ReadDump(out / (std::string(dump) + ".json")), lang + " " + dump);
    }

    // Another device: the copied code, then the steps that add it.
    const fs::path other = out / "other-device";
    fs::create_directories(other);
    const fs::path script = other / "add.tells";
    std::ofstream(script, std::ios::binary) << "set-clipboard " << code << "\n"
                                            << ReadText(Script("our-words-add.tells"));
    test::TempDir data;
    const test::BinaryRun add =
        test::RunBinary({"--headless", "--seed", "7", "--lang", lang, "--script", script.string()},
                        {.dataDir = data.Path(), .workingDir = other});
    ASSERT_EQ(add.exitCode, 0) << add.Output();
    EXPECT_EQ(add.Output().find("[error]"), std::string::npos) << add.Output();

    const test::Json read = test::ReadDump(other / "code-read.json");
    EXPECT_NE(test::ActiveElement(read, "/CodeRead/Text"), nullptr);
    EXPECT_EQ(test::TextOf(read, "/Preview/Name/Text", "the preview"), "Zoë's words");
    EXPECT_NE(test::ActiveElement(test::ReadDump(other / "picker-added.json"),
                                  "/CategoryEntryourwords-1"),
              nullptr);
    const test::Json refused = test::ReadDump(other / "code-refused.json");
    EXPECT_NE(test::ActiveElement(refused, "/CodeRefused/Text"), nullptr);
    EXPECT_EQ(test::ActiveElement(refused, "/AddButton"), nullptr) << "nothing to add";
    EXPECT_EQ(test::ActiveElement(test::ReadDump(other / "picker-after.json"),
                                  "/CategoryEntryourwords-2"),
              nullptr);
    for (const char* dump : {"code-read", "code-refused"})
        ExpectTextsFit(test::ReadDump(other / (std::string(dump) + ".json")), lang + " " + dump);

    test::TestContext ctx;
    ctx.Context().MutableConfig().dataDir = data.Path();
    const std::vector<OurWordsFiles::Loaded> kept = OurWordsFiles::LoadAll();
    ASSERT_EQ(kept.size(), 1u) << "the one category, kept once";
    EXPECT_EQ(kept[0].record.name, "Zoë's words");
    EXPECT_EQ(kept[0].record.words.size(), kWords.size());
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, OurWordsScriptTest,
                         ::testing::Values("EN_US", "FR", "DE", "ES", "PT_BR"));

}  // namespace
}  // namespace tells
