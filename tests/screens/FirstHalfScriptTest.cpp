// The first half of a round through the real binary, once per language: four names, Food with
// two question rounds, the four secret screens, the eight question turns and the discussion.
// The dumps show that exactly one player saw the out card and that every text box is on the
// screen; the screenshots are for a person to look at.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/Loco.h"
#include "support/RunBinary.h"
#include "support/TestContext.h"

namespace tells {
namespace {

nlohmann::json ReadDump(const std::filesystem::path& file) {
    std::ifstream in(file);
    nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    if (dump.is_discarded() || !dump.contains("elements")) {
        ADD_FAILURE() << "cannot read " << file;
        return nlohmann::json{{"elements", nlohmann::json::array()}};
    }
    return dump;
}

/// The active element whose path ends in `suffix`, or nullptr.
const nlohmann::json* ActiveElement(const nlohmann::json& dump, const std::string& suffix) {
    for (const nlohmann::json& e : dump["elements"]) {
        const std::string path = e["path"];
        if (e["activeInHierarchy"].get<bool>() && path.size() >= suffix.size() &&
            path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
            return &e;
        }
    }
    return nullptr;
}

bool ShowsText(const nlohmann::json& dump, const std::string& text) {
    for (const nlohmann::json& e : dump["elements"]) {
        if (e["activeInHierarchy"].get<bool>() && e.value("text", "") == text) return true;
    }
    return false;
}

/// Every visible text lies inside the window, fits its box and has room of its own. Texts in a
/// scrolling list (the category grid) run past the window by design and are left out.
void ExpectTextsOnScreen(const nlohmann::json& dump, const std::string& what) {
    const nlohmann::json* screen = ActiveElement(dump, "/SafeArea");
    ASSERT_NE(screen, nullptr) << what;
    const double width = (*screen)["screenRect"]["width"];
    const double height = (*screen)["screenRect"]["height"];
    constexpr double kSlack = 1;
    int texts = 0;
    for (const nlohmann::json& e : dump["elements"]) {
        if (!e["activeInHierarchy"].get<bool>() || e.value("text", "").empty()) continue;
        if (e["path"].get<std::string>().find("Viewport/") != std::string::npos) continue;
        ++texts;
        const nlohmann::json& r = e["screenRect"];
        const double x = r["x"], y = r["y"], w = r["width"], h = r["height"];
        EXPECT_GT(w, 0) << what << ": " << e["path"];
        EXPECT_GT(h, 0) << what << ": " << e["path"];
        EXPECT_GE(x, -kSlack) << what << ": " << e["path"] << " \"" << e["text"] << "\"";
        EXPECT_GE(y, -kSlack) << what << ": " << e["path"] << " \"" << e["text"] << "\"";
        EXPECT_LE(x + w, width + kSlack) << what << ": " << e["path"] << " \"" << e["text"] << "\"";
        EXPECT_LE(y + h, height + kSlack)
            << what << ": " << e["path"] << " \"" << e["text"] << "\"";
        EXPECT_TRUE(e.value("fits", true))
            << what << ": " << e["path"] << " \"" << e["text"] << "\" overflows its box";
    }
    EXPECT_GT(texts, 0) << what << " shows no text";
}

class FirstHalfScriptTest : public ::testing::TestWithParam<const char*> {};

TEST_P(FirstHalfScriptTest, FourPlayersThroughSecretsQuestionsAndDiscussion) {
    const std::filesystem::path script =
        std::filesystem::path(TELLS_SOURCE_DIR) / "tests/scripts/first-half.tells";
    const std::string lang = GetParam();

    std::string outText;
    {
        test::TestContext ctx;
        Loco::creationSettings = {.locSheetId = "loco", .defaultLanguageKey = "EN_US"};
        Loco::Instance()->SetLanguage(lang);
        outText = Loco::Instance()->GetString("SecretScreenOut");
    }
    ASSERT_FALSE(outText.empty());

    const std::filesystem::path out = test::OutputPath("screens/first-half/" + lang);
    std::filesystem::remove_all(out);
    std::filesystem::create_directories(out);
    const test::BinaryRun run = test::RunBinary(
        {"--headless", "--seed", "7", "--lang", lang, "--script", script.string()}, out);
    const std::string output = run.Output();
    ASSERT_EQ(run.exitCode, 0) << output;
    EXPECT_EQ(output.find("[warning]"), std::string::npos) << output;
    EXPECT_EQ(output.find("[error]"), std::string::npos) << output;

    // The round has two passes: the box is ticked when the round starts.
    EXPECT_NE(ActiveElement(ReadDump(out / "overview.json"), "/DoubleRoundCheckbox/Box/Check"),
              nullptr);

    int outCards = 0;
    for (int player = 1; player <= 4; ++player) {
        const nlohmann::json card =
            ReadDump(out / ("secret-card-" + std::to_string(player) + ".json"));
        if (ShowsText(card, outText)) ++outCards;
        EXPECT_FALSE(ShowsText(ReadDump(out / ("secret-guard-" + std::to_string(player) + ".json")),
                               outText))
            << "the guard view of player " << player << " gives the secret away";
    }
    EXPECT_EQ(outCards, 1) << lang << ": \"" << outText << "\"";

    std::vector<std::string> dumps = {"registration", "picker", "overview", "question-intro",
                                      "discussion"};
    for (int i = 1; i <= 4; ++i) {
        dumps.push_back("secret-guard-" + std::to_string(i));
        dumps.push_back("secret-card-" + std::to_string(i));
    }
    for (int i = 1; i <= 8; ++i) dumps.push_back("question-" + std::to_string(i));
    for (const std::string& name : dumps)
        ExpectTextsOnScreen(ReadDump(out / (name + ".json")), lang + " " + name);

    for (const char* picture :
         {"registration.png", "picker.png", "overview.png", "secret-guard.png", "secret-card-1.png",
          "question-intro.png", "question.png", "discussion.png"}) {
        EXPECT_TRUE(std::filesystem::exists(out / picture)) << picture;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, FirstHalfScriptTest,
                         ::testing::Values("EN_US", "FR", "DE", "ES", "PT_BR"));

}  // namespace
}  // namespace tells
