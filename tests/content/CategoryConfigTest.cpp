/*
 * Loads category lists and single category files through CategoryList and checks both what comes
 * back and what reaches the log. Load reads categories.json and the files in the categories folder
 * beside it, LoadConfig reads one file, and ParseConfig takes the text directly. Problems come in
 * two grades: an error costs a category or the whole list, while a warning costs no more than a
 * field's value, a repeated entry or the choice of first category. Each LogCapture is made before
 * the call it watches, so its counts belong to that call.
 */
#include "content/CategoryConfig.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/Log.h"
#include "support/TestContext.h"

namespace tells {
namespace {

// Creates the parent folder when needed and replaces any earlier file. The stream is a temporary,
// closed at the end of the statement, so the text is complete on disk before a loader opens it.
// Binary mode keeps the bytes as given.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Keeps the list's order, so comparing the result checks order as well as content.
std::vector<std::string> Names(const CategoryList& list) {
    std::vector<std::string> out;
    for (const auto& c : list.categoryConfigs) out.push_back(c->name);
    return out;
}

TEST(CategoryConfigTest, TheListSkipsBrokenMissingAndRepeatedEntries) {
    LogCapture log;
    const CategoryList list = CategoryList::Load(test::FixturePath("content-d2"));
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Ten", "Five", "Odd", "Who"}));
    // An index into the categories that loaded, not into the entries of the file: skipped entries
    // do not count, and Five is second among the four that remain.
    EXPECT_EQ(list.firstCategory, 1) << "Five";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Category file Broken.json: "));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Category file Missing.json: file not found; category skipped"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "entry 7 is not a category name"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Odd\" is listed twice"));
    // One error each for the broken file, the absent file and the entry that is no name. The
    // repeated name is only a warning, as its first entry still loads.
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

TEST(CategoryConfigTest, AWellFormedFileGivesEveryField) {
    LogCapture log;
    auto config =
        CategoryList::LoadConfig(test::FixturePath("content-d2/categories/Ten.json"), "Ten");
    ASSERT_TRUE(config.has_value());
    // Checked next to the fields because a field that fell back to its default would otherwise go
    // unnoticed wherever the default equals the expected value.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(config->name, "Ten");
    EXPECT_EQ(config->sheetId, "ten");
    EXPECT_EQ(config->questionsGid, "1");
    EXPECT_EQ(config->namesGid, "2");
    EXPECT_EQ(config->descriptionsGid, "3");
    EXPECT_FALSE(config->isWhoCategory);
    EXPECT_FALSE(config->isHidden);
    EXPECT_TRUE(config->isNew);
    EXPECT_EQ(config->backgroundColor, (Color{0.62f, 0.16f, 0.22f, 1.0f}));
    EXPECT_EQ(config->backgroundGradientColor, (Color{0.45f, 0.10f, 0.18f, 1.0f}));
    EXPECT_EQ(config->secondaryColor, (Color{1.0f, 0.8f, 0.3f, 1.0f}));
    EXPECT_EQ(config->darkSecondaryColor, (Color{0.3f, 0.05f, 0.1f, 1.0f}));
    EXPECT_EQ(config->iconForeground, Sprite::Emoji("🍕"));
    EXPECT_EQ(config->iconBackground, Sprite::Emoji("🍕"));
    // The order of the set is part of the result, and emoji and picture files may be mixed in it.
    EXPECT_EQ(config->spriteSet, (std::vector<Sprite>{Sprite::Emoji("🍕"), Sprite::Emoji("🍔"),
                                                      Sprite::File("pictures/x.png")}));
}

TEST(CategoryConfigTest, BadFieldsFallBackWithAWarningEach) {
    LogCapture log;
    auto config =
        CategoryList::LoadConfig(test::FixturePath("content-d2/categories/Odd.json"), "Odd");
    ASSERT_TRUE(config.has_value());
    // Bad colours are compared with a default-constructed config rather than with numbers, so
    // changing a default does not break this test.
    const ProductConfigSO defaults;
    EXPECT_EQ(config->name, "Odd") << "the list's name when the file has none";
    EXPECT_EQ(config->questionsGid, "1") << "a number is taken as the tab id";
    EXPECT_FALSE(config->isHidden);
    EXPECT_EQ(config->backgroundColor, defaults.backgroundColor);
    EXPECT_EQ(config->backgroundGradientColor, defaults.backgroundGradientColor);
    EXPECT_EQ(config->secondaryColor, (Color{1.0f, 0.5f, 0.0f, 1.0f}))
        << "clamped, alpha 1 when left out";
    EXPECT_EQ(config->darkSecondaryColor, (Color{0.1f, 0.1f, 0.1f, 0.5f}));
    EXPECT_EQ(config->iconForeground, Sprite::Emoji("🌀"));
    // Unlike the colours, a background icon that cannot be used stays empty; it does not borrow
    // the foreground's.
    EXPECT_TRUE(config->iconBackground.Empty());
    EXPECT_EQ(config->spriteSet,
              (std::vector<Sprite>{Sprite::Emoji("🌀"), Sprite::File("pictures/odd.png")}));
    // The exact count shows that each bad field is reported once. A field added to the fixture
    // changes this number.
    EXPECT_EQ(log.Count(LogLevel::Warning), 7);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // Every line must begin with the file's name, since a warning about a colour is of little use
    // without knowing which category it is in.
    for (const LogLine& line : log.Lines())
        EXPECT_EQ(line.text.rfind("Odd.json: ", 0), 0u) << line.text;
}

TEST(CategoryConfigTest, FilesWithoutUsableSheetAddressesAreSkipped) {
    test::TempDir dir;
    // The three tab ids and the sheet id are all that a file must have. The braces are left out
    // here and added at the end, where this text has to load.
    const std::string good =
        R"("sheetId": "s", "questionsGid": "1", "namesGid": "2", "descriptionsGid": "3")";
    // Each case pairs a file's text with a piece that its error must contain: the quoted field at
    // fault, or the reason why the text as a whole is refused. An id may be absent, of the wrong
    // type, or a string with characters that ids do not have, such as a slash or a space.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"questionsGid": "1", "namesGid": "2", "descriptionsGid": "3"})", "\"sheetId\""},
        {R"({"sheetId": "s", "namesGid": "2", "descriptionsGid": "3"})", "\"questionsGid\""},
        {R"({"sheetId": "../../etc", "questionsGid": "1", "namesGid": "2", "descriptionsGid": "3"})",
         "\"sheetId\""},
        {R"({"sheetId": "s", "questionsGid": "1", "namesGid": "a b", "descriptionsGid": "3"})",
         "\"namesGid\""},
        {R"({"sheetId": "s", "questionsGid": "1", "namesGid": "2", "descriptionsGid": true})",
         "\"descriptionsGid\""},
        {R"(["s", "1", "2", "3"])", "not a JSON object"},
        {"", "parse error"},
    };
    for (const auto& [text, problem] : cases) {
        Write(dir.Path() / "X.json", text);
        // A fresh capture for each case, so that the count of one below is per file and not a
        // running total.
        LogCapture log;
        EXPECT_FALSE(CategoryList::LoadConfig(dir.Path() / "X.json", "X").has_value()) << text;
        ASSERT_EQ(log.Count(LogLevel::Error), 1) << text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Category file X.json: ")) << text;
        EXPECT_TRUE(log.Contains(LogLevel::Error, problem)) << text;
    }
    // The counterpart of the cases: with all four ids in place the same path loads, so the
    // refusals came from the ids and not from the file's name or folder.
    Write(dir.Path() / "X.json", "{" + good + "}");
    EXPECT_TRUE(CategoryList::LoadConfig(dir.Path() / "X.json", "X").has_value());
}

