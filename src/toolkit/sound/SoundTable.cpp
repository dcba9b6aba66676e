/*
 * Parses the JSON table into rows that the sound service later decodes and plays. An unusable
 * document returns the defaults with no rows, while a row without a name costs only itself. File
 * names are resolved against the table's own folder.
 */
#include "toolkit/sound/SoundTable.h"

#include "engine/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>

namespace tells {
namespace {

// A missing key and a value of another type both give the fallback, so a volume written as a
// string becomes 1.
float NumberOr(const nlohmann::json& row, const char* key, float fallback) {
    auto it = row.find(key);
    return it != row.end() && it->is_number() ? it->get<float>() : fallback;
}

}  // namespace

SoundTable LoadSoundTable(const std::filesystem::path& file) {
    SoundTable table;
    std::ifstream in(file);
    if (!in) {
        Log::Error("Unable to load {}", file.string());
        return table;
    }
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    // The order of these tests matters: indexing a const object with a key it lacks is undefined,
    // so contains() must come before the lookup of "sounds".
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("sounds") ||
        !doc["sounds"].is_array()) {
        Log::Error("Unable to load {}: not a sound table", file.string());
        return table;
    }

    if (auto it = doc.find("poolSize"); it != doc.end() && it->is_number_integer()) {
        // Read wide and clamped before narrowing, so a number past the int range does not wrap:
        // 100 gives 64 and 0 gives 1.
        const auto wanted = it->get<long long>();
        table.poolSize =
            static_cast<int>(std::clamp<long long>(wanted, 1, SoundTable::kMaxPoolSize));
        if (wanted != table.poolSize)
            Log::Warning("Sound pool size {} out of range, using {}", wanted, table.poolSize);
    }
    if (auto it = doc.find("logSounds"); it != doc.end() && it->is_boolean())
        table.logSounds = it->get<bool>();

    const std::filesystem::path folder = file.parent_path();
    int index = 0;
    for (const nlohmann::json& row : doc["sounds"]) {
        // Counted before the skip, so the warning gives the row's place in the file, starting from
        // 1.
        ++index;
        if (!row.is_object() || !row.contains("name") || !row["name"].is_string()) {
            Log::Warning("Sound table row {} has no name: skipped", index);
            continue;
        }
        auto clip = std::make_shared<SoundManager::SoundClip>();
        clip->name = row["name"].get<std::string>();
        clip->volume = NumberOr(row, "volume", 1.0f);
        clip->pitchVariance = NumberOr(row, "pitchVariance", 0.0f);
        if (auto f = row.find("file"); f != row.end() && f->is_string()) {
            clip->SetFile(folder / f->get<std::string>());
        } else {
            Log::Warning("Sound {} names no file", clip->name);
        }
        table.soundClips.push_back(std::move(clip));
    }
    return table;
}

}  // namespace tells
