#include "content/Downloader.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <memory>
#include <mutex>

#include "content/CsvReader.h"
#include "toolkit/FileIO.h"

namespace tells {
namespace {

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct UrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

/// Empty when `url` is an absolute https:// address, otherwise why not.
std::string CheckHttpsUrl(const std::string& url) {
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    if (!parsed) return "out of memory";
    if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        return fmt::format("{:?} is not a valid address", url);
    }
    char* scheme = nullptr;
    if (curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK || !scheme) {
        return fmt::format("{:?} has no scheme", url);
    }
    const std::string s = scheme;
    curl_free(scheme);
    if (s != "https")
        return fmt::format("refusing {:?}: only https:// addresses are downloaded", url);
    return "";
}

struct Body {
    std::string bytes;
    std::size_t limit = 0;
    bool tooLarge = false;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    const std::size_t n = size * count;
    if (body->bytes.size() + n > body->limit) {
        body->tooLarge = true;
        return 0;  // Makes curl abandon the transfer.
    }
    body->bytes.append(data, n);
    return n;
}

}  // namespace

DownloadResult Downloader::DownloadFile(const std::string& url,
                                        const std::filesystem::path& filePath) {
    if (std::string bad = CheckHttpsUrl(url); !bad.empty()) return {false, std::move(bad)};

    InitCurlOnce();
    std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl) return {false, "cannot start a download"};

    const SheetRefreshSettings& s = settings;
    Body body;
    body.limit = s.maxBytes;
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);  // The export answers with a redirect.
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    const std::string caFile = s.caFile.string();
    if (!caFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, caFile.c_str());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, s.connectTimeoutSeconds);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, s.timeoutSeconds);
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.maxBytes));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Tells sheet refresh");
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);

    const CURLcode code = curl_easy_perform(c);
    if (body.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        return {false,
                fmt::format("download of {} abandoned: larger than {} bytes", url, s.maxBytes)};
    }
    if (code != CURLE_OK) {
        return {false, fmt::format("download of {} failed: {}", url,
                                   errorText[0] ? errorText : curl_easy_strerror(code))};
    }
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    if (status != 200)
        return {false, fmt::format("download of {} failed: the server answered {}", url, status)};

    // Never ship what the server sent without reading it as a table first.
    if (std::string fault = CsvReader::Check(body.bytes); !fault.empty()) {
        return {false, fmt::format("download of {} is not a table, {} kept: {}", url,
                                   filePath.string(), fault)};
    }
    if (SaveResult saved = FileIO::WriteFileAtomic(filePath, body.bytes); !saved) {
        return {false, fmt::format("cannot write {}: {}", filePath.string(), saved.error)};
    }
    return {};
}

}  // namespace tells
