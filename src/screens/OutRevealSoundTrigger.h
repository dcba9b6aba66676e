#pragma once
// The result sound of a reveal: `rightSound` when the group caught the out player (the most
// voted player is the out player), `wrongSound` otherwise, a tied vote included.

#include <string>

#include "toolkit/sound/SoundTrigger.h"

namespace tells {

class OutRevealSoundTrigger : public SoundTrigger {
public:
    std::string rightSound;
    std::string wrongSound;

    void Trigger() override;
};

}  // namespace tells
