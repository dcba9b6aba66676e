#include "text/LocalizedText.h"

#include "content/Loco.h"

namespace tells::LocalizedText {

std::string Fill(std::string text, const Values& values) {
    for (const auto& [name, value] : values) {
        const std::string placeholder = "{" + name + "}";
        // Values are put in once each, never searched again: a value may hold braces.
        for (std::size_t at = text.find(placeholder); at != std::string::npos;
             at = text.find(placeholder, at + value.size())) {
            text.replace(at, placeholder.size(), value);
        }
    }
    return text;
}

std::string Get(const std::string& key, const Values& values) {
    const Loco* loco = Loco::Instance();
    return Fill(loco ? loco->GetString(key) : std::string(), values);
}

}  // namespace tells::LocalizedText
