#include "toolkit/FileIO.h"

#include "engine/Platform.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

namespace tells::FileIO {
namespace {
constexpr int kFormatVersion = 1;

std::string ErrnoText(const char* what, const std::filesystem::path& p) {
    return fmt::format("{} {}: {}", what, p.string(), std::strerror(errno));
}
}  // namespace

std::filesystem::path DataDirectory() {
    AppContext* ctx = AppContext::CurrentOrNull();
    return ctx ? ctx->DataDir() : std::filesystem::path();
}

std::filesystem::path PathFor(std::string_view path) {
    return DataDirectory() / std::filesystem::path(path);
}

SaveResult WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes) {
    std::error_code ec;
    const auto dir = target.parent_path();
    if (!dir.empty()) {
        std::filesystem::create_directories(dir, ec);
        if (ec)
            return {false, fmt::format("cannot create folder {}: {}", dir.string(), ec.message())};
    }
    // One fixed temporary name per target: a crash leaves at most one stray file, which the
    // next save replaces.
    const auto temp = std::filesystem::path(target.string() + ".tmp");
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return {false, ErrnoText("cannot create", temp)};
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            SaveResult r{false, ErrnoText("cannot write", temp)};
            ::close(fd);
            ::unlink(temp.c_str());
            return r;
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        SaveResult r{false, ErrnoText("cannot flush", temp)};
        ::close(fd);
        ::unlink(temp.c_str());
        return r;
    }
    if (::close(fd) != 0) {
        SaveResult r{false, ErrnoText("cannot close", temp)};
        ::unlink(temp.c_str());
        return r;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        SaveResult r{false, ErrnoText("cannot replace", target)};
        ::unlink(temp.c_str());
        return r;
    }
    // Make the rename itself durable.
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    Platform::PersistDataFolder();
    return {};
}

SaveResult SaveRecord(std::string_view path, std::string_view type, const nlohmann::json& data) {
    if (DataDirectory().empty()) return {false, "no data folder is set"};
    nlohmann::json doc = {{"type", type}, {"version", kFormatVersion}, {"data", data}};
    std::string text;
    try {
        text = doc.dump(2);
    } catch (const nlohmann::json::type_error&) {
        // Invalid UTF-8 in a string field: keep the rest of the record rather than nothing.
        text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    text += '\n';
    return WriteFileAtomic(PathFor(path), text);
}

std::optional<nlohmann::json> LoadRecord(std::string_view path, std::string_view type) {
    if (DataDirectory().empty()) return std::nullopt;
    const auto full = PathFor(path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(full, ec)) return std::nullopt;
    std::ifstream in(full, std::ios::binary);
    if (!in) return std::nullopt;
    try {
        nlohmann::json doc = nlohmann::json::parse(in);
        if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string() ||
            doc["type"] != type) {
            return std::nullopt;
        }
        if (!doc.contains("data")) return std::nullopt;
        // Moved, not copied: a copy recurses once per level of nesting, and a broken or
        // hostile file can nest deep enough to overflow the stack.
        return std::move(doc["data"]);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace tells::FileIO
