/*
 * Upper-cases the leading code point of a UTF-8 string, using the byte length that Decode reports
 * to find where the unchanged rest begins.
 */
#include "toolkit/Utils.h"

#include "engine/Utf8.h"

namespace tells::Utils {

std::string UppercaseFirst(std::string_view text) {
    if (text.empty()) return {};
    std::size_t length = 0;
    char32_t first = Utf8::Decode(text, 0, &length);
    return Utf8::Encode(Utf8::ToUpper(first)) + std::string(text.substr(length));
}

}  // namespace tells::Utils
