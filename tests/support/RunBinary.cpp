/*
 * Starts a program with fork and execve, sends its two output streams to files in a scratch
 * folder, waits for it and reads the files back. RunBinary and RunProgram differ only in how they
 * find the program and whether a data folder is passed; both end in Run. Arguments and environment
 * are fully prepared before the fork, and the results are collected before the scratch folder goes
 * away.
 */
#include "support/RunBinary.h"

#include "support/TestContext.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

extern char** environ;

namespace tells::test {

namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

/// The name part of an environment entry, with its '=' ("LANG=C" gives "LANG=").
std::string NameOf(const std::string& entry) {
    // Without a '=' find gives npos, and npos + 1 wraps to 0, so the name comes out empty.
    return entry.substr(0, entry.find('=') + 1);
}

/// The current environment with the SDL drivers replaced by ones that need no devices, and
/// `extra` put over it.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& extra) {
    std::vector<std::string> env = {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
    env.insert(env.end(), extra.begin(), extra.end());
    for (char** e = environ; e && *e; ++e) {
        const std::string entry = *e;
        const std::string name = NameOf(entry);
        bool replaced = false;
        // An inherited entry is dropped when its name is already in the list: with "LANG=C" in
        // `extra`, an inherited "LANG=FR" is left out.
        for (std::size_t i = 0; i < env.size() && !replaced; ++i) replaced = NameOf(env[i]) == name;
        if (!replaced) env.push_back(entry);
    }
    return env;
}

// The pointers refer into `strings`, which must stay alive and unchanged until execve has used
// them. The closing null marks the end of the list, as execve requires.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

/// Runs `program` (a path) with `arguments`, the data folder `options` choose appended when
/// `withDataDir`.
BinaryRun Run(const std::string& program, const std::vector<std::string>& arguments,
              const RunOptions& options, bool withDataDir) {
    // Removed with all its contents when this function returns, so both output files have to be
    // read before that.
    TempDir scratch;
    const std::string outFile = (scratch.Path() / "stdout.txt").string();
    const std::string errFile = (scratch.Path() / "stderr.txt").string();
    const std::string dir = options.workingDir.string();

    std::vector<std::string> args = {program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    if (!withDataDir) {
        // A tool of the test's: it reads no data folder.
    } else if (!options.dataDir) {
        const std::filesystem::path data = scratch.Path() / "data";
        std::filesystem::create_directories(data);
        args.push_back("--data-dir");
        args.push_back(data.string());
    } else if (!options.dataDir->empty()) {
        args.push_back("--data-dir");
        args.push_back(options.dataDir->string());
    }
    std::vector<std::string> env = ChildEnvironment(options.environment);
    // Everything the child needs is made before the fork: after it, only async-signal-safe calls.
    std::vector<char*> argv = Pointers(args);
    std::vector<char*> envp = Pointers(env);

    BinaryRun run;
    const pid_t child = fork();
    if (child < 0) {
        run.standardError = std::string("cannot start the binary: ") + std::strerror(errno);
        return run;
    }
    if (child == 0) {
        const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // _exit ends the child without flushing stdio buffers copied from the test process or
        // running its exit handlers. Code 126 stands for a failed setup.
        if (out < 0 || err < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(err, STDERR_FILENO) < 0)
            _exit(126);
        if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(126);
        // Returns only on failure, and the child then ends with 127. A relative program path is
        // looked up from the new working folder, since chdir came first.
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    int status = 0;
    pid_t waited = -1;
    // A signal caught by the test process can interrupt the wait, which is then simply repeated.
    do {
        waited = waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    run.standardOutput = ReadAll(outFile);
    run.standardError = ReadAll(errFile);
    // `status` means something only if waitpid returned the child. A child killed by signal 9
    // leaves exitCode at -1 and sets signal to 9.
    if (waited == child && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    if (waited == child && WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    return run;
}

}  // namespace

BinaryRun RunBinary(const std::vector<std::string>& arguments, const RunOptions& options) {
    return Run(TELLS_BINARY, arguments, options, true);
}

BinaryRun RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
    const char* path = std::getenv("PATH");
    std::string found;
    // Takes one folder per turn: "/usr/bin:/bin" tries /usr/bin, drops 9 characters and tries
    // /bin. The last folder has no colon, so substr takes all that is left and the loop breaks
    // after it.
    for (std::string_view dirs = path ? path : "/usr/bin:/bin"; found.empty();) {
        const std::size_t colon = dirs.find(':');
        const std::filesystem::path candidate =
            std::filesystem::path(dirs.substr(0, colon)) / program;
        if (access(candidate.c_str(), X_OK) == 0) found = candidate.string();
        if (colon == std::string_view::npos) break;
        dirs.remove_prefix(colon + 1);
    }
    if (found.empty()) {
        BinaryRun run;
        run.standardError = program + " is not installed (scripts/deps installs it)";
        return run;
    }
    return Run(found, arguments, RunOptions{}, false);
}

BinaryRun RunBinary(const std::vector<std::string>& arguments,
                    const std::filesystem::path& workingDir) {
    return RunBinary(arguments, RunOptions{.workingDir = workingDir});
}

}  // namespace tells::test
