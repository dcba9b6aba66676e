// Runs a program that reports its start-up ("first frame after N ms" on its standard output)
// several times and prints one row of figures: the median and 90th percentile of the reported
// time, of the wall time from launch to exit, and the child's peak resident memory (getrusage).
// One warm-up run first, so every measured run finds the files in the page cache.
//
//   bench_startup_run --label NAME [--runs N] [--header] -- PROGRAM [ARGS...]
//   bench_startup_run --header        (prints only the header row)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace {

struct Sample {
    double firstFrameMs = 0;
    double exitMs = 0;
    double peakMiB = 0;
};

const char* const kReported = "first frame after ";

// Launches the program with its standard output read through a pipe and its diagnostics
// discarded; nothing when it cannot start, fails or does not report a first frame.
std::optional<Sample> RunOnce(const std::vector<char*>& argv, std::string& error) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    const auto launched = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    if (child == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) dup2(devNull, STDERR_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        output.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            error = std::strerror(errno);
            return std::nullopt;
        }
    }
    const auto exited = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = WIFEXITED(status)
                    ? fmt::format("{} exited with {}", argv[0], WEXITSTATUS(status))
                    : fmt::format("{} was killed by signal {}", argv[0], WTERMSIG(status));
        return std::nullopt;
    }
    const std::size_t at = output.find(kReported);
    if (at == std::string::npos) {
        error = fmt::format("{} did not print \"{}N ms\"", argv[0], kReported);
        return std::nullopt;
    }
    Sample s;
    s.firstFrameMs = std::strtod(output.c_str() + at + std::strlen(kReported), nullptr);
    s.exitMs = std::chrono::duration<double, std::milli>(exited - launched).count();
    s.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux reports kilobytes
    return s;
}

// Nearest rank: the smallest value with at least `fraction` of the samples at or below it.
double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto rank =
        static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

void PrintHeader() {
    fmt::print("{:<34} {:>4} {:>17} {:>17} {:>17}\n", "", "", "first frame (ms)", "launch to exit",
               "peak RSS (MiB)");
    fmt::print("{:<34} {:>4} {:>8} {:>8} {:>8} {:>8} {:>8} {:>8}\n", "program", "runs", "median",
               "p90", "median", "p90", "median", "max");
}

int Usage() {
    std::fprintf(
        stderr,
        "usage: bench_startup_run --label NAME [--runs N] [--header] -- PROGRAM [ARGS...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string label;
    int runs = 20;
    bool header = false;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (arg == "--header") {
            header = true;
        } else if (arg == "--label" && i + 1 < argc) {
            label = argv[++i];
        } else if (arg == "--runs" && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
            if (runs < 1 || runs > 10000) return Usage();
        } else {
            return Usage();
        }
    }
    if (header) PrintHeader();
    if (i >= argc) return header ? 0 : Usage();
    if (label.empty()) label = argv[i];

    std::vector<char*> command(argv + i, argv + argc);
    command.push_back(nullptr);
    std::vector<double> firstFrame, exit, peak;
    for (int run = 0; run <= runs; ++run) {
        std::string error;
        const std::optional<Sample> s = RunOnce(command, error);
        if (!s) {
            std::fprintf(stderr, "bench_startup_run: %s: %s\n", label.c_str(), error.c_str());
            return 1;
        }
        if (run == 0) continue;  // the warm-up
        firstFrame.push_back(s->firstFrameMs);
        exit.push_back(s->exitMs);
        peak.push_back(s->peakMiB);
    }
    fmt::print("{:<34} {:>4} {:>8.1f} {:>8.1f} {:>8.1f} {:>8.1f} {:>8.1f} {:>8.1f}\n", label, runs,
               Percentile(firstFrame, 0.5), Percentile(firstFrame, 0.9), Percentile(exit, 0.5),
               Percentile(exit, 0.9), Percentile(peak, 0.5),
               *std::max_element(peak.begin(), peak.end()));
    return 0;
}
