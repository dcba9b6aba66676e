/*
 * Finds a named resource under the asset folder and reads it whole, with one empty result for
 * every kind of failure.
 */
#include "content/Resources.h"

#include <fstream>

#include "engine/AppContext.h"
#include "engine/Log.h"

namespace tells::Resources {

std::filesystem::path PathFor(std::string_view name) {
    return AppContext::Current().AssetDir() / "resources" / (std::string(name) + ".txt");
}

std::optional<std::string> Load(std::string_view name) {
    const auto path = PathFor(name);
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) {
        // Binary mode keeps line endings as stored, so the bytes read match file_size.
        std::ifstream in(path, std::ios::binary);
        const auto size = std::filesystem::file_size(path, ec);
        if (in && !ec) {
            std::string bytes(static_cast<std::size_t>(size), '\0');
            // A short read fails and ends in the log line below; an empty file succeeds with an
            // empty string.
            if (in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return bytes;
        }
    }
    Log::Info("Unable to load {}", name);
    return std::nullopt;
}

}  // namespace tells::Resources
