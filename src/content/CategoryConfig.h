#pragma once
// The configuration assets of the categories: the look of a category (`ProductConfigSO`), its
// sheet addresses (`CategoryConfigSO`) and the list of all of them (`CategoryList`).
//
// They are read from the asset folder: "categories.json" names one file per category,
//     {"firstCategory": "Food", "categories": ["Food", "Animals", ...]}
// and "categories/NAME.json" holds that category's fields. A broken list gives no categories;
// a broken or missing category file is skipped; a bad field falls back to its default. Every
// problem is one log line that names the file, never a crash.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Sprite.h"
#include "engine/Vec2.h"

namespace tells {

/// What the interface shows of a category: its colours, its icon and its background images.
struct ProductConfigSO {
    bool isHidden = false;
    bool isNew = false;
    // Defaults keep white text readable when an asset forgets its colours.
    Color backgroundColor{0.25f, 0.27f, 0.33f, 1.0f};
    Color backgroundGradientColor{0.17f, 0.18f, 0.23f, 1.0f};
    Color secondaryColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color darkSecondaryColor{0.08f, 0.08f, 0.11f, 1.0f};
    Sprite iconForeground;
    Sprite iconBackground;
    std::vector<Sprite> spriteSet;
};

/// One category: its name (its identifier everywhere) and the addresses of its four tables.
struct CategoryConfigSO : ProductConfigSO {
    std::string name;
    bool isWhoCategory = false;
    std::string sheetId;
    std::string questionsGid;
    std::string namesGid;
    std::string descriptionsGid;
};

/// Assets are shared, never copied: the registry, the categories and the style all point at
/// the same configuration.
using CategoryConfigRef = std::shared_ptr<const CategoryConfigSO>;

/// Every category of the game, in the order they are indexed and listed.
struct CategoryList {
    std::vector<CategoryConfigRef> categoryConfigs;
    /// Index into `categoryConfigs` of the category chosen first when nothing else decides.
    std::int32_t firstCategory = 0;

    /// Reads "categories.json" and the category files it names under `assetDir`.
    static CategoryList Load(const std::filesystem::path& assetDir);
    /// Reads one category file; none (with an error line) when it is missing or broken.
    /// `expectedName` is the name the list gives it, used when the file has none.
    static std::optional<CategoryConfigSO> LoadConfig(const std::filesystem::path& file,
                                                      const std::string& expectedName);
    /// The same from a category file's text; `shown` names it in the log lines.
    static std::optional<CategoryConfigSO> ParseConfig(std::string_view text,
                                                       const std::string& shown,
                                                       const std::string& expectedName);
};

}  // namespace tells
