/*
 * Keeps records as JSON objects with a type, a version and data in the application's data folder.
 * ReadRecordFile() sorts every outcome into a status, and RecoverFrom() acts on it, moving a
 * broken file out of the way through SetAside(). SaveRecord() wraps the data in the same three
 * members and replaces the file atomically. The state shared between calls is the set of save
 * faults already reported, guarded by a mutex. An empty data directory means that nothing is read
 * or saved.
 */
#include "toolkit/FileIO.h"

#include <mutex>
#include <set>
#include <system_error>
#include <utility>

#include <fmt/format.h>

#include "engine/AppContext.h"
#include "engine/Log.h"

namespace tells::FileIO {
namespace {

namespace fs = std::filesystem;
using Status = RecordFile::Status;

/// Deeper unknown values than this are not kept; records of ours nest two or three levels.
constexpr int kMaxKeptDepth = 64;

/// The faults reported so far: a folder's, or one file's when only that file fails. A save
/// that succeeds clears its folder and its file, so that a new fault is reported again.
struct SaveReports {
    std::mutex lock;
    std::set<std::string> reported;
};

SaveReports& Reports() {
    static SaveReports reports;
    return reports;
}

void ReportSave(std::string_view path, const fs::path& full, const SaveResult& result) {
    // The prefixes keep the two kinds apart in the one set, where a folder and a file could
    // otherwise have the same key.
    const std::string folderKey = "folder " + full.parent_path().string();
    const std::string fileKey = "file " + full.string();
    SaveReports& reports = Reports();
    std::lock_guard guard(reports.lock);
    if (result) {
        reports.reported.erase(folderKey);
        reports.reported.erase(fileKey);
        return;
    }
    const std::string& key = result.folderFault ? folderKey : fileKey;
    // An insert that adds nothing means the fault was reported before. Three files failing because
    // of one folder give one warning; three failing on their own give three.
    if (!reports.reported.insert(key).second) return;
    if (result.folderFault) {
        Log::Warning(
            "Could not save {}: {} (later saves into {} that fail are not reported until one "
            "succeeds)",
            std::string(path), result.error, full.parent_path().string());
    } else {
        Log::Warning("Could not save {}: {} (reported once until it succeeds)", std::string(path),
                     result.error);
    }
}

/// Whether `value` nests at most `limit` arrays or objects deep; walks without recursion.
bool DepthWithin(const nlohmann::json& value, int limit) {
    std::vector<std::pair<const nlohmann::json*, int>> pending{{&value, 0}};
    while (!pending.empty()) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        if (!node->is_structured()) continue;
        // The outermost value is at depth 0. With a limit of 2, [[1]] passes, as the number at
        // depth 2 is not structured, while [[[]]] fails at its third array.
        if (depth >= limit) return false;
        for (const nlohmann::json& child : *node) pending.emplace_back(&child, depth + 1);
    }
    return true;
}

// The number goes after the whole name, extension included: "a.json" becomes
// "a.json.unreadable-1".
fs::path CopyName(const fs::path& file, int number) {
    return fs::path(file.string() + ".unreadable-" + std::to_string(number));
}

}  // namespace

fs::path DataDirectory() {
    AppContext* ctx = AppContext::CurrentOrNull();
    return ctx ? ctx->DataDir() : fs::path();
}

// `path` must be relative: joined to the folder, an absolute path would replace it.
fs::path PathFor(std::string_view path) {
    return DataDirectory() / fs::path(path);
}

SaveResult PrepareDataFolder() {
    const fs::path dir = DataDirectory();
    // Having no folder is no fault here; the result is the same as after a successful preparation.
    if (dir.empty()) return {};
    if (SaveResult made = Platform::MakePrivateFolder(dir); !made) return made;
    for (const std::string& name : Platform::RemoveStaleTemporaryFiles(dir))
        Log::Info("Removed {}, left by a save that was cut short", name);
    return {};
}

RecordFile ReadRecordFile(std::string_view path, std::string_view type) {
    RecordFile file;
    // Gives the same answer as a missing file: the record just as constructed.
    if (DataDirectory().empty()) return file;
    const Platform::FileRead read = Platform::ReadFile(PathFor(path), kMaxRecordBytes);
    switch (read.status) {
        case Platform::FileRead::Status::Read:
            break;
        case Platform::FileRead::Status::Missing:
            return file;
        case Platform::FileRead::Status::TooLarge:
            file.status = Status::Broken;
            file.problem =
                fmt::format("{} bytes, larger than any record of ours; not read", read.size);
            return file;
        case Platform::FileRead::Status::NotAFile:
            file.status = Status::Broken;
            file.problem = "not a file";
            return file;
        // Here the content was never seen, so the status is Unreadable and not Broken:
        // RecoverFrom() leaves such a file in place, whereas it renames a broken one.
        case Platform::FileRead::Status::Denied:
            file.status = Status::Unreadable;
            file.problem = "permission denied";
            return file;
        case Platform::FileRead::Status::Failed:
            file.status = Status::Unreadable;
            file.problem = read.error;
            return file;
    }

    // Set before parsing, so that each early return and each exception below leaves the file
    // marked as broken; only reaching the end makes it Found.
    file.status = Status::Broken;
    try {
        nlohmann::json doc = nlohmann::json::parse(read.bytes);
        if (!doc.is_object()) {
            file.problem = "not a record";
            return file;
        }
        auto kind = doc.find("type");
        if (kind == doc.end() || !kind->is_string()) {
            file.problem = "not a record";
            return file;
        }
        if (*kind != type) {
            file.problem = fmt::format("a record of another type ({})", kind->dump());
            return file;
        }
        // A record without a version keeps the default one and is accepted; a version of 0 or less
        // makes it broken.
        if (auto version = doc.find("version"); version != doc.end()) {
            file.version = Integer<int>(*version);
            if (file.version < 1) {
                file.problem = fmt::format("version {} is not a version", file.version);
                return file;
            }
        }
        auto data = doc.find("data");
        if (data == doc.end()) {
            file.problem = "a record without data";
            return file;
        }
        // Moved, not copied: a copy recurses once per level of nesting, and a broken or
        // hostile file can nest deep enough to overflow the stack.
        file.data = std::move(*data);
    } catch (const std::exception& e) {
        file.problem = e.what();
        return file;
    }
    file.status = Status::Found;
    return file;
}

