// The menu script through the real binary: five names typed, the menu opened, every language
// chosen in the settings, the sound switched off and on, the menu closed with the back key.
// The dumps show the texts in each language, every label inside the screen, and the names
// kept; the screenshots are for a person to look at.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "support/RunBinary.h"
#include "support/TestContext.h"

namespace tells {
namespace {

nlohmann::json ReadDump(const std::filesystem::path& file) {
    std::ifstream in(file);
    nlohmann::json dump = nlohmann::json::parse(in, nullptr, false);
    if (dump.is_discarded()) ADD_FAILURE() << "cannot read " << file;
    return dump;
}

/// The element whose path ends with `suffix` in `dump`, or null.
const nlohmann::json* ElementIn(const nlohmann::json& dump, const std::string& suffix) {
    if (!dump.contains("elements")) return nullptr;
    for (const nlohmann::json& e : dump["elements"]) {
        const std::string path = e["path"].get<std::string>();
        if (path.size() >= suffix.size() &&
            path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
            return &e;
        }
    }
    return nullptr;
}

std::string TextIn(const std::filesystem::path& file, const std::string& suffix) {
    const nlohmann::json dump = ReadDump(file);
    const nlohmann::json* e = ElementIn(dump, suffix);
    if (!e || !e->contains("text")) {
        ADD_FAILURE() << "no text at " << suffix << " in " << file;
        return "";
    }
    return (*e)["text"].get<std::string>();
}

bool ActiveIn(const std::filesystem::path& file, const std::string& suffix) {
    const nlohmann::json dump = ReadDump(file);
    const nlohmann::json* e = ElementIn(dump, suffix);
    if (!e) {
        ADD_FAILURE() << "no element " << suffix << " in " << file;
        return false;
    }
    return (*e)["activeInHierarchy"].get<bool>();
}

/// Every active label with a text lies inside the screen horizontally (a text pushed off the
/// side would show there) and fits its box, in the dump `file`.
void ExpectLabelsOnScreen(const std::filesystem::path& file, const std::string& under) {
    const nlohmann::json dump = ReadDump(file);
    const nlohmann::json* root = ElementIn(dump, "/Canvas");
    ASSERT_NE(root, nullptr) << file;
    const double width = (*root)["screenRect"]["width"].get<double>();
    int checked = 0;
    for (const nlohmann::json& e : dump["elements"]) {
        if (!e.contains("text") || !e["activeInHierarchy"].get<bool>()) continue;
        if (e["path"].get<std::string>().find(under) == std::string::npos) continue;
        if (e["text"].get<std::string>().empty()) continue;
        const nlohmann::json& r = e["screenRect"];
        EXPECT_GE(r["x"].get<double>(), -1) << file << " " << e["path"];
        EXPECT_LE(r["x"].get<double>() + r["width"].get<double>(), width + 1)
            << file << " " << e["path"];
        EXPECT_TRUE(e.value("fits", true))
            << file << " " << e["path"] << " \"" << e["text"].get<std::string>()
            << "\" overflows its box";
        ++checked;
    }
    EXPECT_GT(checked, 0) << file << " " << under;
}

TEST(MenuScriptTest, EveryLanguageFromTheSettingsTheSoundSwitchAndTheBackKey) {
    const std::filesystem::path script =
        std::filesystem::path(TELLS_SOURCE_DIR) / "tests/scripts/menu.tells";
    const std::filesystem::path out = test::OutputPath("screens/menu");
    std::filesystem::create_directories(out);
    const test::BinaryRun run =
        test::RunBinary({"--headless", "--lang", "EN_US", "--script", script.string()}, out);
    const std::string output = run.Output();
    ASSERT_EQ(run.exitCode, 0) << output;
    EXPECT_EQ(output.find("[warning]"), std::string::npos) << output;
    EXPECT_EQ(output.find("[error]"), std::string::npos) << output;

    // The settings list and the registration screen in each language.
    const std::map<std::string, std::pair<std::string, std::string>> expected = {
        {"FR", {"Réglages", "Qui joue\u00A0?"}},
        {"DE", {"Einstellungen", "Wer spielt mit?"}},
        {"ES", {"Ajustes", "¿Quién juega?"}},
        {"PT_BR", {"Configurações", "Quem vai jogar?"}},
        {"EN_US", {"Settings", ""}},
    };
    for (const auto& [language, texts] : expected) {
        const auto settings = out / ("settings-" + language + ".json");
        EXPECT_EQ(TextIn(settings, "SettingsTitle/Text"), texts.first) << language;
        EXPECT_EQ(TextIn(settings, "SettingsBackButton/Text").empty(), false) << language;
        ExpectLabelsOnScreen(settings, "/SettingsMenu/");
        if (texts.second.empty()) continue;
        const auto registration = out / ("registration-" + language + ".json");
        EXPECT_EQ(TextIn(registration, "RegistrationScreen/Title/Text"), texts.second) << language;
        EXPECT_EQ(TextIn(registration, "NameEntry2/Card/NameField"), "Zoë") << language;
        EXPECT_EQ(TextIn(registration, "NameEntry5/Card/NameField"), "Élodie") << language;
        EXPECT_TRUE(std::filesystem::exists(out / ("registration-" + language + ".png")))
            << language;
    }
    ExpectLabelsOnScreen(out / "menu.json", "/MainMenu/");
    EXPECT_EQ(TextIn(out / "menu.json", "HowToButton/Text"), "How to play");
    EXPECT_EQ(TextIn(out / "sound-off.json", "SoundButton/Text"), "Sound off");
    EXPECT_TRUE(ActiveIn(out / "closed.json", "RegistrationScreen"));
    EXPECT_TRUE(ActiveIn(out / "closed.json", "MenuTab"));
    EXPECT_TRUE(std::filesystem::exists(out / "menu.png"));
    EXPECT_TRUE(std::filesystem::exists(out / "settings.png"));
}

}  // namespace
}  // namespace tells
