#include "toolkit/QrCode.h"

#include <memory>

#include <qrencode.h>

namespace tells::QrCode {

bool Drawn() {
    return true;
}

std::optional<Pattern> Encode(std::string_view text) {
    const std::string terminated(text);
    // Medium correction reads well off a screen; low holds a third more when a code needs it.
    for (const QRecLevel level : {QR_ECLEVEL_M, QR_ECLEVEL_L}) {
        const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
            QRcode_encodeString(terminated.c_str(), 0, level, QR_MODE_8, 1), &QRcode_free);
        if (!code) continue;
        Pattern pattern;
        const int width = code->width;
        pattern.size = width + 2 * kQuietZone;
        const std::string light(static_cast<std::size_t>(pattern.size), '.');
        for (int y = -kQuietZone; y < width + kQuietZone; ++y) {
            if (!pattern.rows.empty()) pattern.rows += '\n';
            if (y < 0 || y >= width) {
                pattern.rows += light;
                continue;
            }
            pattern.rows.append(kQuietZone, '.');
            for (int x = 0; x < width; ++x) {
                // The lowest bit of each cell marks a dark module.
                const unsigned char cell = code->data[y * width + x];
                pattern.rows += (cell & 1u) ? '#' : '.';
            }
            pattern.rows.append(kQuietZone, '.');
        }
        return pattern;
    }
    return std::nullopt;
}

}  // namespace tells::QrCode
