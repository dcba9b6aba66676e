#pragma once
// The name of a round's mode as the command-line runs print it (the simulation's table, the
// automatic player's log).

#include "core/GameManager.h"

namespace tells {

inline const char* ModeName(GameManager::GameMode mode) {
    switch (mode) {
        case GameManager::GameMode::Normal:
            return "Normal";
        case GameManager::GameMode::Confused:
            return "Confused";
        case GameManager::GameMode::OneIn:
            return "OneIn";
    }
    return "?";
}

}  // namespace tells
