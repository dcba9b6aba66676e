#pragma once
// The result sound of the guess reveal: `rightSound` when the out player guessed the secret
// word, `wrongSound` otherwise. Trigger() is the target of an event of the reveal animation.

#include "toolkit/sound/SoundTrigger.h"

#include <string>

namespace tells {

class GuessRevealSoundTrigger : public SoundTrigger {
public:
    std::string rightSound;
    std::string wrongSound;

    void Trigger() override;
};

}  // namespace tells
