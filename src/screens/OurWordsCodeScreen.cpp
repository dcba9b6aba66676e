/*
 * Decodes text into an optional record and lets that record decide what can be done next. Init and
 * Paste both lead to Show, which sets `read`; the preview and the add button are active only when
 * it holds a record, and Add does nothing without one. Add and BackButtonPressed choose nextScreen
 * before calling Continue, because leaving needs its target.
 */
#include "screens/OurWordsCodeScreen.h"

#include "content/OurWords.h"
#include "content/OurWordsPalette.h"
#include "content/OurWordsRules.h"
#include "content/QuestionMaster.h"
#include "content/ShareCode.h"
#include "engine/Element.h"
#include "engine/Platform.h"
#include "engine/draw/Image.h"
#include "text/LocalizedText.h"
#include "text/TextSetter.h"
#include "toolkit/sound/SoundManager.h"
#include "toolkit/sound/SoundNames.h"

namespace tells {
namespace {

constexpr const char* kReadKey = "CodeRead";
constexpr const char* kMoreWordsKey = "CodeMoreWords";
constexpr const char* kEmptyClipboardKey = "CodeEmptyClipboard";

}  // namespace

void OurWordsCodeScreen::Init() {
    Screen::Init();
    Paste();
}

void OurWordsCodeScreen::Paste() {
    Show(Platform::ClipboardText());
}

void OurWordsCodeScreen::Show(const std::string& text) {
    // Dropped first, so that a failed read also withdraws the category shown before.
    read.reset();
    std::string message;
    std::string name = "CodeRefused";
    // Blank text has its own message and plays no sound, so opening the screen with an empty
    // clipboard stays quiet.
    const bool blank = text.find_first_not_of(" \t\r\n") == std::string::npos;
    if (blank) {
        message = LocalizedText::Get(kEmptyClipboardKey);
    } else {
        ShareCode::Decoded decoded = ShareCode::Decode(text);
        if (decoded.record) {
            read = std::move(decoded.record);
            message = LocalizedText::Get(kReadKey, {{"count", std::to_string(read->words.size())}});
            name = "CodeRead";
        } else {
            message = LocalizedText::Get(ShareCode::MessageKey(decoded.error));
            // A code that decodes but breaks the word rules gets a second sentence that tells
            // which rule, with the limits filled in.
            if (decoded.error == ShareCode::Error::BreaksRules) {
                message +=
                    " " + LocalizedText::Get(OurWordsRules::MessageKey(decoded.finding.problem),
                                             {{"word", ""},
                                              {"min", std::to_string(OurWordsRules::kMinWords)},
                                              {"max", std::to_string(OurWordsRules::kMaxWords)}});
            }
            if (SoundManager* sound = SoundManager::Instance())
                sound->PlaySound(SoundNames::kInvalid);
        }
    }
    if (TextSetter* t = messageText.Get()) {
        t->SetKey(message, true);
        // Named after what it shows, so that a test or a script can tell.
        t->GetElement().SetName(name);
    }
    if (Element* e = preview.Get()) e->SetActive(read.has_value());
    if (Element* e = addButton.Get()) e->SetActive(read.has_value());
    // The preview is hidden by now, so its old contents can stay until the next successful read
    // overwrites them.
    if (!read) return;

    const OurWordsPalette::Entry& colours = OurWordsPalette::At(read->palette);
    if (Image* card = previewCard.Get()) card->color = colours.background;
    if (Image* icon = previewIcon.Get()) icon->sprite = Sprite::Emoji(read->emoji);
    if (TextSetter* t = previewName.Get()) t->SetKey(read->name, true);
    std::string words;
    // A negative previewWordCount counts as 0; cast directly it would turn into a huge number and
    // list every word. With 8 words and a count of 6, six are listed and the closing text gets 2.
    const std::size_t shown =
        std::min(read->words.size(), static_cast<std::size_t>(std::max(previewWordCount, 0)));
    for (std::size_t i = 0; i < shown; ++i) words += (i ? ", " : "") + read->words[i].word;
    if (read->words.size() > shown) {
        words += " " + LocalizedText::Get(kMoreWordsKey,
                                          {{"count", std::to_string(read->words.size() - shown)}});
    }
    if (TextSetter* t = previewWords.Get()) t->SetKey(words, true);
}

void OurWordsCodeScreen::Add() {
    if (HasContinued() || !read) return;
    OurWords* ours = OurWords::Instance();
    if (!ours) return;
    const OurWords::Result added = ours->Add(*read, true);
    // On failure the screen stays open and `read` is kept, so Add can be tried again.
    if (!added) {
        if (TextSetter* t = messageText.Get()) t->SetKey(LocalizedText::Get(added.error), true);
        return;
    }
    // Chosen before leaving, so that the new category is already the current choice when the
    // picker opens.
    if (QuestionMaster* registry = QuestionMaster::Instance())
        registry->ChooseCategory(added.category);
    nextScreen = pickerScreen;
    Continue();
}

void OurWordsCodeScreen::BackButtonPressed() {
    if (HasContinued()) return;
    // Clears the record being edited, so the editor does not open on it again.
    if (OurWords* ours = OurWords::Instance()) ours->editing.reset();
    nextScreen = editorScreen;
    Continue();
}

}  // namespace tells
