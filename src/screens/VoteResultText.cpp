/*
 * Rewrites the vote's result texts from the session. Awake() hooks SetKeys() to each screen
 * opening, and SetKeys() ends by calling WritePoints(), which a language change also runs on its
 * own. A session must exist when Awake() runs, or the screen hook isn't made.
 */
#include "screens/VoteResultText.h"

#include <algorithm>
#include <vector>

#include "content/Loco.h"
#include "core/GameManager.h"
#include "text/TextSetter.h"

namespace tells {

void VoteResultText::Awake() {
    if (GameManager* session = GameManager::Instance())
        Listen(session->OnScreenOpened, [this] { SetKeys(); });
    if (Loco* loco = Loco::Instance()) Listen(loco->OnLanguageChanged, [this] { WritePoints(); });
}

void VoteResultText::SetKeys() {
    const GameManager* session = GameManager::Instance();
    if (!session) return;
    const PlayerRef mostVoted = session->GetMostVotedPlayer();
    if (!mostVoted) {
        if (TextSetter* setter = voteResultSetter.Get()) setter->SetKey(tieKey, false);
    }
    // On a tie mostVoted is null and so differs from a set out player, which brings the tie into
    // this branch too.
    if (mostVoted != session->OutPlayer()) {
        const bool noVotes = session->GetVoteCount(session->OutPlayer()) == 0;
        const std::string& key =
            noVotes && !scoreInfoNoVotesKey.empty() ? scoreInfoNoVotesKey : scoreInfoEvadeKey;
        if (TextSetter* setter = scoreInfoSetter.Get()) setter->SetKey(key);
    }
    WritePoints();
}

std::string VoteResultText::PointsLine() {
    const GameManager* session = GameManager::Instance();
    if (!session) return {};
    std::vector<std::pair<PlayerRef, std::int32_t>> points;
    for (const PlayerRef& player : session->players) {
        if (player) points.emplace_back(player, session->VotePoints(player));
    }
    // The stable sort keeps players with equal points in roster order.
    std::stable_sort(points.begin(), points.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string line;
    for (const auto& [player, got] : points) {
        if (!line.empty()) line += " \u00B7 ";
        // The sign and number stay with the name, however the line wraps.
        line += player->name + "\u00A0+" + std::to_string(got);
    }
    return line;
}

void VoteResultText::WritePoints() {
    TextSetter* setter = pointsSetter.Get();
    if (!setter) return;
    const Loco* loco = Loco::Instance();
    // Without Loco or a pointsKey the lead is empty, and the line is then written without a
    // leading space.
    const std::string lead = loco && !pointsKey.empty() ? loco->GetString(pointsKey) : "";
    const std::string line = PointsLine();
    // Tag filling is switched off before the text is handed over, because player names are part of
    // it.
    setter->replaceTags = false;
    setter->SetKey(lead.empty() ? line : lead + " " + line, true);
}

}  // namespace tells
