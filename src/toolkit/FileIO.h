#pragma once
// Whole records saved to and loaded from the private data folder.
//
// A record file is a JSON document that names its record type and carries every field:
//     { "type": "Stats", "version": 1, "data": { ... } }
// Saves are atomic: the record goes to a temporary file beside the target, is flushed to disk
// and renamed over the old file, so a crash or a full disk never leaves half a file and the old
// record survives a failed save. A missing, broken or foreign file loads as none.
//
// A record type R provides `static constexpr const char* kRecordType`, and nlohmann's
// to_json/from_json. Its from_json reads integer fields with FileIO::Integer: nlohmann's own
// conversion casts whatever number it finds, so a fraction or a number out of range would come
// back wrapped, or as undefined behaviour for a huge one, instead of as a broken record.

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/AppContext.h"

namespace tells {

/// The outcome of a save: ok, or a message a caller can log.
struct SaveResult {
    bool ok = true;
    std::string error;
    explicit operator bool() const { return ok; }
};

namespace FileIO {

/// The private data folder of the current context.
std::filesystem::path DataDirectory();
std::filesystem::path PathFor(std::string_view path);

/// Writes `data` as a record of `type` to `path` (relative to the data folder).
SaveResult SaveRecord(std::string_view path, std::string_view type, const nlohmann::json& data);
/// Reads the record at `path`; none when missing, unreadable, broken or of another type.
std::optional<nlohmann::json> LoadRecord(std::string_view path, std::string_view type);
/// Writes `bytes` to `target` atomically (temporary file, flush, rename, folder sync).
SaveResult WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes);

/// The value of `j` when it is a JSON integer that T can hold; anything else (a fraction, a
/// number out of T's range, another kind) throws, which makes LoadFile answer none.
template <std::integral T>
T Integer(const nlohmann::json& j) {
    if (j.is_number_unsigned()) {
        if (const auto v = j.get<std::uint64_t>(); std::in_range<T>(v)) return static_cast<T>(v);
    } else if (j.is_number_integer()) {
        if (const auto v = j.get<std::int64_t>(); std::in_range<T>(v)) return static_cast<T>(v);
    }
    throw std::out_of_range(std::string("expected an integer in the field's range, found a ") +
                            j.type_name());
}

/// A JSON array of integers that T can hold, read as Integer reads each one.
template <std::integral T>
std::vector<T> Integers(const nlohmann::json& j) {
    if (!j.is_array())
        throw std::out_of_range(std::string("expected an array of integers, found a ") +
                                j.type_name());
    std::vector<T> values;
    values.reserve(j.size());
    for (const nlohmann::json& v : j) values.push_back(Integer<T>(v));
    return values;
}

template <class R>
SaveResult SaveFile(std::string_view path, const R& record) {
    nlohmann::json j;
    try {
        j = record;
    } catch (const std::exception& e) {
        return {false, std::string("cannot serialise ") + R::kRecordType + ": " + e.what()};
    }
    return SaveRecord(path, R::kRecordType, j);
}

template <class R>
std::optional<R> LoadFile(std::string_view path) {
    auto j = LoadRecord(path, R::kRecordType);
    if (!j) return std::nullopt;
    try {
        return j->template get<R>();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace FileIO
}  // namespace tells
