#pragma once
// Plays a configured sound name when told to (by interface and animation events), or as soon as
// it starts when `triggerOnStart` is set. Reveal screens derive triggers that choose between
// two names by overriding Trigger().

#include <string>
#include <string_view>

#include "engine/Component.h"

namespace tells {

class SoundTrigger : public Component {
public:
    std::string clipName;
    bool triggerOnStart = false;

    /// Plays `clipName` at a random pitch within its row's band.
    virtual void Trigger();
    /// Plays `clipName` at `pitch`.
    void TriggerPitched(float pitch);
    /// Forward a name given by the caller.
    void PlaySound(std::string_view name);
    void PlaySoundContinuous(std::string_view name);
    void StopSoundContinuous(std::string_view name);

protected:
    void Start() override;
};

}  // namespace tells
