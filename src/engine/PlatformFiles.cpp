// The file services of engine/PlatformFiles.h, on POSIX (the browser build's file system
// answers the same calls).

#include "engine/PlatformFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <mutex>
#include <random>
#include <system_error>
#include <utility>

#include <fmt/format.h>

namespace tells::Platform {
namespace {

namespace fs = std::filesystem;

// Shared by RandomPart, which makes the names, and IsTemporaryName, which recognises them. After a
// change of length, leftovers with the former length no longer match.
constexpr std::size_t kRandomPartLength = 12;
constexpr std::string_view kTemporaryEnding = ".tmp";
/// Names already taken (by a planted file or folder) before a write gives up.
constexpr int kTemporaryNameAttempts = 16;

// Guards the after-write step, the scripted parts and the random generator. It is not recursive,
// so it must not be held while a step runs.
std::mutex& FilesLock() {
    static std::mutex lock;
    return lock;
}

AfterDurableWrite& AfterWriteStep() {
    static AfterDurableWrite step;
    return step;
}

// RandomPart uses these up from the front before it generates parts of its own.
std::deque<std::string>& ScriptedRandomParts() {
    static std::deque<std::string> parts;
    return parts;
}

std::string ErrnoText(const char* what, const fs::path& p, int error) {
    return fmt::format("{} {}: {}", what, p.string(), std::strerror(error));
}

/// Lower-case letters and digits: the names stay portable and easy to recognise.
std::string RandomPart() {
    std::lock_guard guard(FilesLock());
    if (!ScriptedRandomParts().empty()) {
        std::string part = std::move(ScriptedRandomParts().front());
        ScriptedRandomParts().pop_front();
        return part;
    }
    // From the system's entropy, not the game's seeded random source: two runs must not
    // choose the same names.
    static std::mt19937_64 random{std::random_device{}()};
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // The array size counts the closing null: 36 characters make 37, so the last valid index is
    // 35.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 2);
    std::string part(kRandomPartLength, 'a');
    for (char& c : part) c = kAlphabet[pick(random)];
    return part;
}

// For "save.json" the result is like "save.json.a1b2c3d4e5f6.tmp". It stays in the target's folder
// because rename cannot cross file systems.
fs::path TemporaryFor(const fs::path& target) {
    return target.parent_path() /
           (target.filename().string() + "." + RandomPart() + std::string(kTemporaryEnding));
}

/// Closes `fd` and removes `temp` after a failed step; answers `result`.
SaveResult Abandon(int fd, const fs::path& temp, SaveResult result) {
    // A negative fd means the file is already closed. Callers build `result` before this call, so
    // its errno text comes from the failed step, not from the cleanup.
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return result;
}

// A write may take fewer bytes than offered: if 6 of 10 are accepted, the next round offers the
// other 4. An interrupted call is simply repeated.
bool WriteAll(int fd, std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// Flushes the folder's entries, so a rename or removal survives a crash. Failures go unreported
// because the change itself has already happened. An empty path, from a bare file name, means the
// current folder.
void SyncFolder(const fs::path& dir) {
    const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return;
    ::fsync(dfd);
    ::close(dfd);
}

}  // namespace

// The bytes go to a temporary file that is flushed and then renamed over the target, so a reader
// finds the old contents or the new, not a mixture. The flush must precede the rename, or a crash
// could leave the target's name on incomplete data. A failure up to and including the rename
// leaves the old target in place.
SaveResult WriteFileAtomic(const fs::path& target, std::string_view bytes, FileAccess access) {
    const fs::path dir = target.parent_path();
    if (!dir.empty()) {
        if (access == FileAccess::OwnerOnly) {
            if (SaveResult made = MakePrivateFolder(dir); !made) return made;
        } else {
            std::error_code ec;
            fs::create_directories(dir, ec);
            if (ec) {
                return {false,
                        fmt::format("cannot create folder {}: {}", dir.string(), ec.message()),
                        true};
            }
        }
    }

    // A unique name, opened exclusively and never through a link: whatever someone planted
    // beside the target (a link to another file, a folder) is passed over, never written to.
    const mode_t mode = access == FileAccess::OwnerOnly ? 0600 : 0644;
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < kTemporaryNameAttempts && fd < 0; ++attempt) {
        temp = TemporaryFor(target);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        // Only a taken name is worth another try; other errors end the write at once.
        if (fd < 0 && errno != EEXIST)
            return {false, ErrnoText("cannot create", temp, errno), true};
    }
    if (fd < 0) {
        return {false,
                fmt::format("cannot create a temporary file beside {}: every name tried is taken",
                            target.string()),
                true};
    }
    if (!WriteAll(fd, bytes))
        return Abandon(fd, temp, {false, ErrnoText("cannot write", temp, errno), true});
    if (::fsync(fd) != 0)
        return Abandon(fd, temp, {false, ErrnoText("cannot flush", temp, errno), true});
    // The descriptor is not closed a second time even when this fails, hence the -1 below: its
    // number may already belong to another file.
    const int closed = ::close(fd);
    if (closed != 0)
        return Abandon(-1, temp, {false, ErrnoText("cannot close", temp, errno), true});
    if (::rename(temp.c_str(), target.c_str()) != 0)
        return Abandon(-1, temp, {false, ErrnoText("cannot replace", target, errno), false});
    // Makes the rename itself durable.
    SyncFolder(dir);