TEST(CategoryConfigTest, ABrokenListGivesNoCategories) {
    // Without a text no categories.json is written at all, which differs from the empty string, a
    // file with nothing in it.
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        {std::nullopt, "file not found"},
        {"{\"categories\": [\"Ten\"", "parse error"},
        {"{\"categories\": \"Ten\"}", "no \"categories\" list"},
        {"[\"Ten\"]", "no \"categories\" list"},
        {"{\"firstCategory\": 1e400, \"categories\": [\"Ten\"]}", "number overflow"},
        {"{\"categories\": [\"Ten\", -1e999]}", "number overflow"},
    };
    for (const auto& [text, problem] : cases) {
        test::TempDir dir;
        // The category files are in place and would load, so an empty result can only come from
        // the list itself.
        std::filesystem::copy(test::FixturePath("content-d2/categories"),
                              dir.Path() / "categories");
        if (text) Write(dir.Path() / "categories.json", *text);
        LogCapture log;
        const CategoryList list = CategoryList::Load(dir.Path());
        EXPECT_TRUE(list.categoryConfigs.empty());
        // The index is 0 even with no categories, so it is no proof that there is one; the list
        // has to be checked for emptiness first.
        EXPECT_EQ(list.firstCategory, 0);
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Category list categories.json: "));
        EXPECT_TRUE(log.Contains(LogLevel::Error, problem)) << problem;
    }
}

