/*
 * Tests downloading a table over HTTPS into the resource folder, both directly and through a sheet
 * refresh. The first fixture writes an old table to a temporary asset folder; tests then provoke a
 * refusal or failure and check that this table is still there byte for byte. The second fixture
 * adds a local openssl server, started as a child process, for the cases that need a real
 * transfer. Downloader::settings is shared static state, so the fixture resets it before and after
 * each test.
 */
#include "content/Downloader.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "content/GDocData.h"
#include "content/Resources.h"
#include "engine/Log.h"
#include "support/TestContext.h"

// POSIX leaves this declaration to the program; the spawned openssl processes inherit the
// environment through it.
extern char** environ;

namespace tells {
namespace {

namespace fs = std::filesystem;

// Reads bytes unchanged; a missing file gives an empty string, so comparing with the old table
// also fails when the file is gone.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream closes at the end of the statement, so the text is on disk before a server
// or reader opens it.
void WriteText(const fs::path& path, std::string_view text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

/// Runs a program to its end; its exit status, or -1.
int RunProgram(std::vector<std::string> args) {
    // These pointers lead into the strings of `args`, which must stay unchanged until the spawn;
    // the list must end with a null pointer.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself instead of setting errno.
    if (rc != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    // A child ended by a signal has no exit status and also gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// A free loopback port (the kernel's choice; the socket is closed again at once).
int FreePort() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose; getsockname then reads back the number it chose. The result
    // stays -1 if either call fails.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    int port = -1;
    if (bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
        port = ntohs(addr.sin_port);
    }
    close(s);
    return port;
}

// Opens a connection and closes it at once, sending nothing.
bool CanConnect(int port) {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    close(s);
    return ok;
}

/// An HTTPS server on 127.0.0.1 (openssl s_server -WWW) that serves the files of its folder
/// with a throwaway self-signed certificate for 127.0.0.1.
class LoopbackHttpsServer {
public:
    // Failure does not throw: it leaves pid_ at -1, and the fixture checks Running() before a test
    // uses the server.
    LoopbackHttpsServer() {
        certFile_ = dir_.Path() / "cert.pem";
        keyFile_ = dir_.Path() / "key.pem";
        fs::create_directories(Root());
        // The client connects by IP address, so the certificate must name that address in
        // subjectAltName. Without -nodes the key would be encrypted and need a passphrase.
        const int made =
            RunProgram({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                        "ec_paramgen_curve:prime256v1", "-nodes", "-days", "1", "-subj",
                        "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                        keyFile_.string(), "-out", certFile_.string()});
        if (made != 0) {
            error_ = "openssl could not make a certificate";
            return;
        }
        // A port picked this way may be taken by someone else before the server binds it.
        for (int attempt = 0; attempt < 3 && pid_ <= 0; ++attempt) Start();
    }
    // Runs before the members are destroyed, so the server has ended by the time dir_ goes.
    ~LoopbackHttpsServer() { Stop(); }

    // Once the constructor is done, this is true only if a start passed WaitUntilListening, since
    // Start stops a server that did not.
    bool Running() const { return pid_ > 0; }
    const std::string& Error() const { return error_; }
    const fs::path& CertFile() const { return certFile_; }
    fs::path Root() const { return dir_.Path() / "www"; }
    std::string Host() const { return "127.0.0.1:" + std::to_string(port_); }
    /// Serves `text` at `path` (with its query, which s_server keeps in the file name).
    void Serve(const std::string& path, std::string_view text) { WriteText(Root() / path, text); }

private:
    // Makes one attempt: picks a port, starts openssl with its output on a pipe and waits for it
    // to listen. On failure pid_ is -1 again, which lets the constructor's loop try another port.
    void Start() {
        port_ = FreePort();
        int out[2];
        if (port_ <= 0 || pipe(out) != 0) return;
        std::vector<std::string> args{"openssl",          "s_server", "-WWW",
                                      "-accept",          Host(),     "-cert",
                                      certFile_.string(), "-key",     keyFile_.string()};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // s_server -WWW looks files up relative to its working directory. The change applies to
        // the child alone, and the certificate and key paths are resolved after it, so they must
        // not be relative.
        posix_spawn_file_actions_addchdir_np(&actions, Root().c_str());
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        pid_t pid = 0;
        const int rc = posix_spawnp(&pid, "openssl", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent must drop its copy of the write end; otherwise read would not see the end of
        // the pipe when the server exits early, and the wait would last until the deadline.
        close(out[1]);
        if (rc != 0) {
            close(out[0]);
            return;
        }
        // Set before the wait, so that Stop can end and reap a server that never got ready.
        pid_ = pid;
        output_ = out[0];
        if (!WaitUntilListening()) Stop();
    }

    /// s_server prints "ACCEPT" once it listens; wait for that (bounded), then make sure the
    /// port answers with a bounded number of connection tries.
    bool WaitUntilListening() {
        // Collects all output so far, because "ACCEPT" may arrive split over two reads.
        std::string seen;
        // One fixed deadline covers all rounds: if 15 seconds have gone, the next poll waits at
        // most 5.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (seen.find("ACCEPT") == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd p{output_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
            char buffer[256];
            const ssize_t n = read(output_, buffer, sizeof buffer);
            if (n <= 0) return false;  // The server ended (the port was taken, say).
            seen.append(buffer, static_cast<std::size_t>(n));
        }
        for (int tries = 0; tries < 50; ++tries) {
            if (CanConnect(port_)) return true;
        }
        return false;
    }

    // May be called repeatedly: the resets to -1 make a second call do nothing. waitpid follows
    // the signal so that no zombie is left and the process is gone on return.
    void Stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        if (output_ >= 0) {
            close(output_);
            output_ = -1;
        }
    }

    test::TempDir dir_;
    fs::path certFile_;
    fs::path keyFile_;
    int port_ = -1;
    pid_t pid_ = -1;
    // Read end of the server's output, kept open while it runs: writing to a pipe without a reader
    // would raise SIGPIPE in the server.
    int output_ = -1;
    std::string error_;
};

// What a refresh of sheet "abc" with an empty gid requests; the empty gid becomes 0, as in the
// resource name "abc-0". There is no leading slash because Serve joins it to Root(), and an
// absolute path would replace the root.
constexpr const char* kExportPath = "spreadsheets/d/abc/export?format=csv&gid=0";
constexpr const char* kOldTable = "key,EN_US\nold,Old\n";
constexpr const char* kNewTable = "key,EN_US,FR\nnew,New,Nouveau\n";

class DownloaderTest : public testing::Test {
protected:
    DownloaderTest() {
        // Points the asset folder at this test's own before ResourceFile() is first asked for a
        // path.
        ctx.Context().MutableConfig().assetDir = assets.Path();
        WriteText(ResourceFile(), kOldTable);
        // Loopback only: a proxy from the environment must not see these requests.
        setenv("NO_PROXY", "127.0.0.1", 1);
        Downloader::settings = {};
        // Bounds each transfer, so a server that stops answering fails the test instead of hanging
        // it.
        Downloader::settings.connectTimeoutSeconds = 10;
        Downloader::settings.timeoutSeconds = 30;
    }
    ~DownloaderTest() override { Downloader::settings = {}; }

    static fs::path ResourceFile() { return Resources::PathFor("abc-0"); }

    test::TempDir assets;
    test::TestContext ctx;
    LogCapture log;
};

// Covers other schemes, upper case, a missing scheme and an empty string. Each must give an error
// text and leave the old table alone.
TEST_F(DownloaderTest, RefusesEveryAddressButHttps) {
    for (const char* url :
         {"http://127.0.0.1:1/table.csv", "ftp://127.0.0.1:1/table.csv", "file:///etc/hostname",
          "HTTP://127.0.0.1:1/x", "127.0.0.1:1/x", "not an address", ""}) {
        const DownloadResult r = Downloader::DownloadFile(url, ResourceFile());
        EXPECT_FALSE(r) << url;
        EXPECT_FALSE(r.error.empty()) << url;
    }
    EXPECT_EQ(ReadText(ResourceFile()), kOldTable);
}

// libcurl rejects a negative timeout when the option is set, so the error must name that option
// and not a failed connection.
TEST_F(DownloaderTest, AnOptionLibcurlRefusesStopsTheDownloadBeforeItStarts) {
    // Nothing listens there: a transfer that started anyway would fail differently.
    Downloader::settings.timeoutSeconds = -1;
    const DownloadResult r = Downloader::DownloadFile("https://127.0.0.1:1/t.csv", ResourceFile());
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("not started: libcurl refused CURLOPT_TIMEOUT"), std::string::npos)
        << r.error;
    EXPECT_EQ(ReadText(ResourceFile()), kOldTable);
}

TEST_F(DownloaderTest, RefreshRefusesIdsThatWouldLeaveTheResourceFolderOrTheUrl) {
    Downloader::settings.host = "127.0.0.1:1";  // Nothing listens there, should a request slip out.
    // The ids try to climb out of the folder, add a path level or append a query parameter; an
    // empty id and one with a blank are refused too. An empty gid alone is accepted, as the server
    // tests show.
    const std::pair<const char*, const char*> addresses[] = {
        {"../../escape", ""},     {"a/b", ""}, {"abc", "../0"},
        {"abc", "0&format=html"}, {"", ""},    {"a b", "1"}};
    for (const auto& [sheetId, sheetGid] : addresses) {
        // Cleared for each address, so an error logged for an earlier one cannot satisfy the
        // check.
        log.Clear();
        const DownloadResult r = GDocData::UpdateCachedData(sheetId, sheetGid);
        EXPECT_FALSE(r) << sheetId << " / " << sheetGid;
        EXPECT_NE(r.error.find("refusing the sheet address"), std::string::npos) << r.error;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not update cached data"));
        EXPECT_FALSE(log.Contains("Done updating resource file"));
    }
    EXPECT_FALSE(fs::exists(assets.Path() / "escape.txt"));
    EXPECT_FALSE(fs::exists(assets.Path().parent_path() / "escape-0.txt"));
    EXPECT_EQ(ReadText(ResourceFile()), kOldTable);
}

// Each test gets its own server and certificate. The check sits in SetUp because a fatal failure
// there skips the test body, and ASSERT macros cannot be used in a constructor.
class DownloaderServerTest : public DownloaderTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Running())
            << "the loopback HTTPS server did not start " << server.Error();
        Downloader::settings.host = server.Host();
    }

