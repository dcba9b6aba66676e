/*
 * Gives the content checks their view of the shipped assets: where a table row sits in its file,
 * which tags a text uses, what a cell holds as written, and a running game loaded from the real
 * folder. The line finder walks the raw text itself instead of asking the game's reader, so its
 * rules for comments, blank lines and quotes have to match that reader's, or failures would point
 * at the wrong line. The game object depends on its set-up order: asset folder, localization
 * service, language, then categories.
 */
#include "content/ShippedContent.h"

#include <fmt/format.h>

#include "content/CategoryConfig.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace tells::test {
namespace {

// The names TextTags replaces; a text that uses another name between dollar signs shows it
// as it stands.
constexpr std::array<std::string_view, 26> kTagNames{
    "PLAYER",
    "TARGET",
    "CATEGORY",
    "DESCRIPTION",
    "WORD",
    "WORD_DESCRIPTION",
    "CONFUSEDWORD",
    "GUESS",
    "QUESTION",
    "THING",
    "thing",
    "Article_thing",
    "article_thing",
    "what",
    "WHAT",
    "MINPLAYERS",
    "MAXPLAYERS",
    "SCORE_MYVOTE",
    "SCORE_GROUPVOTE",
    "SCORE_DODGE",
    "SCORE_GUESS",
    "ROUND",
    "ROUND_LIMIT",
    "SCORE_LIMIT",
    "REMINDER",
    "CONFUSEDWORD_DESCRIPTION",
};

// Binary mode keeps "\r\n" as two characters, which the line counting expects. A file that cannot
// be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Looks from `begin` to the end of that line only. Spaces and tabs count as blank, and so does
// reaching the end of the text.
bool IsBlankLine(std::string_view text, std::size_t begin) {
    for (std::size_t i = begin; i < text.size(); ++i) {
        if (text[i] == '\n' || text[i] == '\r') return true;
        if (text[i] != ' ' && text[i] != '\t') return false;
    }
    return true;
}

}  // namespace

std::filesystem::path ShippedAssetDir() {
    return TELLS_ASSET_DIR;
}

std::filesystem::path SourceDir() {
    return TELLS_SOURCE_DIR;
}

std::string ResourceFileName(std::string_view resourceName) {
    return std::string(resourceName) + ".txt";
}

RowLines::RowLines(std::string_view resourceName) : file_(ResourceFileName(resourceName)) {
    const std::string text = ReadFile(ShippedAssetDir() / "resources" / file_);
    // Skips a UTF-8 byte order mark; left in place, it would hide a '#' at the start of the first
    // line.
    std::size_t pos = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    int line = 1;
    bool headerSeen = false;
    while (pos < text.size()) {
        // At the start of a line, outside any record.
        if (text[pos] == '#' || IsBlankLine(text, pos)) {
            while (pos < text.size() && text[pos] != '\n' && text[pos] != '\r') ++pos;
        } else {
            if (headerSeen) lines_.push_back(line);
            headerSeen = true;
            bool quoted = false;
            // A record ends at a line break outside quotes. The '#' and blank tests are therefore
            // skipped inside a quoted field, even where it continues on a new line.
            while (pos < text.size() && (quoted || (text[pos] != '\n' && text[pos] != '\r'))) {
                if (text[pos] == '"') quoted = !quoted;  // a doubled quote toggles twice
                // Breaks inside quotes still count as lines. "\r\n" is counted once, at its '\n';
                // a '\r' counts only when no '\n' follows.
                if (text[pos] == '\n' ||
                    (text[pos] == '\r' && (pos + 1 >= text.size() || text[pos + 1] != '\n'))) {
                    ++line;
                }
                ++pos;
            }
        }
        if (pos < text.size()) {
            if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ++pos;
            ++pos;
            ++line;
        }
    }
}

std::string RowLines::Where(int row) const {
    // The sign is tested before the cast, as a negative row would turn into a huge index. A row
    // without a known line, for instance from an unreadable file, is still named by its number.
    if (row >= 0 && static_cast<std::size_t>(row) < lines_.size()) {
        return fmt::format("{} line {}", file_, lines_[static_cast<std::size_t>(row)]);
    }
    return fmt::format("{} data row {}", file_, row);
}

bool IsTagName(std::string_view name) {
    // The comparison is exact, so "THING" and "thing" are separate entries and "Thing" is no tag.
    return std::find(kTagNames.begin(), kTagNames.end(), name) != kTagNames.end();
}

// Pairs the dollar signs from left to right. "$PLAYER$ is $#the$" gives PLAYER and the noun-class
// tag "the", with four signs counted.
std::vector<TagUse> TagsOf(std::string_view text, bool* balanced) {
    std::vector<TagUse> tags;
    std::size_t dollars = 0;
    std::size_t begin = 0;
    while (true) {
        const std::size_t open = text.find('$', begin);
        if (open == std::string_view::npos) break;
        ++dollars;
        const std::size_t close = text.find('$', open + 1);
        // A sign without a partner yields no tag but has been counted: "costs $5" gives one sign,
        // no tags and `balanced` false.
        if (close == std::string_view::npos) break;
        ++dollars;
        const std::string_view piece = text.substr(open + 1, close - open - 1);
        if (piece.starts_with('#')) {
            tags.push_back({std::string(piece.substr(1)), true});
        } else {
            tags.push_back({std::string(piece), false});
        }
        begin = close + 1;
    }
    // Callers that do not care about the balance may pass null.
    if (balanced) *balanced = dollars % 2 == 0;
    return tags;
}

int ColumnOf(const GDocData& table, std::string_view language) {
    const auto& headers = table.Headers();
    const auto it = std::find(headers.begin(), headers.end(), language);
    return it == headers.end() ? -1 : static_cast<int>(it - headers.begin());
}

std::string Cell(const GDocData& table, std::string_view language, int row) {
    return table.GetDataAt(ColumnOf(table, language), row);
}

ShippedGame::ShippedGame() {
    // The folder has to be set before Loco::Instance() is first called, since the service loads
    // its table from there.
    ctx.Context().MutableConfig().assetDir = ShippedAssetDir();
    Loco::creationSettings = {};
    loco = Loco::Instance();
    loco->SetLanguage("EN_US");  // whatever the machine's own language is
    for (const auto& config : CategoryList::Load(ShippedAssetDir()).categoryConfigs) {
        categories.push_back(std::make_unique<Category>(config));
    }
}

ShippedGame::~ShippedGame() {
    categories.clear();  // they listen to the localization service
}

std::set<std::string> ShippedGame::NounClassesIn(std::string_view language) const {
    std::set<std::string> classes;
    for (const auto& category : categories) {
        const std::string nounClass = Cell(category->names, language, kNounClassRow);
        // The set merges equal classes, so the result holds just the forms that a text shown over
        // any category may need.
        classes.insert(nounClass.empty() ? "A" : nounClass);
    }
    return classes;
}

}  // namespace tells::test
