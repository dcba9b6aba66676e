#pragma once
// Whole records saved to and loaded from the private data folder.
//
// A record file is a JSON document that names its record type and the version of the record:
//     { "type": "StatsData", "version": 1, "data": { ... } }
// Saves go through the platform's atomic write (engine/PlatformFiles.h): a crash or a full disk
// never leaves half a file, the old record survives a failed save, and records are readable by
// their owner only. A failed save is reported once (per folder, or per file when only that file
// fails) until a save there succeeds again, however often the game saves meanwhile.
//
// Records can grow. A record type declares its fields (toolkit/FileIOFields.h); a field missing
// from the file reads as the member's default, a file of an older version runs the record's
// migration steps first (`static void Migrate(int fromVersion, nlohmann::json& data)`, from
// version n to n + 1), and the fields a newer build wrote that this one does not know are kept
// and written back. A field that is present but of the wrong kind makes the file unreadable:
// newer versions add fields, they never change the kind of one.
//
// Loading tells apart a missing file, a broken one (set aside as a numbered copy, so a fresh
// record can replace it) and one that cannot be read at all (left alone, and not saved over).
// Files larger than kMaxRecordBytes are set aside without being read.

#include <algorithm>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/PlatformFiles.h"
#include "toolkit/FileIOFields.h"

namespace tells {
namespace FileIO {

/// Record files above this size are set aside unread: no record of ours comes near it.
inline constexpr std::size_t kMaxRecordBytes = 4u * 1024u * 1024u;
/// How many copies of unreadable files are kept for each record (".unreadable-1" newest).
inline constexpr int kUnreadableCopies = 3;

/// The private data folder of the current context.
std::filesystem::path DataDirectory();
std::filesystem::path PathFor(std::string_view path);

/// Gets the data folder ready before anything loads: creates it (owner-only) when missing and
/// removes the temporary files of saves that a crash or a kill cut short.
SaveResult PrepareDataFolder();

/// A record file as found in the data folder, before its fields are read.
struct RecordFile {
    enum class Status {
        Found,       ///< `data` and `version` hold the record
        Missing,     ///< no file (or no data folder)
        Broken,      ///< not a record of this type, or too large: `problem` says why
        Unreadable,  ///< exists but cannot be read (permission denied...): `problem` says why
    };
    Status status = Status::Missing;
    nlohmann::json data;
    int version = 1;
    std::string problem;
};

/// Reads the file at `path` (relative to the data folder) as a record of `type`.
RecordFile ReadRecordFile(std::string_view path, std::string_view type);
/// Writes `data` as version `version` of a record of `type` to `path`; reports a failure once.
SaveResult SaveRecord(std::string_view path, std::string_view type, int version,
                      const nlohmann::json& data);

/// Moves the file at `path` aside as "<path>.unreadable-1", after moving the older copies one
/// number up (the oldest of kUnreadableCopies goes), so that a fresh record written next
/// destroys nothing that may still be recovered by hand. Answers the name it is kept as, or
/// none with `problem` set when it cannot be moved.
std::optional<std::string> SetAside(std::string_view path, std::string& problem);

/// The value of `j` when it is a JSON integer that T can hold; anything else (a fraction, a
/// number out of T's range, another kind) throws, which makes the record unreadable: nlohmann's
/// own conversion would cast whatever number it finds.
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

/// The value of `j` when it is a number that T can hold; anything else throws.
template <std::floating_point T>
T Floating(const nlohmann::json& j) {
    if (j.is_number()) {
        const double v = j.get<double>();
        if (v >= -static_cast<double>(std::numeric_limits<T>::max()) &&
            v <= static_cast<double>(std::numeric_limits<T>::max()))
            return static_cast<T>(v);
    }
    throw std::out_of_range(std::string("expected a number in the field's range, found a ") +
                            j.type_name());
}

namespace detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class R>
concept DeclaresFields = requires {
    R::Fields();
};
template <class R>
concept KeepsFields = requires(R r) {
    { r.kept } -> std::convertible_to<KeptFields&>;
};
template <class R>
concept Migrates = requires(nlohmann::json& data) {
    R::Migrate(1, data);
};

template <class R>
constexpr int VersionOf() {
    if constexpr (requires { R::kVersion; }) {
        return R::kVersion;
    } else {
        return 1;
    }
}

/// The fields of `object` whose names are not in `known`, or none when there are none. Values
/// nested absurdly deep are dropped: copying or writing them would overflow the stack.
std::shared_ptr<const nlohmann::json> UnknownFields(const nlohmann::json& object,
                                                    std::span<const std::string_view> known);

template <class T>
void ReadValue(const nlohmann::json& j, T& out);
template <class T>
nlohmann::json WriteValue(const T& value);

template <class R>
void ReadFields(const nlohmann::json& j, R& record) {
    if (!j.is_object())
        throw std::invalid_argument(std::string("expected an object of fields, found a ") +
                                    j.type_name());
    constexpr auto fields = R::Fields();
    std::apply(
        [&](const auto&... field) {
            auto readOne = [&](const auto& f) {
                if (auto it = j.find(f.name); it != j.end()) ReadValue(*it, record.*(f.member));
            };
            (readOne(field), ...);
        },
        fields);
    if constexpr (KeepsFields<R>) {
        const auto names = std::apply(
            [](const auto&... field) {
                return std::array<std::string_view, sizeof...(field)>{field.name...};
            },
            fields);
        record.kept.SetValues(UnknownFields(j, names));
    }
}

template <class R>
void WriteFields(const R& record, nlohmann::json& j) {
    j = nlohmann::json::object();
    if constexpr (KeepsFields<R>) {
        if (const nlohmann::json* kept = record.kept.Values()) j = *kept;
    }
    std::apply(
        [&](const auto&... field) { ((j[field.name] = WriteValue(record.*(field.member))), ...); },
        R::Fields());
}

template <class>
inline constexpr bool kUnsupported = false;

template <class T>
void ReadValue(const nlohmann::json& j, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean())
            throw std::invalid_argument(std::string("expected true or false, found a ") +
                                        j.type_name());
        out = j.get<bool>();
    } else if constexpr (std::integral<T>) {
        out = Integer<T>(j);
    } else if constexpr (std::floating_point<T>) {
        out = Floating<T>(j);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string())
            throw std::invalid_argument(std::string("expected a string, found a ") + j.type_name());
        out = j.get_ref<const std::string&>();
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
        } else {
            typename T::value_type value{};
            ReadValue(j, value);
            out = std::move(value);
        }
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array())
            throw std::invalid_argument(std::string("expected a list, found a ") + j.type_name());
        T values;
        values.reserve(j.size());
        for (const nlohmann::json& v : j) {
            typename T::value_type value{};
            ReadValue(v, value);
            values.push_back(std::move(value));
        }
        out = std::move(values);
    } else if constexpr (DeclaresFields<T>) {
        T record{};
        ReadFields(j, record);
        out = std::move(record);
    } else {
        static_assert(kUnsupported<T>, "FileIO cannot read a field of this type yet");
    }
}

