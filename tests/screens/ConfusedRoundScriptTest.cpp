// A Confused round and then a Normal round through the real binary, once per language, read
// back from the dumps of every state of every secret screen (the guard view, the card face down,
// turned to its word, turned to its description; each dump with the sounds begun since the one
// before):
// - in the Confused round exactly one player who is not out saw a word other than the others',
//   with that word's own description, and the guess reveal names both words;
// - the out player's screens and sounds in the Confused round are those of the Normal round's
//   out player, and every player's screen sounds and moves the same, whatever their card says.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "content/Loco.h"
#include "support/DumpReader.h"
#include "support/RunBinary.h"
#include "support/TestContext.h"

namespace tells {
namespace {

constexpr int kPlayers = 4;
const char* const kStates[] = {"guard", "card", "word", "description"};
constexpr const char* kSecretScreen = "/SecretScreen";

/// The texts of the language that the comparisons need.
struct Texts {
    std::string out;
    std::set<std::string> outTips;
};

Texts TextsOf(const std::string& language) {
    test::TestContext ctx;
    Loco::creationSettings = {.locSheetId = "loco", .defaultLanguageKey = "EN_US"};
    Loco& loco = *Loco::Instance();
    loco.SetLanguage(language);
    Texts texts{loco.GetString("SecretScreenOut"), {}};
    for (int tip = 1; tip <= 6; ++tip)
        texts.outTips.insert(loco.GetString("SecretScreenOutTip" + std::to_string(tip)));
    return texts;
}

/// One player's secret screen: the dumps of its four states.
struct SecretScreen {
    std::string player;
    std::string word;
    std::string description;
    std::vector<test::Json> states;
};

/// What the room could see of a screen, line by line: every element of the secret screen with
/// its activity, where it is on the window (to a tenth of a pixel) and its text, with the
/// texts that name the player or their card put as placeholders.
std::vector<std::string> Seen(const SecretScreen& screen, const Texts& texts) {
    std::vector<std::string> lines;
    for (const test::Json& dump : screen.states) {
        for (const test::Json& e : dump["elements"]) {
            const std::string path = e["path"];
            if (path.find(kSecretScreen) == std::string::npos) continue;
            std::string text = e.value("text", "");
            if (text.find(screen.player) != std::string::npos) {
                text.replace(text.find(screen.player), screen.player.size(), "<player>");
            }
            if (text == screen.word) text = "<word>";
            if (text == screen.description) text = "<description>";
            if (texts.outTips.count(text)) text = "<out tip>";
            const test::Json& r = e["screenRect"];
            auto at = [&r](const char* key) { return std::lround(r[key].get<double>() * 10); };
            lines.push_back(fmt::format("{} {} {} {} {} {} {}", path,
                                        test::IsActive(e) ? "shown" : "hidden", at("x"), at("y"),
                                        at("width"), at("height"), text));
        }
    }
    return lines;
}

/// What the room could hear of a screen from its guard view on: each sound with the time it
/// began after the guard view's dump.
std::vector<std::string> Heard(const SecretScreen& screen) {
    std::vector<std::string> sounds;
    const double start = screen.states.front()["time"].get<double>();
    for (std::size_t state = 1; state < screen.states.size(); ++state) {
        for (const test::Json& sound : screen.states[state]["sounds"]) {
            const double after = sound["time"].get<double>() - start;
            sounds.push_back(fmt::format("{} {:.3f}", sound["name"].get<std::string>(), after));
        }
    }
    return sounds;
}

class ConfusedRoundScriptTest : public ::testing::TestWithParam<const char*> {
protected:
    std::filesystem::path out;

