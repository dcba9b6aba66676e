#pragma once
// A QR code of a text, as a pattern of dark and light cells the game draws itself
// (Sprite::Pattern), made with libqrencode. The text's characters decide the mode: a share code
// (upper-case letters, digits and "-") packs into the compact alphanumeric mode. The browser
// build draws none (web/QrCode.cpp): Drawn() says so, and Encode answers none there.

#include <optional>
#include <string>
#include <string_view>

namespace tells::QrCode {

/// The light border a reader needs around the code, in cells.
inline constexpr int kQuietZone = 4;

struct Pattern {
    /// Cells per side, the quiet zone included.
    int size = 0;
    /// The rows, top first, each a line of '#' (dark) and '.' (light) cells, quiet zone
    /// included: the source of a Sprite::Pattern.
    std::string rows;
};

/// Whether this build draws QR codes at all (the desktop's does; the browser's shows the code
/// as text only).
bool Drawn();

/// The QR code of `text`, with the most error correction that lets it fit; none when the text
/// is too long for any QR code.
std::optional<Pattern> Encode(std::string_view text);

}  // namespace tells::QrCode
