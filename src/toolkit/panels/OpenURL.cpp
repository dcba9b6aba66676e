/*
 * Chooses one address in Address(), which both the start-up check and Open() use, so the decision
 * to hide the button rests on the same address that a press would open.
 */
#include "toolkit/panels/OpenURL.h"

#include "engine/Element.h"
#include "engine/Platform.h"

namespace tells {

void OpenURL::Start() {
    if (Address().empty()) GetElement().SetActive(false);
}

std::string OpenURL::Address() const {
    if (!androidUrl.empty() && Platform::IsAndroid()) return androidUrl;
    if (!iosUrl.empty() && Platform::IsIos()) return iosUrl;
    return url;
}

void OpenURL::Open() {
    Open(Address());
}

void OpenURL::Open(const std::string& address) {
    Platform::OpenUrl(address);
}

}  // namespace tells
