#pragma once
// Gives a tap button its press and release sounds. An empty override plays the default name
// ("TapButtonDown" when the pointer goes down, "TapButtonUp" when it comes up).

#include <string>

#include "engine/Component.h"
#include "engine/Pointer.h"

namespace tells {

class TapButtonSounds : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    std::string overrideDownSound;
    std::string overrideUpSound;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
};

}  // namespace tells
