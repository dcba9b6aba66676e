#pragma once
// The developer refresh's download: fetches a sheet tab's CSV export over HTTPS and replaces a
// resource file with it. Used while the content is authored, never in play.
//
// Only https:// addresses are fetched (redirects too), the server's certificate and host name
// are always checked, and the transfer has time limits and a size cap; a libcurl that refuses
// any of these options (an old one without protocol lists, say) downloads nothing. The download
// replaces the file (atomically) only when it reads as a table with a header; otherwise the old
// file stays. Failures are returned, never thrown.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace tells {

/// Settings of the developer refresh.
struct SheetRefreshSettings {
    /// The spreadsheet service's host name (optionally with ":port").
    std::string host = "docs.google.com";
    /// Certificates to trust instead of the system's; empty for the system's.
    std::filesystem::path caFile;
    long connectTimeoutSeconds = 15;
    long timeoutSeconds = 120;
    /// Larger downloads are abandoned.
    std::size_t maxBytes = 32u * 1024u * 1024u;
};

/// The outcome of a download: ok, or a message for the developer.
struct [[nodiscard]] DownloadResult {
    bool ok = true;
    std::string error;
    explicit operator bool() const { return ok; }
};

class Downloader {
public:
    /// Read by every download and by GDocData::GetUrl. Set before a refresh.
    static inline SheetRefreshSettings settings{};

    /// Downloads the document at `url` (https:// only) and writes it to `filePath`, replacing
    /// the file, when it reads as a CSV table with a header. Blocks until done.
    static DownloadResult DownloadFile(const std::string& url,
                                       const std::filesystem::path& filePath);
};

}  // namespace tells
