#include "content/Downloader.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <memory>
#include <mutex>

#include "content/CsvReader.h"
#include "engine/PlatformFiles.h"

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

/// Sets the options of a transfer, remembering the first one libcurl refuses (an unknown
/// option, a value out of range, a protocol it does not know): the transfer must then not run,
/// since it would run without that limit.
class CheckedOptions {
public:
    explicit CheckedOptions(CURL* curl) : curl_(curl) {}

    template <class V>
    void Set(CURLoption option, const char* name, V value) {
        if (!refused_.empty()) return;
        if (const CURLcode code = curl_easy_setopt(curl_, option, value); code != CURLE_OK)
            refused_ = fmt::format("libcurl refused {}: {}", name, curl_easy_strerror(code));
    }
    /// Empty while every option was accepted.
    const std::string& Refused() const { return refused_; }

private:
    CURL* curl_;
    std::string refused_;
};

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
    const std::string caFile = s.caFile.string();
    CheckedOptions options(c);
    options.Set(CURLOPT_URL, "CURLOPT_URL", url.c_str());
    // https only, also after a redirect: a libcurl that cannot restrict the protocols must not
    // download at all.
    options.Set(CURLOPT_PROTOCOLS_STR, "CURLOPT_PROTOCOLS_STR", "https");
    options.Set(CURLOPT_REDIR_PROTOCOLS_STR, "CURLOPT_REDIR_PROTOCOLS_STR", "https");
    options.Set(CURLOPT_FOLLOWLOCATION, "CURLOPT_FOLLOWLOCATION", 1L);  // The export redirects.
    options.Set(CURLOPT_MAXREDIRS, "CURLOPT_MAXREDIRS", 5L);
    options.Set(CURLOPT_SSL_VERIFYPEER, "CURLOPT_SSL_VERIFYPEER", 1L);
    options.Set(CURLOPT_SSL_VERIFYHOST, "CURLOPT_SSL_VERIFYHOST", 2L);
    if (!caFile.empty()) options.Set(CURLOPT_CAINFO, "CURLOPT_CAINFO", caFile.c_str());
    options.Set(CURLOPT_CONNECTTIMEOUT, "CURLOPT_CONNECTTIMEOUT", s.connectTimeoutSeconds);
    options.Set(CURLOPT_TIMEOUT, "CURLOPT_TIMEOUT", s.timeoutSeconds);
    options.Set(CURLOPT_MAXFILESIZE_LARGE, "CURLOPT_MAXFILESIZE_LARGE",
                static_cast<curl_off_t>(s.maxBytes));
    options.Set(CURLOPT_NOSIGNAL, "CURLOPT_NOSIGNAL", 1L);
    options.Set(CURLOPT_ACCEPT_ENCODING, "CURLOPT_ACCEPT_ENCODING", "");
    options.Set(CURLOPT_USERAGENT, "CURLOPT_USERAGENT", "Tells sheet refresh");
    options.Set(CURLOPT_WRITEFUNCTION, "CURLOPT_WRITEFUNCTION", &WriteBody);
    options.Set(CURLOPT_WRITEDATA, "CURLOPT_WRITEDATA", &body);
    options.Set(CURLOPT_ERRORBUFFER, "CURLOPT_ERRORBUFFER", errorText);
    if (!options.Refused().empty())
        return {false, fmt::format("download of {} not started: {}", url, options.Refused())};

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
    if (SaveResult saved =
            Platform::WriteFileAtomic(filePath, body.bytes, Platform::FileAccess::Shared);
        !saved) {
        return {false, fmt::format("cannot write {}: {}", filePath.string(), saved.error)};
    }
    return {};
}

}  // namespace tells