SaveResult SaveRecord(std::string_view path, std::string_view type, int version,
                      const nlohmann::json& data) {
    // No folder means "save nothing" (the start-up said why once).
    if (DataDirectory().empty()) return {false, "no data folder is set"};
    nlohmann::json doc = {{"type", type}, {"version", version}, {"data", data}};
    std::string text;
    try {
        text = doc.dump(2);
    } catch (const nlohmann::json::type_error&) {
        // Invalid UTF-8 in a string field: keep the rest of the record rather than nothing.
        text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    text += '\n';
    const fs::path full = PathFor(path);
    SaveResult result = Platform::WriteFileAtomic(full, text, Platform::FileAccess::OwnerOnly);
    // Called after a success too, since that is what clears the earlier reports.
    ReportSave(path, full, result);
    return result;
}

std::optional<std::string> SetAside(std::string_view path, std::string& problem) {
    const fs::path file = PathFor(path);
    std::error_code ec;
    // Every older copy moves one number up; the oldest is replaced.
    for (int n = kUnreadableCopies; n > 1; --n) {
        // Going from the highest number down frees each name before it is needed. With three
        // copies, 2 becomes 3, then 1 becomes 2, and the file itself becomes 1 after the loop.
        const fs::path older = CopyName(file, n - 1);
        // Looks at the entry itself and not at a link's target, so a dangling link is moved up as
        // well. A gap in the numbers is skipped.
        if (!fs::exists(fs::symlink_status(older, ec))) continue;
        fs::rename(older, CopyName(file, n), ec);
        // Stops before the file itself is moved, as it could otherwise replace a copy that failed
        // to move up.
        if (ec) {
            problem = fmt::format("cannot move {} up: {}", older.filename().string(), ec.message());
            return std::nullopt;
        }
    }
    const fs::path kept = CopyName(file, 1);
    fs::rename(file, kept, ec);
    if (ec) {
        problem = ec.message();
        return std::nullopt;
    }
    return kept.filename().string();
}

// Only a broken file is touched on disk. SetAside tells the caller that the name is free again,
// LeftInPlace that the old file is still there.
RecordOrigin RecoverFrom(std::string_view path, const RecordFile& file) {
    const std::string name(path);
    switch (file.status) {
        case Status::Found:
            return RecordOrigin::File;
        case Status::Missing:
            return RecordOrigin::Fresh;
        case Status::Broken: {
            std::string problem;
            if (std::optional<std::string> kept = SetAside(path, problem)) {
                Log::Warning("{} could not be read ({}); kept as {} and starting afresh", name,
                             file.problem, *kept);
                return RecordOrigin::SetAside;
            }
            Log::Warning(
                "{} could not be read ({}) nor set aside ({}); it is left as it is and not saved "
                "over this run",
                name, file.problem, problem);
            return RecordOrigin::LeftInPlace;
        }
        case Status::Unreadable:
            Log::Warning("{} cannot be read ({}); it is left as it is and not saved over this run",
                         name, file.problem);
            return RecordOrigin::LeftInPlace;
    }
    // Reached only when no case matched; it gives the answer that leaves the file alone.
    return RecordOrigin::LeftInPlace;
}

namespace detail {

std::shared_ptr<const nlohmann::json> UnknownFields(const nlohmann::json& object,
                                                    std::span<const std::string_view> known) {
    nlohmann::json unknown = nlohmann::json::object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) != known.end()) continue;
        // Checked before the copy below, which recurses once per level. A field that nests too
        // deep is dropped whole, and the others are kept.
        if (!DepthWithin(it.value(), kMaxKeptDepth)) continue;
        unknown[it.key()] = it.value();
    }
    // Null stands for "nothing unknown", so callers must test the pointer. With "a" known, {"a":
    // 1, "b": 2} gives {"b": 2}, and {"a": 1} gives null.
    if (unknown.empty()) return nullptr;
    return std::make_shared<const nlohmann::json>(std::move(unknown));
}

}  // namespace detail
}  // namespace tells::FileIO
