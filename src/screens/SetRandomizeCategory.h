#pragma once
// A button behaviour of the category picker: instead of a chosen category, the next round
// set-up draws a random one (and clears the request). A Button on the same element runs
// RandomizeCategory() when tapped.

#include "engine/Component.h"

namespace tells {

class SetRandomizeCategory : public Component {
public:
    /// Asks the session's next SetupRound for a random category.
    void RandomizeCategory();

protected:
    void Awake() override;
};

}  // namespace tells
