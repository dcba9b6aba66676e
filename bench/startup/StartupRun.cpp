// Launches the game and the floor program (a bare SDL window with one line of text) pair by
// pair, each many times after one warm-up launch, and prints rows of the benchmark's table:
// the median time from launch to the first presented frame, and optionally the median peak
// memory, of each, with their ratio and the goal for it.
//
// Both programs print "first frame after N ms" once their first frame is presented; the time
// counted here runs from the launch (fork) to the moment that line arrives on the pipe, so it
// holds everything before main() too (loading the program and its libraries) and is measured
// the same way for both. Peak memory is the child's maximum resident set (getrusage).
//
//   bench_startup_run --what LABEL --goal RATIO [--memory LABEL --memory-goal RATIO]
//                     [--runs N] [--details] -- GAME [ARGS...] --floor FLOOR [ARGS...]
//   bench_startup_run --header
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
    std::optional<std::chrono::steady_clock::time_point> reported;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        output.append(buffer, static_cast<std::size_t>(n));
        const std::size_t at = output.find(kReported);
        if (!reported && at != std::string::npos && output.find('\n', at) != std::string::npos)
            reported = std::chrono::steady_clock::now();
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
    if (!reported) {
        error = fmt::format("{} did not print \"{}N ms\"", argv[0], kReported);
        return std::nullopt;
    }
    using Ms = std::chrono::duration<double, std::milli>;
    Sample s;
    s.firstFrameMs = Ms(*reported - launched).count();
    s.exitMs = Ms(exited - launched).count();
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

struct Samples {
    std::vector<double> firstFrame, exit, peak;
    void Add(const Sample& s) {
        firstFrame.push_back(s.firstFrameMs);
        exit.push_back(s.exitMs);
        peak.push_back(s.peakMiB);
    }
};

void Row(const std::string& what, double game, double floor, const char* unit, double goal) {
    const double ratio = floor > 0 ? game / floor : 0;
    fmt::print("| {} | {:.1f} {} | {:.1f} {} | {:.2f} × | ≤ {:.1f} × | {} |\n", what, game, unit,
               floor, unit, ratio, goal, ratio <= goal ? "met" : "not met");
}

int Usage() {
    std::fprintf(stderr,
                 "usage: bench_startup_run --what LABEL --goal RATIO [--memory LABEL "
                 "--memory-goal RATIO] [--runs N] [--details] -- GAME [ARGS...] --floor FLOOR "
                 "[ARGS...]\n       bench_startup_run --header\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string what, memory;
    double goal = 0, memoryGoal = 0;
    int runs = 20;
    bool details = false;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (arg == "--header") {
            fmt::print("| what | Tells | floor | ratio | goal | |\n|---|---|---|---|---|---|\n");
            return 0;
        }
        if (arg == "--details") {
            details = true;
        } else if (arg == "--what" && i + 1 < argc) {
            what = argv[++i];
        } else if (arg == "--memory" && i + 1 < argc) {
            memory = argv[++i];
        } else if (arg == "--goal" && i + 1 < argc) {
            goal = std::atof(argv[++i]);
        } else if (arg == "--memory-goal" && i + 1 < argc) {
            memoryGoal = std::atof(argv[++i]);
        } else if (arg == "--runs" && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
            if (runs < 1 || runs > 10000) return Usage();
        } else {
            return Usage();
        }
    }
    std::vector<char*> game, floor;
    for (bool inFloor = false; i < argc; ++i) {
        if (std::strcmp(argv[i], "--floor") == 0 && !inFloor) {
            inFloor = true;
            continue;
        }
        (inFloor ? floor : game).push_back(argv[i]);
    }
    if (what.empty() || game.empty() || floor.empty()) return Usage();
    game.push_back(nullptr);
    floor.push_back(nullptr);

    // Pair by pair, so that a busy moment of the machine weighs on both alike.
    Samples gameSamples, floorSamples;
    for (int run = 0; run <= runs; ++run) {
        for (const auto& [command, samples] :
             {std::pair{&game, &gameSamples}, std::pair{&floor, &floorSamples}}) {
            std::string error;
            const std::optional<Sample> s = RunOnce(*command, error);
            if (!s) {
                std::fprintf(stderr, "bench_startup_run: %s: %s\n", what.c_str(), error.c_str());
                return 1;
            }
            if (run > 0) samples->Add(*s);  // run 0 is the warm-up
        }
    }
    Row(what, Percentile(gameSamples.firstFrame, 0.5), Percentile(floorSamples.firstFrame, 0.5),
        "ms", goal);
    if (!memory.empty())
        Row(memory, Percentile(gameSamples.peak, 0.5), Percentile(floorSamples.peak, 0.5), "MiB",
            memoryGoal);
    if (details) {
        for (const auto& [name, s] :
             {std::pair{"Tells", &gameSamples}, std::pair{"floor", &floorSamples}}) {
            std::fprintf(stderr,
                         "   %s, %s: %d runs; first frame p90 %.1f ms; launch to exit median "
                         "%.1f ms, p90 %.1f ms; peak RSS max %.1f MiB\n",
                         what.c_str(), name, runs, Percentile(s->firstFrame, 0.9),
                         Percentile(s->exit, 0.5), Percentile(s->exit, 0.9),
                         *std::max_element(s->peak.begin(), s->peak.end()));
        }
    }
    return 0;
}
