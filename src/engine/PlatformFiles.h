#pragma once
// The platform's file services: reading a whole file with a size cap, writing one atomically,
// and the private folder the game's files live in.
//
// A write goes to a temporary file of a unique name beside the target (created exclusively,
// never through a symbolic link, readable by the owner only unless asked otherwise), is flushed
// to disk, renamed over the target and the folder is synced; a crash or a full disk leaves the
// old file whole. After each durable write the platform's after-write step runs: the browser
// build makes its persistent storage follow there, since a browser's file system lives in
// memory until it is synced.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tells {

/// The outcome of a write: ok, or a message a caller can log.
struct SaveResult {
    bool ok = true;
    std::string error;
    /// The fault is the folder's (it cannot be made or written, or the disk is full), not the
    /// one file's: every other file saved there fails the same way.
    bool folderFault = false;
    explicit operator bool() const { return ok; }
};

namespace Platform {

/// Who may read a file that WriteFileAtomic makes.
enum class FileAccess {
    OwnerOnly,  ///< 0600: the player's names and statistics
    Shared,     ///< 0644: shipped resources
};

/// Writes `bytes` to `target` atomically (see the top of this file), creating its folder when
/// missing (owner-only for an OwnerOnly file). The old file stays on any failure.
SaveResult WriteFileAtomic(const std::filesystem::path& target, std::string_view bytes,
                           FileAccess access = FileAccess::OwnerOnly);

/// Removes `file` (a missing file is no fault) and syncs its folder; the after-write step runs
/// for it as for a write, so that a browser's storage forgets it too.
SaveResult RemoveFile(const std::filesystem::path& file);

/// The names of the regular files directly inside `folder`, sorted; empty when it cannot be
/// read.
std::vector<std::string> FileNamesIn(const std::filesystem::path& folder);

/// Runs after each file that WriteFileAtomic has written, renamed into place and synced.
using AfterDurableWrite = std::function<void(const std::filesystem::path& file)>;
/// Makes `step` the after-write step (none by default) and answers the previous one.
AfterDurableWrite SetAfterDurableWrite(AfterDurableWrite step);

/// The outcome of reading a whole file.
struct FileRead {
    enum class Status {
        Read,      ///< `bytes` holds the file
        Missing,   ///< no such file
        TooLarge,  ///< larger than the cap: not read at all
        NotAFile,  ///< a folder, a pipe, a device...
        Denied,    ///< exists, but this user may not read it
        Failed,    ///< any other error of the system
    };
    Status status = Status::Missing;
    std::string bytes;
    /// The file's size when it is TooLarge.
    std::uintmax_t size = 0;
    /// The system's reason for Denied and Failed.
    std::string error;
};

/// Reads `file` whole when it is a regular file of at most `maxBytes` bytes.
FileRead ReadFile(const std::filesystem::path& file, std::size_t maxBytes);

/// Creates `folder` when missing, owner-only (0700); missing parents get the usual mode. An
/// existing folder keeps its mode. Fails when something else stands there.
SaveResult MakePrivateFolder(const std::filesystem::path& folder);

/// Whether `name` is one of WriteFileAtomic's temporary names.
bool IsTemporaryName(std::string_view name);
/// Removes the temporary files that writes cut short by a crash or a kill left in `folder`
/// (only files named as WriteFileAtomic names them, never a folder), and the fixed-name
/// "<file>.tmp" of older builds beside its file. Answers the names removed.
std::vector<std::string> RemoveStaleTemporaryFiles(const std::filesystem::path& folder);

/// Makes the next temporary names use these random parts, in order (then random ones again),
/// so that a test can plant something where a temporary file will go.
void SetTemporaryNamesForTest(std::vector<std::string> randomParts);

}  // namespace Platform
}  // namespace tells
