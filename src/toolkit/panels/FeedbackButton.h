#pragma once
// The feedback button: opens the feedback page in the browser. The address is a setting; the
// button hides itself when it first becomes active without one.

#include <string>

#include "engine/Component.h"

namespace tells {

class FeedbackButton : public Component {
public:
    std::string feedbackURL;

    void OpenFeedbackPage();

protected:
    void Start() override;
};

}  // namespace tells
