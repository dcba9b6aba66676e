/*
 * Turns the JSON files of the asset folder into shared, read-only category configurations, kept in
 * list order. Load walks the list and hands each new name to LoadConfig; ParseConfig starts from
 * text instead of a file, and both end in ConfigFrom, which reads the fields through a
 * ConfigReader. A failed read travels up as an empty optional with a problem text, and the
 * function that gives up writes the log line. A document that does not parse or lacks a sheet
 * address drops the category, while flags, colours and pictures fall back one by one.
 */
#include "content/CategoryConfig.h"

#include "content/GDocData.h"
#include "engine/Log.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace tells {
namespace {

using nlohmann::json;

/// The whole file, or none when it cannot be opened.
std::optional<std::string> ReadText(const std::filesystem::path& file) {
    // Binary mode keeps the bytes as they are on every platform. An empty file opens normally and
    // gives an empty string, so it is reported later as a parse problem and not as unreadable.
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The parsed document, or none with `problem` set. Every fault of the parser is caught: a
/// number too large for a double (1e400) is a json::out_of_range, not a parse error.
std::optional<json> ParseJson(std::string_view text, std::string& problem) {
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        // The text is copied here because the exception is gone once the handler returns.
        problem = e.what();
        return std::nullopt;
    }
}

/// The file's parsed document, or none with `problem` set.
std::optional<json> ReadJson(const std::filesystem::path& file, std::string& problem) {
    // With an error_code a failed lookup gives false instead of throwing. A directory is not a
    // regular file either, so it also ends as "file not found".
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        problem = "file not found";
        return std::nullopt;
    }
    auto text = ReadText(file);
    if (!text) {
        problem = "cannot be read";
        return std::nullopt;
    }
    return ParseJson(*text, problem);
}

/// A list entry names a file in the categories folder: no folder separators, nothing invisible.
bool IsPlainName(const std::string& s) {
    if (s.empty() || s == "." || s == "..") return false;
    return std::none_of(s.begin(), s.end(), [](char c) {
        // Where char is signed, the bytes of "Café" above 0x7F would be negative and count as
        // below 0x20; the cast keeps such names valid.
        const auto u = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || u < 0x20 || u == 0x7F;
    });
}

/// Reads the fields of one category file, warning about every field it has to replace.
class ConfigReader {
public:
    // The document is held by reference and must outlive the reader; ConfigFrom uses both within
    // one call.
    ConfigReader(const json& doc, std::string file) : doc_(doc), file_(std::move(file)) {}

    // A missing flag takes the fallback silently, since flags are optional. Only a value of
    // another type, such as 1 or "true", is logged.
    bool Bool(const char* key, bool fallback) const {
        auto it = doc_.find(key);
        if (it == doc_.end()) return fallback;
        if (it->is_boolean()) return it->get<bool>();
        Log::Warning("{}: \"{}\" is not true or false; using {}", file_, key, fallback);
        return fallback;
    }

    /// A tab or sheet id: a string, or a whole number written without quotes. Empty when bad.
    std::string Id(const char* key) const {
        auto it = doc_.find(key);
        if (it == doc_.end()) return {};
        if (it->is_string()) return it->get<std::string>();
        // This test comes first because is_number_integer is also true for unsigned values, and
        // ids above the signed 64-bit range would not survive the second conversion. A fraction
        // such as 1.5 matches neither and gives the empty id that ConfigFrom refuses.
        if (it->is_number_unsigned()) return std::to_string(it->get<std::uint64_t>());
        if (it->is_number_integer()) return std::to_string(it->get<std::int64_t>());
        return {};
    }

    // A missing key or a wrong shape gives up the whole colour, but a number out of range costs
    // only its own channel. One bad element, as in [1, "0", 0], therefore returns the fallback and
    // not a mixture.
    Color Colour(const char* key, Color fallback) const {
        auto it = doc_.find(key);
        if (it == doc_.end()) {
            Log::Warning("{}: no \"{}\"; using the default colour", file_, key);
            return fallback;
        }
        const bool shaped =
            it->is_array() && (it->size() == 3 || it->size() == 4) &&
            std::all_of(it->begin(), it->end(), [](const json& v) { return v.is_number(); });
        if (!shaped) {
            Log::Warning(
                "{}: \"{}\" is not three or four numbers from 0 to 1; using the default colour",
                file_, key);
            return fallback;
        }
        // The fourth channel starts at 1, so a list of three numbers gives an opaque colour.
        float c[4] = {0, 0, 0, 1};
        bool clamped = false;
        for (std::size_t i = 0; i < it->size(); ++i) {
            // Clamped as a double: a float cannot hold 1e300.
            const double v = (*it)[i].get<double>();
            // For example [0.5, 2, -1] becomes 0.5, 1, 0 with alpha 1. The comparison with the
            // original value sets the flag, so both changes share one warning after the loop.
            const double kept = std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0;
            c[i] = static_cast<float>(kept);
            if (kept != v) clamped = true;
        }
        if (clamped) Log::Warning("{}: \"{}\" has channels outside 0 to 1; clamped", file_, key);
        return {c[0], c[1], c[2], c[3]};
    }

