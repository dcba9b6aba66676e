/*
 * Turns a category record into a text people can paste to each other, and back. Encode writes the
 * record as lines, compresses them with zlib, puts a version byte in front and a CRC-32 behind,
 * and spells the result in base32 after a prefix. Decode undoes these steps in reverse and stops
 * at the first that fails, naming the Error. A payload is parsed only once its checksum matches,
 * and the parsed record still has to pass Tidy and Check.
 */
#include "content/ShareCode.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <vector>

#include <zlib.h>

#include "engine/Utf8.h"

namespace tells::ShareCode {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
constexpr std::size_t kChecksumBytes = 4;
/// A version byte, the smallest zlib stream and the checksum.
constexpr std::size_t kSmallestCode = 1 + 8 + kChecksumBytes;

using Bytes = std::vector<unsigned char>;

// The low `bits` bits of the buffer are still to be written; older ones above them are masked off.
// The byte 0xFF gives 31 ('7') and leaves three bits, which are padded with zeros to 11100, or 28
// ('4'): "74". No "=" padding is written.
std::string Base32(const Bytes& bytes) {
    std::string text;
    text.reserve((bytes.size() * 8 + 4) / 5);
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const unsigned char byte : bytes) {
        buffer = (buffer << 8) | byte;
        bits += 8;
        while (bits >= 5) {
            text.push_back(kAlphabet[(buffer >> (bits - 5)) & 31u]);
            bits -= 5;
        }
    }
    if (bits > 0) text.push_back(kAlphabet[(buffer << (5 - bits)) & 31u]);
    return text;
}

// Digits follow the letters, so '2' is 26 and '7' is 31; 0, 1, 8 and 9 are outside the alphabet.
int Base32Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a';
    if (c >= '2' && c <= '7') return c - '2' + 26;
    return -1;
}

/// The bytes of base32 `text`; none when a character is outside the alphabet. `cut` is set
/// when the text ends where no whole code can end, `stray` when its spare bits are not zero
/// (no encoder writes them, so the last character was changed).
std::optional<Bytes> FromBase32(std::string_view text, bool& cut, bool& stray) {
    Bytes bytes;
    bytes.reserve(text.size() * 5 / 8);
    std::uint32_t buffer = 0;
    int bits = 0;
    for (const char c : text) {
        const int value = Base32Value(c);
        if (value < 0) return std::nullopt;
        buffer = (buffer << 5) | static_cast<std::uint32_t>(value);
        bits += 5;
        // At most 7 bits wait before a character adds 5, so one character completes at most one
        // byte and no loop is needed.
        if (bits >= 8) {
            bytes.push_back(static_cast<unsigned char>((buffer >> (bits - 8)) & 0xFFu));
            bits -= 8;
        }
    }
    // 1, 3 or 6 characters past a group of eight never end a whole number of bytes.
    const std::size_t tail = text.size() % 8;
    // Three characters hold 15 bits, one byte and 7 spare; an encoder would have needed only two
    // characters for that byte.
    cut = tail == 1 || tail == 3 || tail == 6;
    // After "74" two bits are spare and both are zero; "75" ends in 11101, so its last bit gives
    // it away.
    stray = bits > 0 && (buffer & ((1u << bits) - 1u)) != 0;
    return bytes;
}

std::uint32_t Crc(const unsigned char* data, std::size_t size) {
    uLong crc = crc32(0L, Z_NULL, 0);
    while (size > 0) {
        // zlib takes the length as a uInt, so a larger buffer goes in pieces; each call continues
        // the running sum, and the result is the same as in one go.
        const auto chunk = static_cast<uInt>(std::min<std::size_t>(size, 1u << 30));
        crc = crc32(crc, data, chunk);
        data += chunk;
        size -= chunk;
    }
    return static_cast<std::uint32_t>(crc);
}

// Cut means the input ended before the stream did, Broken that zlib refused it. Decode needs the
// two apart to tell a shortened code from an altered one.
enum class Inflated { Whole, Cut, Broken, TooLarge };

