// The developer refresh in the browser build: a blocking download has no place in a page, and
// the tables are authored on the desktop, so the refresh says so and leaves the file alone.
#include "content/Downloader.h"

namespace tells {

DownloadResult Downloader::DownloadFile(const std::string& url, const std::filesystem::path&) {
    return {false, "the table refresh runs in the desktop build only, not in the browser (" +
                       url.substr(0, 200) + ")"};
}

}  // namespace tells
