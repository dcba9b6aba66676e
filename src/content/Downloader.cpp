#include "content/Downloader.h"

#include <curl/curl.h>
#include <dlfcn.h>
#include <fmt/format.h>

#include <memory>
#include <mutex>

#include "content/CsvReader.h"
#include "engine/PlatformFiles.h"

namespace tells {
namespace {

// libcurl, loaded the first time a download needs one. Only the developer's table refresh
// downloads anything, so the game does not link libcurl, whose TLS, Kerberos and LDAP
// libraries (dozens of them) would otherwise load before main(). Where it is not installed a
// download fails with a clear message, and the game never notices.
struct Curl {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_url) url = nullptr;
    decltype(&curl_url_cleanup) url_cleanup = nullptr;
    decltype(&curl_url_set) url_set = nullptr;
    decltype(&curl_url_get) url_get = nullptr;
    decltype(&curl_free) free = nullptr;
};

template <class F>
bool Find(void* library, const char* name, F& out, std::string& error) {
    out = reinterpret_cast<F>(dlsym(library, name));
    if (!out) error = fmt::format("libcurl has no {}", name);
    return out != nullptr;
}

/// The library, opened and started once; null with `error` set when it cannot be.
const Curl* LoadCurl(std::string& error) {
    static std::once_flag once;
    static Curl curl;
    static std::string failure = "libcurl failed to start";
    static bool ok = false;
    std::call_once(once, [] {
        void* library = nullptr;
        for (const char* name : {"libcurl.so.4", "libcurl.so", "libcurl.4.dylib"}) {
            library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
            if (library) break;
        }
        if (!library) {
            const char* why = dlerror();
            failure = fmt::format("libcurl is not installed ({})", why ? why : "not found");
            return;
        }
        // Kept open for the rest of the process: libcurl cannot be unloaded once started.
        ok = Find(library, "curl_global_init", curl.global_init, failure) &&
             Find(library, "curl_easy_init", curl.easy_init, failure) &&
             Find(library, "curl_easy_cleanup", curl.easy_cleanup, failure) &&
             Find(library, "curl_easy_setopt", curl.easy_setopt, failure) &&
             Find(library, "curl_easy_perform", curl.easy_perform, failure) &&
             Find(library, "curl_easy_getinfo", curl.easy_getinfo, failure) &&
             Find(library, "curl_easy_strerror", curl.easy_strerror, failure) &&
             Find(library, "curl_url", curl.url, failure) &&
             Find(library, "curl_url_cleanup", curl.url_cleanup, failure) &&
             Find(library, "curl_url_set", curl.url_set, failure) &&
             Find(library, "curl_url_get", curl.url_get, failure) &&
             Find(library, "curl_free", curl.free, failure) &&
             curl.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    });
    if (!ok) error = failure;
    return ok ? &curl : nullptr;
}

/// Empty when `url` is an absolute https:// address, otherwise why not.
std::string CheckHttpsUrl(const Curl& curl, const std::string& url) {
    std::unique_ptr<CURLU, decltype(curl.url_cleanup)> parsed(curl.url(), curl.url_cleanup);
    if (!parsed) return "out of memory";
    if (curl.url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        return fmt::format("{:?} is not a valid address", url);
    }
    char* scheme = nullptr;
    if (curl.url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK || !scheme) {
        return fmt::format("{:?} has no scheme", url);
    }
    const std::string s = scheme;
    curl.free(scheme);
    if (s != "https")
        return fmt::format("refusing {:?}: only https:// addresses are downloaded", url);
    return "";
}

/// Sets the options of a transfer, remembering the first one libcurl refuses (an unknown
/// option, a value out of range, a protocol it does not know): the transfer must then not run,
/// since it would run without that limit.
class CheckedOptions {
public:
    CheckedOptions(const Curl& api, CURL* curl) : api_(api), curl_(curl) {}

    template <class V>
    void Set(CURLoption option, const char* name, V value) {
        if (!refused_.empty()) return;
        if (const CURLcode code = api_.easy_setopt(curl_, option, value); code != CURLE_OK)
            refused_ = fmt::format("libcurl refused {}: {}", name, api_.easy_strerror(code));
    }
    /// Empty while every option was accepted.
    const std::string& Refused() const { return refused_; }

private:
    const Curl& api_;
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
    std::string missing;
    const Curl* api = LoadCurl(missing);
    if (!api) return {false, fmt::format("cannot download {}: {}", url, missing)};
    if (std::string bad = CheckHttpsUrl(*api, url); !bad.empty()) return {false, std::move(bad)};

    std::unique_ptr<CURL, decltype(api->easy_cleanup)> curl(api->easy_init(), api->easy_cleanup);
    if (!curl) return {false, "cannot start a download"};

    const SheetRefreshSettings& s = settings;
    Body body;
    body.limit = s.maxBytes;
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    const std::string caFile = s.caFile.string();
    CheckedOptions options(*api, c);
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

    const CURLcode code = api->easy_perform(c);
    if (body.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        return {false,
                fmt::format("download of {} abandoned: larger than {} bytes", url, s.maxBytes)};
    }
    if (code != CURLE_OK) {
        return {false, fmt::format("download of {} failed: {}", url,
                                   errorText[0] ? errorText : api->easy_strerror(code))};
    }
    long status = 0;
    api->easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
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