/// Inflates a zlib stream into `out`, never past kMaxPayloadBytes. `leftover` receives how
/// many bytes follow the end of the stream.
Inflated Inflate(const unsigned char* data, std::size_t size, std::string& out,
                 std::size_t& leftover) {
    leftover = 0;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return Inflated::Broken;
    // zlib declares next_in without const but does not write to the input.
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    std::array<char, 16 * 1024> chunk{};
    Inflated result = Inflated::Broken;
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = static_cast<uInt>(chunk.size());
        const int status = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = chunk.size() - stream.avail_out;
        // The limit is tested before the append, because a short code can inflate to a very large
        // text.
        if (out.size() + produced > kMaxPayloadBytes) {
            result = Inflated::TooLarge;
            break;
        }
        out.append(chunk.data(), produced);
        // The call that reaches the end may also produce output, so this test comes after the
        // append.
        if (status == Z_STREAM_END) {
            leftover = stream.avail_in;
            result = Inflated::Whole;
            break;
        }
        // The output buffer is emptied for every round, so a call that makes no progress can only
        // be short of input.
        if (status == Z_BUF_ERROR || (status == Z_OK && stream.avail_in == 0 && produced == 0)) {
            result = Inflated::Cut;
            break;
        }
        // Any other status is an error and leaves `result` at Broken.
        if (status != Z_OK) break;
    }
    inflateEnd(&stream);
    return result;
}

Bytes Deflate(const std::string& payload) {
    // `size` goes in as the room available, the worst case for this input, and comes back as the
    // length used, hence the resize below.
    uLongf size = compressBound(static_cast<uLong>(payload.size()));
    Bytes out(size);
    if (compress2(out.data(), &size, reinterpret_cast<const Bytef*>(payload.data()),
                  static_cast<uLong>(payload.size()), Z_BEST_COMPRESSION) != Z_OK)
        return {};
    out.resize(size);
    return out;
}

std::string Payload(const OurWordsRecord& record) {
    // Four header lines, then one line per word, such as "Cat", a tab and its hint. Nothing is
    // escaped, so the fields must hold no line feed and the words no tab. Parse reads the same
    // order.
    std::string payload = record.name + '\n' + record.emoji + '\n' +
                          std::to_string(record.palette) + '\n' + record.language + '\n';
    for (const OurWord& entry : record.words) {
        payload += entry.word;
        if (!entry.hint.empty()) payload += '\t' + entry.hint;
        payload += '\n';
    }
    return payload;
}

// The views point into `text`, which must outlive them. A final line feed adds no empty line:
// "a\nb\n" gives two lines.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

/// The record a payload holds; none when it is not shaped like one.
std::optional<OurWordsRecord> Parse(std::string_view payload) {
    // Payload ends every line with a line feed, so a text without one at its end did not come from
    // it.
    if (!Utf8::IsValid(payload) || payload.empty() || payload.back() != '\n') return std::nullopt;
    const std::vector<std::string_view> lines = Lines(payload);
    constexpr std::size_t kHeaderLines = 4;
    if (lines.size() < kHeaderLines) return std::nullopt;
    OurWordsRecord record;
    record.name = std::string(lines[0]);
    record.emoji = std::string(lines[1]);
    const std::string_view palette = lines[2];
    const auto [end, error] =
        std::from_chars(palette.data(), palette.data() + palette.size(), record.palette);
    // The number must fill its line: "3x" is refused here, as is one too large for 32 bits. A
    // plain 99 passes and is left to Tidy, which falls back to entry 0.
    if (palette.empty() || error != std::errc() || end != palette.data() + palette.size())
        return std::nullopt;
    record.language = std::string(lines[3]);
    // One line more than a category may hold is enough to refuse it for its size.
    const std::size_t wordLines =
        std::min(lines.size() - kHeaderLines, std::size_t{OurWordsRules::kMaxWords} + 1);
    for (std::size_t i = 0; i < wordLines; ++i) {
        const std::string_view line = lines[kHeaderLines + i];
        // Only the first tab separates; a later one stays in the hint.
        const std::size_t tab = line.find('\t');
        OurWord entry;
        entry.word = std::string(line.substr(0, tab));
        if (tab != std::string_view::npos) entry.hint = std::string(line.substr(tab + 1));
        record.words.push_back(std::move(entry));
    }
    return record;
}

}  // namespace

std::string Encode(const OurWordsRecord& record) {
    Bytes bytes{static_cast<unsigned char>(kVersion)};
    const Bytes packed = Deflate(Payload(record));
    bytes.insert(bytes.end(), packed.begin(), packed.end());
    // The sum covers the version byte as well as the stream, so it is taken before its own bytes
    // are added.
    const std::uint32_t crc = Crc(bytes.data(), bytes.size());
    // The highest byte goes first, the order in which Decode puts the sum together again.
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<unsigned char>((crc >> shift) & 0xFFu));
    return std::string(kPrefix) + Base32(bytes);
}

