// Fuzzes the reading of share codes, the one piece of outside input that arrives through the
// clipboard. The first byte of the input chooses the layer the rest is fed to:
//   0: the text as pasted;
//   1: the bytes under the text (a version, a zlib stream, a checksum), put in the alphabet
//      with the prefix, so that most inputs get past the alphabet;
//   2: a payload (the category's lines), packed and summed as a code would be, so that most
//      inputs get past the checksum to the parser and the rules.
// Whatever the input, reading never fails outside its answer; a code that reads gives a
// category that keeps the rules and comes back the same through a code of its own.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <zlib.h>

#include "content/OurWordsRules.h"
#include "content/ShareCode.h"
#include "engine/AppContext.h"
#include "support/FuzzSupport.h"

namespace tells {
namespace {

using fuzz::Check;
using fuzz::Fail;

std::string Base32(std::string_view bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
    std::string text;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const char c : bytes) {
        buffer = (buffer << 8) | static_cast<unsigned char>(c);
        bits += 8;
        while (bits >= 5) {
            text.push_back(kAlphabet[(buffer >> (bits - 5)) & 31u]);
            bits -= 5;
        }
    }
    if (bits > 0) text.push_back(kAlphabet[(buffer << (5 - bits)) & 31u]);
    return text;
}

std::string WithChecksum(std::string bytes) {
    const auto crc = static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<char>((crc >> shift) & 0xFFu));
    return bytes;
}

std::string Packed(std::string_view payload) {
    uLongf size = compressBound(static_cast<uLong>(payload.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                  reinterpret_cast<const Bytef*>(payload.data()),
                  static_cast<uLong>(payload.size()), Z_BEST_SPEED) != Z_OK)
        return {};
    out.resize(size);
    return out;
}

void CheckDecoded(const ShareCode::Decoded& decoded) {
    if (!decoded.record) {
        Check(decoded.error != ShareCode::Error::None, "a refused code says why");
        return;
    }
    Check(decoded.error == ShareCode::Error::None, "a read code has no error");
    const OurWordsRecord& record = *decoded.record;
    Check(OurWordsRules::Check(record, {}).empty(), "a category read from a code keeps the rules");
    const ShareCode::Decoded again = ShareCode::Decode(ShareCode::Encode(record));
    if (!again.record) Fail("the code of a category read from a code does not read");
    Check(again.record->name == record.name && again.record->emoji == record.emoji &&
              again.record->palette == record.palette &&
              again.record->language == record.language &&
              again.record->words.size() == record.words.size(),
          "a category comes back the same through its own code");
    for (std::size_t i = 0; i < record.words.size(); ++i) {
        Check(again.record->words[i].word == record.words[i].word &&
                  again.record->words[i].hint == record.words[i].hint,
              "every word and hint comes back the same");
    }
}

}  // namespace
}  // namespace tells

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    tells::fuzz::SilenceLog();
    static auto* context =
        new tells::AppContext(tells::AppConfig{.dataDir = tells::fuzz::ScratchFolder()});
    (void)context;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tells;
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string prefix(ShareCode::kPrefix);
    switch (data[0] % 3) {
        case 0:
            CheckDecoded(ShareCode::Decode(rest));
            break;
        case 1:
            CheckDecoded(ShareCode::Decode(prefix + Base32(rest)));
            break;
        default: {
            const std::string bytes =
                std::string(1, static_cast<char>(ShareCode::kVersion)) + Packed(rest);
            CheckDecoded(ShareCode::Decode(prefix + Base32(WithChecksum(bytes))));
            break;
        }
    }
    return 0;
}
