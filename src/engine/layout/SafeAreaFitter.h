#pragma once
// Keeps its element covering the screen's safe area (clear of notches and rounded corners).
// Put it on a full-screen child of a canvas and lay the screen's content out inside it.

#include "engine/Component.h"

namespace tells {

class SafeAreaFitter : public Component {
public:
    /// Sets the element's anchors to the safe area of its canvas.
    void Fit();

protected:
    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }
};

}  // namespace tells