Decoded Decode(std::string_view text) {
    Decoded decoded;
    auto fail = [&decoded](Error error) {
        decoded.error = error;
        return decoded;
    };
    // The length is tested before anything is copied or decoded.
    if (text.size() > kMaxCodeCharacters) return fail(Error::TooLarge);

    // Spaces and line breaks a chat app or a person put in are not part of the code.
    std::string compact;
    compact.reserve(text.size());
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        // Letters are raised to upper case before the prefix is compared, so a code retyped in
        // lower case still reads, and kPrefix itself can hold no lower-case letter.
        compact.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    }
    if (!std::string_view(compact).starts_with(kPrefix)) return fail(Error::NotACode);
    bool cut = false, stray = false;
    const std::optional<Bytes> bytes =
        FromBase32(std::string_view(compact).substr(kPrefix.size()), cut, stray);
    if (!bytes) return fail(Error::NotACode);
    // This also guards the reads of byte 0 and the subtraction of the checksum's length below.
    if (bytes->size() < kSmallestCode) return fail(Error::Truncated);
    // The version is looked at before the checksum, so a code from a newer build is reported as
    // such even if the rest is laid out differently.
    if ((*bytes)[0] > kVersion) return fail(Error::NewerVersion);
    if ((*bytes)[0] != kVersion) return fail(Error::Damaged);

    const std::size_t body = bytes->size() - kChecksumBytes;
    std::uint32_t stored = 0;
    for (std::size_t i = body; i < bytes->size(); ++i) stored = (stored << 8) | (*bytes)[i];
    std::string payload;
    std::size_t leftover = 0;
    if (Crc(bytes->data(), body) != stored) {
        // A code cut short leaves a stream that stops midway, or one followed by less than its
        // checksum; a changed character leaves a whole stream with the wrong sum.
        const Inflated all = Inflate(bytes->data() + 1, bytes->size() - 1, payload, leftover);
        const bool shortened =
            all == Inflated::Cut || (all == Inflated::Whole && leftover < kChecksumBytes);
        return fail(cut || shortened ? Error::Truncated : Error::Damaged);
    }
    // The sum covers whole bytes only, so a surplus last character or changed spare bits can get
    // past it.
    if (cut || stray) return fail(Error::Damaged);
    // Here the checksum is kept out of the input, so a sound stream leaves nothing over. `payload`
    // is still empty, as the branch that filled it has returned.
    switch (Inflate(bytes->data() + 1, body - 1, payload, leftover)) {
        case Inflated::Whole:
            // Bytes between the stream's end and the checksum belong to no code.
            if (leftover != 0) return fail(Error::Damaged);
            break;
        case Inflated::TooLarge:
            return fail(Error::TooLarge);
        case Inflated::Cut:
        case Inflated::Broken:
            return fail(Error::Damaged);
    }
    std::optional<OurWordsRecord> record = Parse(payload);
    if (!record) return fail(Error::Damaged);
    *record = OurWordsRules::Tidy(std::move(*record));
    // No taken names are passed, so a clash with a category already present is not an error of the
    // code.
    const std::vector<OurWordsRules::Finding> findings = OurWordsRules::Check(*record, {});
    if (!findings.empty()) {
        // Check lists the name's problem first, then the words', then the count's, so this is the
        // earliest in that order.
        decoded.finding = findings.front();
        return fail(Error::BreaksRules);
    }
    decoded.record = std::move(record);
    return decoded;
}

// An error without a row in the table gives the empty string.
const char* MessageKey(Error error) {
    struct Message {
        Error error;
        const char* messageKey;
    };
    static constexpr Message kMessages[] = {
        {.error = Error::NotACode, .messageKey = "CodeNotACode"},
        {.error = Error::Truncated, .messageKey = "CodeTruncated"},
        {.error = Error::Damaged, .messageKey = "CodeDamaged"},
        {.error = Error::NewerVersion, .messageKey = "CodeNewerVersion"},
        {.error = Error::TooLarge, .messageKey = "CodeTooLarge"},
        {.error = Error::BreaksRules, .messageKey = "CodeBreaksRules"},
    };
    for (const Message& message : kMessages) {
        if (message.error == error) return message.messageKey;
    }
    return "";
}

}  // namespace tells::ShareCode
