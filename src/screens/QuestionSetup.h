#pragma once
// Sits on the first screen of the question phase: when that screen first becomes active it
// deals the round's question turns, so the question screens that follow start at turn 0.

#include "engine/Component.h"

namespace tells {

class QuestionSetup : public Component {
protected:
    void Start() override;
};

}  // namespace tells