    LoopbackHttpsServer server;
};

TEST_F(DownloaderServerTest, RefusesAServerWhoseCertificateIsNotTrusted) {
    // The file is there to be fetched, so the certificate is the one obstacle: caFile keeps its
    // default, and no authority vouches for a self-signed certificate.
    server.Serve(kExportPath, kNewTable);
    const DownloadResult r = GDocData::UpdateCachedData("abc", "");
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("failed"), std::string::npos) << r.error;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not update cached data"));
    EXPECT_EQ(ReadText(ResourceFile()), kOldTable);
}

TEST_F(DownloaderServerTest, RefreshReplacesTheResourceWhenTheCertificateIsTrusted) {
    // A self-signed certificate is its own issuer, so naming it as the CA file lets verification
    // succeed.
    Downloader::settings.caFile = server.CertFile();
    server.Serve(kExportPath, kNewTable);
    const DownloadResult r = GDocData::UpdateCachedData("abc", "");
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(ReadText(ResourceFile()), kNewTable);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Updating cached data..."));
    EXPECT_TRUE(
        log.Contains(LogLevel::Info, "Done updating resource file - " + ResourceFile().string()));

    GDocData rebuilt("abc", "");
    EXPECT_TRUE(rebuilt.IsReady());
    // Column first, then row, with the header not counted: column 2 is FR and row 0 is
    // "new,New,Nouveau".
    EXPECT_EQ(rebuilt.GetDataAt(2, 0), "Nouveau");
}