    std::vector<SecretScreen> ReadRound(int round) {
        std::vector<SecretScreen> screens;
        for (int p = 1; p <= kPlayers; ++p) {
            SecretScreen screen;
            for (const char* state : kStates) {
                screen.states.push_back(
                    test::ReadDump(out / fmt::format("r{}-secret-{}-{}.json", round, p, state)));
            }
            const std::string what = fmt::format("round {} screen {}", round, p);
            screen.player = test::TextOf(screen.states[0], "/SafePanel/PlayerName/Text", what);
            screen.word = test::TextOf(screen.states[2], "/CardBody/Front/Word", what);
            screen.description =
                test::TextOf(screen.states[3], "/CardBody/DescriptionGroup/Description", what);
            EXPECT_FALSE(screen.states[0]["sounds"].is_null()) << what << ": no sounds listed";
            screens.push_back(std::move(screen));
        }
        return screens;
    }
};

TEST_P(ConfusedRoundScriptTest, OneInsiderSeesTheOtherWordAndTheOutPlayerCannotTell) {
    const std::string lang = GetParam();
    const Texts texts = TextsOf(lang);
    ASSERT_FALSE(texts.out.empty());
    ASSERT_EQ(texts.outTips.size(), 6u);

    const std::filesystem::path script =
        std::filesystem::path(TELLS_SOURCE_DIR) / "tests/scripts/confused-round.tells";
    test::TempDir data;
    out = test::OutputPath("screens/confused-round/" + lang);
    std::filesystem::remove_all(out);
    std::filesystem::create_directories(out);
    const test::BinaryRun run =
        test::RunBinary({"--headless", "--seed", "7", "--lang", lang, "--script", script.string()},
                        {.dataDir = data.Path(), .workingDir = out});
    std::ofstream(out / "log.txt") << run.Output();
    ASSERT_EQ(run.exitCode, 0) << run.Output();
    EXPECT_EQ(run.Output().find("[warning]"), std::string::npos) << run.Output();
    EXPECT_EQ(run.Output().find("[error]"), std::string::npos) << run.Output();

    const std::vector<SecretScreen> confused = ReadRound(1);
    const std::vector<SecretScreen> normal = ReadRound(2);
    if (HasFailure()) return;

    // Who was out, and the words the others saw.
    auto outPlayer = [&texts](const std::vector<SecretScreen>& round) -> const SecretScreen* {
        const SecretScreen* found = nullptr;
        for (const SecretScreen& s : round) {
            if (s.word != texts.out) continue;
            EXPECT_EQ(found, nullptr) << "a second out player: " << s.player;
            found = &s;
        }
        return found;
    };
    const SecretScreen* confusedOut = outPlayer(confused);
    const SecretScreen* normalOut = outPlayer(normal);
    ASSERT_NE(confusedOut, nullptr);
    ASSERT_NE(normalOut, nullptr);
    EXPECT_TRUE(texts.outTips.count(confusedOut->description)) << confusedOut->description;

    std::map<std::string, std::vector<const SecretScreen*>> byWord;
    for (const SecretScreen& s : confused) {
        if (&s != confusedOut) byWord[s.word].push_back(&s);
    }
    ASSERT_EQ(byWord.size(), 2u) << "the insiders saw two words";
    std::string secretWord, otherWord;
    const SecretScreen* other = nullptr;
    const SecretScreen* ordinary = nullptr;
    for (const auto& [word, holders] : byWord) {
        if (holders.size() == 1) {
            otherWord = word;
            other = holders.front();
        } else {
            secretWord = word;
            ordinary = holders.front();
        }
    }
    ASSERT_NE(other, nullptr) << "exactly one insider saw the other word";
    ASSERT_NE(ordinary, nullptr);
    EXPECT_EQ(byWord[secretWord].size(), static_cast<std::size_t>(kPlayers - 2));
    EXPECT_NE(other->description, ordinary->description) << "the other word's own description";
    std::set<std::string> normalWords;
    for (const SecretScreen& s : normal) {
        if (&s != normalOut) normalWords.insert(s.word);
    }
    EXPECT_EQ(normalWords.size(), 1u) << "a Normal round has one word for every insider";

    // The out player of the Confused round sees and hears what the Normal round's did.
    EXPECT_EQ(Seen(*confusedOut, texts), Seen(*normalOut, texts));
    EXPECT_EQ(Heard(*confusedOut), Heard(*normalOut));
    ASSERT_FALSE(Heard(*confusedOut).empty());
    // And nobody's screen sounds or moves differently from anybody else's.
    for (const std::vector<SecretScreen>* round : {&confused, &normal}) {
        for (const SecretScreen& s : *round) {
            EXPECT_EQ(Heard(s), Heard(*confusedOut)) << s.player;
        }
    }
    EXPECT_EQ(Seen(*other, texts), Seen(*ordinary, texts))
        << "the insider with the other word cannot tell either";

    // The guess reveal tells the truth: most had the secret word, one had the other.
    const test::Json reveal = test::ReadDump(out / "r1-guess-reveal.json");
    const std::string both =
        test::TextOf(reveal, "/GuessRevealScreen/ConfusedWords/Text", "reveal");
    EXPECT_NE(both.find(secretWord), std::string::npos) << both;
    EXPECT_NE(both.find(otherWord), std::string::npos) << both;
}

// Two rounds take a few seconds in a debug build and several times that under the sanitizers,
// so a sanitized build plays them in one language.
#if defined(__SANITIZE_ADDRESS__)
INSTANTIATE_TEST_SUITE_P(OneLanguage, ConfusedRoundScriptTest, ::testing::Values("EN_US"));
#else
INSTANTIATE_TEST_SUITE_P(EveryLanguage, ConfusedRoundScriptTest,
                         ::testing::Values("EN_US", "FR", "DE", "ES", "PT_BR"));
#endif

}  // namespace
}  // namespace tells
