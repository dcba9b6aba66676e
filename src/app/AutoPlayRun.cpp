#include "app/AutoPlayRun.h"

#include <cstdio>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "app/GameModeName.h"
#include "core/GameManager.h"
#include "core/Screen.h"
#include "engine/AppContext.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "toolkit/ScratchFolder.h"

namespace tells {
namespace {

// Headless, a coarse frame on a faster clock: half a second of game time per frame keeps every
// step in order (delays, tweens and routines resume in the order their waits end) and a round
// takes about a tenth of a second of wall time. Watched in a window, frames are real.
constexpr float kHeadlessDelta = 0.25f;
constexpr float kHeadlessTimeScale = 2;
constexpr float kWatchedDelta = 1.0f / 60.0f;
// A measured run (--report-frames, headless or in a window) draws real 1/60 s frames, on the
// fast clock a developer uses, so that ten rounds take a minute or two rather than a quarter
// of an hour.
constexpr float kMeasuredTimeScale = 4;
// No round in this long (game time) means the automatic player is stuck somewhere.
constexpr double kStallSeconds = 1200;

std::string NameOf(const PlayerRef& player) {
    return player ? player->name : std::string("none");
}

std::string JoinNames(const std::vector<PlayerRef>& players) {
    std::string out;
    for (const PlayerRef& p : players) out += (out.empty() ? "" : ",") + NameOf(p);
    return out.empty() ? "none" : out;
}

/// The round that has just ended, as one line (see the header).
std::string RoundLine(const GameManager& session, int round, int game) {
    std::string votes;
    for (const PlayerRef& voter : session.players) {
        bool voted = false;
        for (const GameManager::Vote& vote : session.votes) {
            if (vote.from != voter) continue;
            votes +=
                fmt::format("{}{}->{}", votes.empty() ? "" : ",", voter->name, NameOf(vote.to));
            voted = true;
        }
        if (!voted) votes += fmt::format("{}{}->none", votes.empty() ? "" : ",", voter->name);
    }
    const PlayerRef mostVoted = session.GetMostVotedPlayer();
    std::string points;
    for (const PlayerRef& p : session.players) {
        points += fmt::format("{}{}:+{}:{}", points.empty() ? "" : ",", p->name, p->scoreThisRound,
                              p->score);
    }
    return fmt::format(
        "round={} game={} mode={} out={} confused={} votes={} mostVoted={} guess={} points={}",
        round, game, ModeName(session.mode), NameOf(session.OutPlayer()),
        NameOf(session.confusedPlayer), votes.empty() ? "none" : votes,
        mostVoted ? mostVoted->name : std::string("tie"),
        session.GuessWasCorrect() ? "right" : "wrong", points);
}

std::optional<GameManager::GameMode> ForcedMode(const std::string& name, Random& random) {
    if (name == "normal") return GameManager::GameMode::Normal;
    if (name == "confused") return GameManager::GameMode::Confused;
    if (name == "oneIn") return GameManager::GameMode::OneIn;
    if (name == "random") return static_cast<GameManager::GameMode>(random.Range(0, 3));
    return std::nullopt;
}

std::string ActiveScreenName(const GameManager& session) {
    const Screen* screen = session.ActiveScreen();
    return screen ? screen->GetElement().Name() : std::string("no screen");
}

}  // namespace

AutoPlayRun::AutoPlayRun(const CommandLine& options, AutoPlayHost host)
    : options(options), host(std::move(host)) {}

int AutoPlayRun::WithDataFolder(const CommandLine& options,
                                const std::function<int(const CommandLine&)>& run) {
    if (!options.dataDir.empty()) return run(options);
    ScratchFolder scratch("tells-autoplay");
    if (!scratch.Ok()) {
        std::fputs("tells: no throw-away data folder for autoplay; name one with --data-dir\n",
                   stderr);
        return 1;
    }
    CommandLine scratchOptions = options;
    scratchOptions.dataDir = scratch.Path().string();
    // The game, and with it every record it writes, ends inside `run`, before the folder goes.
    return run(scratchOptions);
}

int AutoPlayRun::Run(AppContext& context) {
    GameManager* session = GameManager::Instance();
    if (!session || !host.stepFrame) {
        std::fputs("tells: autoplay: the session did not start\n", stderr);
        return 1;
    }
    // The game's own information lines would drown the summary; warnings and errors still show.
    Log::SetPrintLevel(LogLevel::Warning);

    const int playerCount = options.players > 0 ? options.players : kDefaultPlayers;
    const int rounds = options.rounds > 0 ? options.rounds : kDefaultRounds;
    if (playerCount > session->maxPlayers) session->maxPlayers = playerCount;
    if (session->players.empty()) {
        // The registration screen lists the roster when it opens, so these are its names.
        for (int i = 1; i <= playerCount; ++i) session->NewPlayer("Player" + std::to_string(i), 0);
    }
    Random& random = context.GetRandom();
    auto chooseMode = [&] {
        if (auto mode = ForcedMode(options.mode, random)) {
            session->randomizeMode = false;
            session->mode = *mode;
        }
    };
    chooseMode();
    session->autoPlay = true;

    int roundsEnded = 0;
    int game = 1;
    double lastProgress = context.GetClock().Time();
    const Subscription roundEnded = session->OnRoundEnded.Subscribe([&] {
        ++roundsEnded;
        lastProgress = context.GetClock().Time();
        std::fputs((RoundLine(*session, roundsEnded, game) + "\n").c_str(), stdout);
        if (session->GameOver()) {
            std::fputs(fmt::format("game={} over rounds={} winners={}\n", game,
                                   session->roundsPlayed, JoinNames(session->WinningPlayers()))
                           .c_str(),
                       stdout);
            ++game;
        }
        chooseMode();
    });

    const bool coarse = options.headless && !options.reportFrames;
    const float delta = coarse ? kHeadlessDelta : kWatchedDelta;
    if (coarse) context.GetClock().SetTimeScale(kHeadlessTimeScale);
    if (options.reportFrames) context.GetClock().SetTimeScale(kMeasuredTimeScale);
    while (roundsEnded < rounds) {
        host.stepFrame(delta);
        if (host.quitRequested && host.quitRequested()) break;
        if (context.GetClock().Time() - lastProgress > kStallSeconds) {
            Log::Error("Autoplay is stuck on {} after {} rounds", ActiveScreenName(*session),
                       roundsEnded);
            std::fflush(stdout);
            return 1;
        }
    }
    std::fflush(stdout);

    if (!options.screenshot.empty()) {
        std::string error;
        if (!host.saveScreenshot || !host.saveScreenshot(options.screenshot, error)) {
            Log::Error("Unable to write the screenshot {}: {}", options.screenshot, error);
            return 1;
        }
    }
    return 0;
}

}  // namespace tells