template <class T>
nlohmann::json WriteValue(const T& value) {
    if constexpr (IsOptional<T>::value) {
        return value ? WriteValue(*value) : nlohmann::json(nullptr);
    } else if constexpr (IsVector<T>::value && !std::is_same_v<T, std::vector<bool>>) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& v : value) list.push_back(WriteValue(v));
        return list;
    } else if constexpr (DeclaresFields<T>) {
        nlohmann::json object;
        WriteFields(value, object);
        return object;
    } else {
        return nlohmann::json(value);
    }
}

}  // namespace detail

/// Reads the fields of a record type that declares them (see the top of this file).
template <detail::DeclaresFields R>
void ReadFields(const nlohmann::json& j, R& record) {
    detail::ReadFields(j, record);
}
template <detail::DeclaresFields R>
void WriteFields(const R& record, nlohmann::json& j) {
    detail::WriteFields(record, j);
}

/// The record a found file holds, after its migration steps; none with `problem` set when
/// its fields cannot be read.
template <class R>
std::optional<R> FromRecordFile(RecordFile& file, std::string& problem) {
    try {
        if constexpr (detail::Migrates<R>) {
            for (int v = file.version; v < detail::VersionOf<R>(); ++v) R::Migrate(v, file.data);
        }
        R record{};
        if constexpr (detail::DeclaresFields<R>) {
            detail::ReadFields(file.data, record);
        } else {
            file.data.get_to(record);
        }
        if constexpr (detail::KeepsFields<R>) {
            record.kept.newerVersion = file.version > detail::VersionOf<R>() ? file.version : 0;
        }
        return record;
    } catch (const std::exception& e) {
        problem = e.what();
        return std::nullopt;
    }
}

template <class R>
SaveResult SaveFile(std::string_view path, const R& record) {
    nlohmann::json j;
    int version = detail::VersionOf<R>();
    try {
        if constexpr (detail::DeclaresFields<R>) {
            detail::WriteFields(record, j);
        } else {
            j = record;
        }
        if constexpr (detail::KeepsFields<R>) version = std::max(version, record.kept.newerVersion);
    } catch (const std::exception& e) {
        return {false, std::string("cannot serialise ") + R::kRecordType + ": " + e.what()};
    }
    return SaveRecord(path, R::kRecordType, version, j);
}

/// The record at `path`; none when it is missing, unreadable, broken or of another type.
template <class R>
std::optional<R> LoadFile(std::string_view path) {
    RecordFile file = ReadRecordFile(path, R::kRecordType);
    if (file.status != RecordFile::Status::Found) return std::nullopt;
    std::string problem;
    return FromRecordFile<R>(file, problem);
}

/// Where a service's record came from.
enum class RecordOrigin {
    File,         ///< read from its file
    Fresh,        ///< no file yet: a fresh record
    SetAside,     ///< the file was broken and is kept as a numbered copy: a fresh record
    LeftInPlace,  ///< the file cannot be read, or set aside: a fresh record that must not be
                  ///< saved over it this run
};

template <class R>
struct LoadedRecord {
    R record;
    RecordOrigin origin = RecordOrigin::Fresh;
    /// Saving would not destroy a file that could not be read.
    bool MaySave() const { return origin != RecordOrigin::LeftInPlace; }
};

/// Logs what became of a file that gave no record, sets a broken one aside, and answers the
/// origin of the fresh record that replaces it.
RecordOrigin RecoverFrom(std::string_view path, const RecordFile& file);

/// The record a service keeps at `path`: the file's, or a fresh one (see RecordOrigin), with
/// one log line saying why when a file was there but gave no record.
template <class R>
LoadedRecord<R> LoadOrFresh(std::string_view path) {
    RecordFile file = ReadRecordFile(path, R::kRecordType);
    if (file.status == RecordFile::Status::Found) {
        if (std::optional<R> record = FromRecordFile<R>(file, file.problem))
            return {std::move(*record), RecordOrigin::File};
        file.status = RecordFile::Status::Broken;
    }
    return {R{}, RecoverFrom(path, file)};
}

}  // namespace FileIO
}  // namespace tells