    // The emoji wins when both keys hold usable text; an empty or non-string emoji lets the file
    // be tried. Whether a named file exists is not checked here. `where` is only the wording that
    // places the value in the log line.
    Sprite Picture(const json& value, const std::string& where) const {
        if (value.is_object()) {
            auto emoji = value.find("emoji");
            if (emoji != value.end() && emoji->is_string() && !emoji->get<std::string>().empty()) {
                return Sprite::Emoji(emoji->get<std::string>());
            }
            auto file = value.find("file");
            if (file != value.end() && file->is_string() && !file->get<std::string>().empty()) {
                return Sprite::File(file->get<std::string>());
            }
        }
        // The doubled braces are fmt's escape for literal ones; single braces would be read as
        // placeholders.
        Log::Warning("{}: {} is not {{\"emoji\": ...}} or {{\"file\": ...}}; no picture", file_,
                     where);
        return {};
    }

    Sprite Picture(const char* key) const {
        auto it = doc_.find(key);
        if (it == doc_.end()) {
            Log::Warning("{}: no \"{}\"; no picture", file_, key);
            return {};
        }
        return Picture(*it, fmt::format("\"{}\"", key));
    }

    // A missing key is treated like a value of the wrong type: one warning and an empty list.
    std::vector<Sprite> Pictures(const char* key) const {
        auto it = doc_.find(key);
        if (it == doc_.end() || !it->is_array()) {
            Log::Warning("{}: \"{}\" is not a list of pictures; no background pictures", file_,
                         key);
            return {};
        }
        std::vector<Sprite> out;
        for (std::size_t i = 0; i < it->size(); ++i) {
            Sprite s = Picture((*it)[i], fmt::format("\"{}\" entry {}", key, i));
            // Rejected entries are left out, so later pictures move up, while the warning from
            // Picture names the position in the JSON list. With entry 1 of three bad, entry 2 ends
            // at index 1.
            if (!s.Empty()) out.push_back(std::move(s));
        }
        return out;
    }

private:
    const json& doc_;
    std::string file_;
};

/// The configuration a category file's document gives; none (with an error line) when the
/// document is not an object or lacks a usable sheet address.
std::optional<CategoryConfigSO> ConfigFrom(const json& doc, const std::string& shown,
                                           const std::string& expectedName) {
    if (!doc.is_object()) {
        Log::Error("Category file {}: not a JSON object; category skipped", shown);
        return std::nullopt;
    }
    ConfigReader read(doc, shown);

    CategoryConfigSO config;
    // The sheet addresses cannot be guessed: without them the category has nothing to play.
    config.sheetId = read.Id("sheetId");
    config.questionsGid = read.Id("questionsGid");
    config.namesGid = read.Id("namesGid");
    config.descriptionsGid = read.Id("descriptionsGid");
    // An empty tab id would name the words tab, so every id is required.
    for (auto [key, value] :
         {std::pair{"sheetId", &config.sheetId}, std::pair{"questionsGid", &config.questionsGid},
          std::pair{"namesGid", &config.namesGid},
          std::pair{"descriptionsGid", &config.descriptionsGid}}) {
        // The pointers lead into `config`, so the ids are checked where they are stored. The first
        // bad one ends the category, and later ones are not reported in that run.
        if (value->empty() || !GDocData::IsValidSheetId(*value)) {
            Log::Error(
                "Category file {}: \"{}\" is missing or not an id of letters, digits, - and _; "
                "category skipped",
                shown, key);
            return std::nullopt;
        }
    }

    auto name = doc.find("name");
    // The file's own name wins over the list's, and a difference is only logged. Load then
    // compares `firstCategory` with this final name.
    if (name != doc.end() && name->is_string() && !name->get<std::string>().empty()) {
        config.name = name->get<std::string>();
        if (config.name != expectedName) {
            Log::Warning("{}: its name \"{}\" differs from the list's \"{}\"", shown, config.name,
                         expectedName);
        }
    } else {
        Log::Warning("{}: no \"name\"; using \"{}\"", shown, expectedName);
        config.name = expectedName;
    }

    // A default-constructed product supplies the fallbacks, so the values live only in the
    // struct's initializers. `isWhoCategory` is not a product field and gets its fallback written
    // out.
    const ProductConfigSO defaults;
    config.isWhoCategory = read.Bool("isWhoCategory", false);
    config.isHidden = read.Bool("isHidden", defaults.isHidden);
    config.isNew = read.Bool("isNew", defaults.isNew);
    config.backgroundColor = read.Colour("backgroundColor", defaults.backgroundColor);
    config.backgroundGradientColor =
        read.Colour("backgroundGradientColor", defaults.backgroundGradientColor);
    config.secondaryColor = read.Colour("secondaryColor", defaults.secondaryColor);
    config.darkSecondaryColor = read.Colour("darkSecondaryColor", defaults.darkSecondaryColor);
    config.iconForeground = read.Picture("iconForeground");
    config.iconBackground = read.Picture("iconBackground");
    config.spriteSet = read.Pictures("spriteSet");
    return config;
}

}  // namespace

