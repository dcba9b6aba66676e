#include "toolkit/QrCode.h"

// The browser build links no libqrencode: the share screen shows the code as text only, which
// the phone's own share sheet or clipboard carries to the other device.
namespace tells::QrCode {

bool Drawn() {
    return false;
}

std::optional<Pattern> Encode(std::string_view) {
    return std::nullopt;
}

}  // namespace tells::QrCode