    AfterDurableWrite step;
    {
        std::lock_guard guard(FilesLock());
        // Copied under the lock and called after its release, since a step that writes a file or
        // sets another step takes the same lock.
        step = AfterWriteStep();
    }
    if (step) step(target);
    return {};
}

SaveResult RemoveFile(const fs::path& file) {
    std::error_code ec;
    // A file that was not there gives false without an error, so removing it counts as success and
    // the step still runs.
    if (!fs::remove(file, ec) && ec)
        return {false, fmt::format("cannot remove {}: {}", file.string(), ec.message()), false};
    SyncFolder(file.parent_path());
    AfterDurableWrite step;
    {
        std::lock_guard guard(FilesLock());
        step = AfterWriteStep();
    }
    if (step) step(file);
    return {};
}

std::vector<std::string> FileNamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // A missing or unreadable folder gives an empty list, and an error midway ends the loop with
    // the names found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // Kept apart from ec, so that one entry whose type cannot be read is skipped without
        // ending the listing.
        std::error_code typeError;
        if (it->is_regular_file(typeError)) names.push_back(it->path().filename().string());
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// Hands back the previous step, so a caller can restore it later.
AfterDurableWrite SetAfterDurableWrite(AfterDurableWrite step) {
    std::lock_guard guard(FilesLock());
    return std::exchange(AfterWriteStep(), std::move(step));
}

FileRead ReadFile(const fs::path& file, std::size_t maxBytes) {
    FileRead result;
    // Non-blocking, so that a pipe planted under the name cannot stall the start-up.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        // ENOTDIR means part of the path is not a folder, so the file cannot exist either.
        if (error == ENOENT || error == ENOTDIR) {
            result.status = FileRead::Status::Missing;
        } else {
            result.status = (error == EACCES || error == EPERM) ? FileRead::Status::Denied
                                                                : FileRead::Status::Failed;
            result.error = std::strerror(error);
        }
        return result;
    }
    struct stat info {};
    // Asks the open descriptor rather than the path, so the file examined is the one read even if
    // the name is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        result.status = FileRead::Status::Failed;
        result.error = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        result.status = FileRead::Status::NotAFile;
    } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        result.status = FileRead::Status::TooLarge;
        result.size = static_cast<std::uintmax_t>(info.st_size);
    } else {
        // Room for the size it has and one byte more, to notice a file that grows while it is
        // read; never more than the cap.
        const std::size_t limit = maxBytes + 1;
        // With a cap of 100 and a 40-byte file the buffer starts at 41: one read brings 40, the
        // next finds the end. If the file grows, the buffer doubles to 82 and then stops at 101.
        result.bytes.resize(
            std::min<std::size_t>(static_cast<std::size_t>(info.st_size) + 1, limit));
        std::size_t got = 0;
        result.status = FileRead::Status::Read;
        while (got < limit) {
            if (got == result.bytes.size())
                result.bytes.resize(std::min(limit, result.bytes.size() * 2));
            const ssize_t n = ::read(fd, result.bytes.data() + got, result.bytes.size() - got);
            if (n < 0) {
                if (errno == EINTR) continue;
                result.status = FileRead::Status::Failed;
                result.error = std::strerror(errno);
                break;
            }
            if (n == 0) break;
            got += static_cast<std::size_t>(n);
        }
        // Byte 101 under a cap of 100 proves the file too large. The size reported here is only
        // what was read, not the file's full length.
        if (got > maxBytes) {
            result.status = FileRead::Status::TooLarge;
            result.size = got;
        }
        // Trims the spare room, and drops partial contents after a failure or an oversized read.
        result.bytes.resize(result.status == FileRead::Status::Read ? got : 0);
    }
    ::close(fd);
    return result;
}