// The log lines show only the file name, without its folder. A file that cannot be found, read or
// parsed is logged here; faults in its content are logged by ConfigFrom.
std::optional<CategoryConfigSO> CategoryList::LoadConfig(const std::filesystem::path& file,
                                                         const std::string& expectedName) {
    const std::string shown = file.filename().string();
    std::string problem;
    auto doc = ReadJson(file, problem);
    if (!doc) {
        Log::Error("Category file {}: {}; category skipped", shown, problem);
        return std::nullopt;
    }
    return ConfigFrom(*doc, shown, expectedName);
}

// Touches no file: `shown` serves only as the label in messages, and the same checks and fallbacks
// apply as for a file.
std::optional<CategoryConfigSO> CategoryList::ParseConfig(std::string_view text,
                                                          const std::string& shown,
                                                          const std::string& expectedName) {
    std::string problem;
    auto doc = ParseJson(text, problem);
    if (!doc) {
        Log::Error("Category file {}: {}; category skipped", shown, problem);
        return std::nullopt;
    }
    return ConfigFrom(*doc, shown, expectedName);
}

CategoryList CategoryList::Load(const std::filesystem::path& assetDir) {
    CategoryList list;
    const auto listFile = assetDir / "categories.json";
    std::string problem;
    auto doc = ReadJson(listFile, problem);
    if (!doc) {
        Log::Error("Category list categories.json: {}; no categories", problem);
        return list;
    }
    // find is asked only of an object; any other document takes the end iterator and leaves
    // through the error below.
    auto entries = doc->is_object() ? doc->find("categories") : doc->end();
    if (!doc->is_object() || entries == doc->end() || !entries->is_array()) {
        Log::Error("Category list categories.json: no \"categories\" list; no categories");
        return list;
    }

    std::vector<std::string> names;
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const json& entry = (*entries)[i];
        if (!entry.is_string() || !IsPlainName(entry.get<std::string>())) {
            Log::Error("Category list categories.json: entry {} is not a category name; skipped",
                       i);
            continue;
        }
        const std::string name = entry.get<std::string>();
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            Log::Warning(
                "Category list categories.json: \"{}\" is listed twice; the repeat is skipped",
                name);
            continue;
        }
        // The name is remembered before its file is read, so repeating a name whose file is broken
        // causes neither a second read nor a second error.
        names.push_back(name);
        // A category that fails to load takes no slot, so indices count loaded categories and not
        // list entries.
        if (auto config = LoadConfig(assetDir / "categories" / (name + ".json"), name)) {
            list.categoryConfigs.push_back(
                std::make_shared<const CategoryConfigSO>(std::move(*config)));
        }
    }

    auto first = doc->find("firstCategory");
    if (first != doc->end()) {
        // A value that is not a string is turned into its JSON text, so the warning can show it,
        // for example 3 or null.
        const std::string firstName =
            first->is_string() ? first->get<std::string>() : first->dump();
        auto found = std::find_if(list.categoryConfigs.begin(), list.categoryConfigs.end(),
                                  [&](const CategoryConfigRef& c) { return c->name == firstName; });
        if (found != list.categoryConfigs.end()) {
            // The index is that of the loaded list: with "A", "B", "C" listed, "B" broken and "C"
            // first, it is 1. Without a match it stays 0, which is also the value for an empty
            // list, so a user of the index must check the size.
            list.firstCategory = static_cast<std::int32_t>(found - list.categoryConfigs.begin());
        } else {
            Log::Warning(
                "Category list categories.json: first category {} is not a loaded category; "
                "starting "
                "with the first one",
                firstName);
        }
    }
    return list;
}

}  // namespace tells
