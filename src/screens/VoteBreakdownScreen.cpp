/*
 * Turns the session's votes into sorted rows, then cascades them in and out. Lines() works out the
 * order and the highlights, Init() makes a row for each line and records its transition in
 * rowTransitions, and Continue() runs through that list backwards. The rows are built once from
 * the votes as they stand in Init(), so the votes must be complete by then.
 */
#include "screens/VoteBreakdownScreen.h"

#include <algorithm>

#include "content/Loco.h"
#include "core/GameManager.h"
#include "engine/Element.h"
#include "engine/layout/GridLayout.h"
#include "screens/TransitionSteps.h"
#include "screens/VoteBreakdownRow.h"
#include "toolkit/TimeTools.h"
#include "toolkit/transitions/Transition.h"

namespace tells {

std::vector<VoteBreakdownScreen::Line> VoteBreakdownScreen::Lines() {
    const GameManager* session = GameManager::Instance();
    if (!session) return {};
    std::int32_t top = 0;
    for (const PlayerRef& p : session->players) top = std::max(top, session->GetVoteCount(p));

    std::vector<Line> lines;
    for (const PlayerRef& voter : session->players) {
        // The first vote found from a voter is the one their row shows.
        const auto vote =
            std::find_if(session->votes.begin(), session->votes.end(),
                         [&voter](const GameManager::Vote& v) { return v.from == voter; });
        if (vote != session->votes.end()) {
            // Every suspect level with the top count is highlighted, so a tie marks several; the
            // check on top rules out a highlight at zero votes.
            const bool most = top > 0 && session->GetVoteCount(vote->to) == top;
            lines.push_back({voter, vote->to, most});
        } else if (session->mode == GameManager::GameMode::Confused) {
            lines.push_back({voter, nullptr, false});
        }
    }
    // The most voted first, then by their suspect's votes; the Confused answers last. Equal
    // rows keep the roster's order.
    auto weight = [session](const Line& line) {
        // Two votes for Dee, one for Ann and a Confused answer weigh 2, 2, 1 and -1, so the
        // Confused answer sinks below any counted vote.
        return line.suspect ? session->GetVoteCount(line.suspect) : -1;
    };
    std::stable_sort(lines.begin(), lines.end(),
                     [&weight](const Line& a, const Line& b) { return weight(a) > weight(b); });
    return lines;
}

void VoteBreakdownScreen::Init() {
    Screen::Init();
    Element* list = rowList.Get();
    const Loco* loco = Loco::Instance();
    // Without Loco the raw key stands in for the answer's text.
    const std::string confused = loco ? loco->GetString(confusedKey) : confusedKey;
    const std::vector<Line> lines = Lines();
    if (list && voteRow) {
        float delay = 0;
        int number = 0;
        for (const Line& line : lines) {
            Element& row = voteRow->Instantiate(*list);
            row.SetName("VoteRow" + std::to_string(++number));
            if (VoteBreakdownRow* shown = row.GetComponent<VoteBreakdownRow>()) {
                shown->Show(line.voter ? line.voter->name : std::string(),
                            line.suspect ? line.suspect->name : confused, line.mostVoted,
                            !line.suspect);
            }
            Transition* move = row.GetComponent<Transition>();
            if (!move) move = row.GetComponentInChildren<Transition>(true);
            if (move) {
                rowTransitions.push_back(move->GetHandle<Transition>());
                TransitionSteps::InAfter(*this, rowTransitions.back(), delay);
                // The delay grows only for a row that has a transition, so a row without one
                // leaves no gap in the cascade.
                delay += cascadeInterval;
            }
        }
        // The list is as tall as its rows, so a long list scrolls in its window.
        if (const GridLayout* grid = list->GetComponent<GridLayout>())
            list->Rect().sizeDelta.y = grid->PreferredSize(static_cast<int>(lines.size())).y;
    }
    if (Transition* prompt = continuePrompt.Get()) prompt->In();
}

void VoteBreakdownScreen::Continue() {
    if (hasContinued) return;
    // The last row leaves first.
    float delay = 0;
    float last = 0;
    for (auto it = rowTransitions.rbegin(); it != rowTransitions.rend(); ++it) {
        Transition* move = it->Get();
        if (!move) continue;
        if (TimeTools* tools = TimeTools::Instance()) {
            // The transition is the owner of its own delayed call, so the call ends with it; that
            // is why the lambda can hold a plain pointer.
            tools->DoAfter(
                *move, [move] { move->Out(); }, delay);
        }
        // Measured from the start of the cascade: three rows with an interval of 0.1 and an out
        // time of 0.3 start at 0, 0.1 and 0.2, which makes the wait 0.5.
        last = delay + move->GetOutTime();
        delay += cascadeInterval;
    }
    TransitionSteps::OutOf(continuePrompt);
    Screen::Continue(last);
}

}  // namespace tells
