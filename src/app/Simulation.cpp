// The developer simulation: plays the set-up and the end of many rounds with the real services
// and content, without a window, and prints each round's mode and out player, so a designer can
// see how the modes and the out-player choice spread over a group:
//
//   game 1 round 3 Normal: Ben Without --data-dir it works in a scratch folder
// of its own, so the real saves (statistics, histories) are never touched.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "app/GameModeName.h"
#include "app/Modes.h"
#include "assembly/Services.h"
#include "core/GameManager.h"
#include "engine/AppContext.h"
#include "engine/Log.h"
#include "toolkit/ScratchFolder.h"

namespace tells {
namespace {

constexpr int kDefaultRounds = 10;
constexpr float kFrameSeconds = 1.0f / 60.0f;

/// The names of a comma-separated list, trimmed, without empty ones.
std::vector<std::string> ParseNames(std::string_view list) {
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    std::vector<std::string> names;
    std::size_t begin = 0;
    while (begin <= list.size()) {
        std::size_t end = list.find(',', begin);
        if (end == std::string_view::npos) end = list.size();
        std::string_view name = list.substr(begin, end - begin);
        const std::size_t first = name.find_first_not_of(kSpace);
        if (first != std::string_view::npos) {
            name = name.substr(first, name.find_last_not_of(kSpace) - first + 1);
            names.emplace_back(name);
        }
        begin = end + 1;
    }
    return names;
}

void PlayGames(GameManager& session, const std::vector<std::string>& names, int games, int rounds) {
    for (int game = 1; game <= games; ++game) {
        session.ResetPlayerList();
        for (const std::string& name : names) session.NewPlayer(name, 0);
        session.NewGame();
        for (int round = 1; round <= rounds; ++round) {
            session.SetupRound();
            const PlayerRef out = session.OutPlayer();
            fmt::print("game {} round {} {}: {}\n", game, round, ModeName(session.mode),
                       out ? out->name : std::string("(none)"));
            session.EndRound();
        }
    }
}

}  // namespace

int RunSimulation(const CommandLine& options) {
    const std::vector<std::string> names = ParseNames(options.simulate);
    if (names.size() < 2) {
        std::fprintf(stderr,
                     "tells: --simulate needs at least two names separated by commas, such as "
                     "\"Ann,Ben,Cy\" "
                     "(got %zu)\n",
                     names.size());
        return 2;
    }

    std::optional<ScratchFolder> scratch;
    AppConfig config;
    if (options.dataDir.empty()) {
        scratch.emplace("tells-simulate");
        config.dataDir = scratch->Path();
        if (config.dataDir.empty())
            Log::Warning("No scratch folder for the simulation: nothing will be saved");
    } else {
        config.dataDir = options.dataDir;
    }
    if (!options.assetDir.empty()) config.assetDir = options.assetDir;
    if (options.seed) {
        config.seed = *options.seed;
        config.seeded = true;
    }
    const int rounds = options.rounds > 0 ? options.rounds : kDefaultRounds;
    const int games = options.games > 0 ? options.games : 1;

    // The out player of each round is what we print; the session's own line would repeat it.
    Log::SetPrintLevel(LogLevel::Warning);
    {
        AppContext context(config);
        StartServices(context);
        context.Ui().Step(
            kFrameSeconds);  // the category registry builds its categories on the first frame
        GameManager* session = GameManager::Instance();
        if (!session) {
            std::fputs("tells: the session did not start\n", stderr);
            return 1;
        }
        PlayGames(*session, names, games, rounds);
    }  // the services end here and write their records, before the scratch folder goes
    std::fflush(stdout);
    return 0;
}

}  // namespace tells
