#pragma once
// A link button: opens a web page in the browser, the Android or iOS address on those
// platforms when one is set, otherwise `url`. The addresses are settings; a button with no
// address for this platform hides itself when it first becomes active. Only http and https
// addresses are ever opened (the platform refuses anything else with a log line).

#include <string>

#include "engine/Component.h"

namespace tells {

class OpenURL : public Component {
public:
    std::string url;
    std::string androidUrl;
    std::string iosUrl;

    /// Opens the address for this platform.
    void Open();
    /// Opens `address`.
    void Open(const std::string& address);
    /// The address Open() would open on this platform (empty when none is set).
    std::string Address() const;

protected:
    void Start() override;
};

}  // namespace tells