// Numbers no double holds are not a parse error to nlohmann but an out-of-range one: each still
// costs only the category it is in, with one error line, never the launch.
TEST(CategoryConfigTest, NumbersOutOfEveryRangeSkipTheCategoryWithAnError) {
    // Complete ids, so the added field is the only thing that can make the file fail.
    const std::string addresses =
        R"("sheetId": "s", "questionsGid": "1", "namesGid": "2", "descriptionsGid": "3")";
    for (const std::string& field :
         {std::string(R"("isNew": 1e400)"), std::string(R"("isHidden": -1e999)"),
          std::string(R"("backgroundColor": [1e400, 0, 0])"),
          std::string(R"("questionsGid": 123456789012345678901234567890e999)")}) {
        // For questionsGid the text is refused while it is being parsed, before anything looks at
        // what the field is for, so isNew and a colour channel fail in just the same way.
        const std::string text = "{" + addresses + ", " + field + "}";
        LogCapture log;
        EXPECT_FALSE(CategoryList::ParseConfig(text, "X.json", "X").has_value()) << field;
        ASSERT_EQ(log.Count(LogLevel::Error), 1) << field;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Category file X.json: ")) << field;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "number overflow")) << field;
    }
}

// The other side of the range: these numbers are extreme but can be held. The two ids are the
// largest unsigned and the smallest signed 64-bit integers and must keep every digit; passing
// through a double would round 18446744073709551615 up by one.
TEST(CategoryConfigTest, LargeNumbersThatParseFallBackOrClamp) {
    LogCapture log;
    const auto config = CategoryList::ParseConfig(
        R"({"sheetId": "s", "questionsGid": 18446744073709551615, "namesGid": -9223372036854775808,
            "descriptionsGid": "3", "isNew": 1e300,
            "backgroundColor": [1e300, -1e300, 0.5], "secondaryColor": [1e-320, 1, 1]})",
        "X.json", "X");
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->questionsGid, "18446744073709551615");
    EXPECT_FALSE(config->isNew) << "not true or false";
    EXPECT_EQ(config->namesGid, "-9223372036854775808");
    // 1e300 fits a double but not a float, so the channels have to be clamped before they are
    // narrowed; 1e300 becomes 1, -1e300 becomes 0 and 0.5 stays.
    EXPECT_EQ(config->backgroundColor, (Color{1.0f, 0.0f, 0.5f, 1.0f})) << "clamped, no overflow";
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"isNew\" is not true or false"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"backgroundColor\" has channels outside 0 to 1"));
}

TEST(CategoryConfigTest, AnUnknownFirstCategoryStartsWithTheFirst) {
    test::TempDir dir;
    std::filesystem::copy(test::FixturePath("content-d2/categories"), dir.Path() / "categories");
    Write(dir.Path() / "categories.json",
          R"({"firstCategory": "Nope", "categories": ["Who", "Ten"]})");
    LogCapture log;
    const CategoryList list = CategoryList::Load(dir.Path());
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Who", "Ten"}));
    // Index 0 is Who here, the first entry of this list, so the fallback follows the file's order.
    // The wrong name costs a warning and no category.
    EXPECT_EQ(list.firstCategory, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "first category Nope"));
}

TEST(CategoryConfigTest, TheShippedListLoadsEveryCategory) {
    LogCapture log;
    const CategoryList list = CategoryList::Load(TELLS_ASSET_DIR);
    // The full list in its order; adding, removing or moving a shipped category means changing
    // this too.
    EXPECT_EQ(Names(list),
              (std::vector<std::string>{
                  "Food",        "Animals",   "Jobs",    "Sports",     "Town",  "Home",
                  "Clothes",     "Transport", "Nature",  "School",     "Music", "Holidays",
                  "Countries",   "Sea",       "Space",   "FairyTales", "Toys",  "Body",
                  "Superpowers", "Party",     "Actions", "Tech",       "Who"}));
    EXPECT_EQ(list.firstCategory, 0);
    // Any line at all fails the test and is printed, so even a warning in a shipped file shows up
    // with its text.
    for (const LogLine& line : log.Lines()) ADD_FAILURE() << line.text;
    // Holds in both directions: Who must be marked, and no other category may be.
    for (const auto& c : list.categoryConfigs)
        EXPECT_EQ(c->isWhoCategory, c->name == "Who") << c->name;
}

}  // namespace
}  // namespace tells
