/*
 * Keeps this run's round counts apart from the totals read at start-up and rebuilds each
 * cumulative total as their sum. Initialize has to come before any counting, because it clears the
 * run's counts and takes the starting totals. A started round changes memory only; a finished one
 * is also written.
 */
#include "persistence/Stats.h"

#include <fmt/format.h>

#include <random>

#include "toolkit/FileIO.h"

namespace tells {

std::string Stats::NewGuid() {
    // Install ids must differ between installs even when the game's draws are seeded, so they
    // come from the system's entropy, not from the game's random source.
    std::random_device rd;
    std::uint8_t b[16];
    for (int i = 0; i < 16; i += 4) {
        std::uint32_t v = rd();
        // Each draw fills four bytes, lowest first: 0x11223344 is stored as 44, 33, 22, 11.
        for (int k = 0; k < 4; ++k) b[i + k] = static_cast<std::uint8_t>(v >> (8 * k));
    }
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
    // Six bits stay random: 0xFF becomes 0xBF.
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return fmt::format(
        "{:02x}{:02x}{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-{:02x}{:02x}-"
        "{:02x}{:02x}{:02x}{:02x}{:02x}{:02x}",
        b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13],
        b[14], b[15]);
}

void Stats::Initialize() {
    if (hasInitialized) return;
    hasInitialized = true;
    sessionData = StatsData{};
    FileIO::LoadedRecord<StatsData> record = FileIO::LoadOrFresh<StatsData>(filename);
    data = std::move(record.record);
    maySave = record.MaySave();
    // Totals are built from this copy, since `data` soon includes this run's rounds.
    loaded = data;
    if (data.installId.empty()) {
        data.installId = NewGuid();
        Write();
    }
}

void Stats::FollowRounds(Event<>& started, Event<>& ended) {
    roundStarted = started.Subscribe([this] {
        sessionData.gamesStarted = SaturatingAdd(sessionData.gamesStarted, 1);
        UpdateCumulativeStats();
    });
    roundEnded = ended.Subscribe([this] {
        sessionData.gamesFinished = SaturatingAdd(sessionData.gamesFinished, 1);
        Save();
    });
}

void Stats::UpdateCumulativeStats() {
    // With 10 loaded and 2 this run the total is 12, however often this runs.
    for (auto field : kCumulativeStats)
        data.*field = SaturatingAdd(loaded.*field, sessionData.*field);
}

void Stats::Save() {
    UpdateCumulativeStats();
    Write();
}

void Stats::Write() {
    // FileIO reports a failed save.
    if (maySave) FileIO::SaveFile(filename, data);
}

void Stats::OnDestroy() {
    Singleton<Stats>::OnDestroy();
    roundStarted.Cancel();
    roundEnded.Cancel();
    // Before Initialize `data` holds only defaults, and writing them would replace the stored
    // totals.
    if (!hasInitialized) return;
    UpdateCumulativeStats();
    Write();
}

}  // namespace tells