// These transfers succeed, but the bodies fail as CSV: a quote left open, one field under two
// headers, and no header at all. The refusal must come before the old file is replaced.
TEST_F(DownloaderServerTest, KeepsTheOldFileWhenTheDownloadIsNoTable) {
    Downloader::settings.caFile = server.CertFile();
    const std::pair<const char*, const char*> bodies[] = {
        {"broken quote", "key,EN_US\nx,\"never closed\n"},
        {"ragged", "key,EN_US\nx\n"},
        {"empty", ""}};
    for (const auto& [what, body] : bodies) {
        server.Serve(kExportPath, body);
        const DownloadResult r = GDocData::UpdateCachedData("abc", "");
        EXPECT_FALSE(r) << what;
        EXPECT_NE(r.error.find("is not a table"), std::string::npos) << r.error;
        EXPECT_EQ(ReadText(ResourceFile()), kOldTable) << what;
    }
}

TEST_F(DownloaderServerTest, AbandonsADownloadLargerThanTheCap) {
    Downloader::settings.caFile = server.CertFile();
    Downloader::settings.maxBytes = 64;
    // The body is 10 + 1000 + 3 = 1013 bytes and a well-formed table of two columns, so its size
    // is the sole reason to refuse it.
    server.Serve("big.csv", "key,EN_US\n" + std::string(1000, 'x') + ",y\n");
    const DownloadResult r =
        Downloader::DownloadFile("https://" + server.Host() + "/big.csv", ResourceFile());
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("larger than 64 bytes"), std::string::npos) << r.error;
    EXPECT_EQ(ReadText(ResourceFile()), kOldTable);
}

}  // namespace
}  // namespace tells
