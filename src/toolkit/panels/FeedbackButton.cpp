/*
 * Hands a configured address to the platform on request, and deactivates its own element at start
 * when that address is empty.
 */
#include "toolkit/panels/FeedbackButton.h"

#include "engine/Element.h"
#include "engine/Platform.h"

namespace tells {

void FeedbackButton::Start() {
    if (feedbackURL.empty()) GetElement().SetActive(false);
}

void FeedbackButton::OpenFeedbackPage() {
    Platform::OpenUrl(feedbackURL);
}

}  // namespace tells
