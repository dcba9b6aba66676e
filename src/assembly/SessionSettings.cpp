#include "assembly/SessionSettings.h"

#include "assembly/Motion.h"
#include "core/GameManager.h"

namespace tells {

void ApplySessionSettings(GameManager& session) {
    session.minPlayers = 3;
    session.maxPlayers = 10;
    session.maxPlayerNameLength = 16;
    session.minGuessOptionCount = 4;
    session.maxGuessOptionCount = 6;
    // Small groups ask twice round, so each player still gets a fair share of questions.
    session.defaultDoubleRoundPlayerCount = {3, 4};
    session.randomizeMode = true;
    session.chanceOfWeirdMode = 0.15f;
    session.pointsForIndividualVote = 1;
    session.pointsForGroupVote = 1;
    session.pointsForDodge = 2;
    session.pointsForGuess = 2;
    session.scoreLimit = 10;
    session.roundLimit = 0;
    session.screenTransitionDelay = Motion::kScreenPause;
    session.fastTime = 4;
    session.superFastTime = 12;
}

}  // namespace tells
