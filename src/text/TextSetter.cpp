/*
 * Computes the shown string afresh from the fields in ComputeText() and hands it out in
 * UpdateText(), the one path that Awake(), both events and both SetKey() forms share.
 */
#include "text/TextSetter.h"

#include "content/Loco.h"
#include "engine/Element.h"
#include "engine/draw/TextLabel.h"
#include "text/SessionValues.h"
#include "text/TextGroup.h"
#include "text/TextTags.h"
#include "toolkit/Provider.h"

namespace tells {

void TextSetter::Awake() {
    text = GetElement().GetComponent<TextLabel>();
    textGroup = GetElement().GetComponent<TextGroup>();
    UpdateText();
    // Listen() ends both subscriptions with this component; a service that goes first ends
    // its event, and with it every call to us.
    if (SessionValues* session = Provider<SessionValues>::Get())
        Listen(session->ScreenOpened(), [this] { UpdateText(); });
    if (Loco* loco = Loco::Instance()) Listen(loco->OnLanguageChanged, [this] { UpdateText(); });
}

std::string TextSetter::ComputeText() const {
    std::string shown;
    // An empty key counts as literal text, so it is not looked up.
    if (useKey || stringKey.empty()) {
        shown = stringKey;
    } else if (const Loco* loco = Loco::Instance()) {
        shown = loco->GetString(stringKey);
    }
    return replaceTags ? TextTags::ReplaceTags(shown) : shown;
}

void TextSetter::UpdateText() {
    if (!text && !textGroup) return;
    const std::string shown = ComputeText();
    if (text) text->text = shown;
    if (textGroup) textGroup->text = shown;
}

// Leaves `useKey` as it was: after a literal text, the new key is shown literally too.
void TextSetter::SetKey(const std::string& key) {
    stringKey = key;
    UpdateText();
}

void TextSetter::SetKey(const std::string& key, bool useKeyAsText) {
    // Both fields must be set before UpdateText(), which reads them at once.
    useKey = useKeyAsText;
    stringKey = key;
    UpdateText();
}

}  // namespace tells