// Only the last folder is created with owner-only access; missing parents get the default
// permissions. A folder that already exists is accepted as it stands.
SaveResult MakePrivateFolder(const fs::path& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return {};
    const fs::path parent = folder.parent_path();
    // An error here is not examined, because the mkdir below then fails and reports it.
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (::mkdir(folder.c_str(), 0700) != 0) {
        const int error = errno;
        // Another process may have created the folder since the first check, which is success; a
        // file under that name is not.
        if (error == EEXIST && fs::is_directory(folder, ec)) return {};
        return {false,
                fmt::format("cannot create folder {}: {}", folder.string(),
                            error == EEXIST ? "something else stands there" : std::strerror(error)),
                true};
    }
    return {};
}

bool IsTemporaryName(std::string_view name) {
    // The shortest match has 18 characters: one of the target's name, a dot, 12 random ones and
    // ".tmp", as in "a.0123456789ab.tmp". This also keeps the cuts and back() below in range.
    if (name.size() < kTemporaryEnding.size() + 1 + kRandomPartLength + 1) return false;
    if (!name.ends_with(kTemporaryEnding)) return false;
    name.remove_suffix(kTemporaryEnding.size());
    const std::string_view part = name.substr(name.size() - kRandomPartLength);
    name.remove_suffix(kRandomPartLength);
    if (name.back() != '.') return false;
    for (const char c : part) {
        // Must accept the same characters as the alphabet in RandomPart.
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

// Leftovers look just like the file of a write under way, so this must not run beside one in the
// same folder: that write's rename would fail.
std::vector<std::string> RemoveStaleTemporaryFiles(const fs::path& folder) {
    std::vector<std::string> removed;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return removed;
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        bool ours = IsTemporaryName(name);
        if (!ours && name.ends_with(kTemporaryEnding) && name.size() > kTemporaryEnding.size()) {
            // Older builds wrote every file through "<file>.tmp".
            const fs::path file = folder / name.substr(0, name.size() - kTemporaryEnding.size());
            // "save.json.tmp" counts only while a regular "save.json" stands beside it; otherwise
            // it is left alone.
            ours = fs::is_regular_file(file, ec);
        }
        if (!ours) continue;
        // Files and links only (unlinking a link never touches what it points at); a folder
        // that happens to bear such a name is somebody else's.
        const fs::file_status status = entry.symlink_status(ec);
        if (ec || fs::is_directory(status)) continue;
        // A file that cannot be removed is just left out of the answer.
        if (::unlink(entry.path().c_str()) == 0) removed.push_back(name);
    }
    return removed;
}

void SetTemporaryNamesForTest(std::vector<std::string> randomParts) {
    std::lock_guard guard(FilesLock());
    // Replaces parts still queued; an empty list returns to random names. IsTemporaryName
    // recognises only parts of twelve lower-case letters or digits.
    ScriptedRandomParts().assign(randomParts.begin(), randomParts.end());
}

}  // namespace tells::Platform
