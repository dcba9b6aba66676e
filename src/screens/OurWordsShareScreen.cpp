#include "screens/OurWordsShareScreen.h"

#include "content/OurWords.h"
#include "content/ShareCode.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/draw/Image.h"
#include "text/TextSetter.h"
#include "toolkit/QrCode.h"

namespace tells {
namespace {

constexpr const char* kCopyKey = "OurWordsShareCopy";
constexpr const char* kCopiedKey = "OurWordsShareCopied";
constexpr const char* kCopyFailedKey = "OurWordsShareCopyFailed";

}  // namespace

void OurWordsShareScreen::Init() {
    Screen::Init();
    const OurWords* ours = OurWords::Instance();
    const OurWordsRecord* record = ours && ours->editing ? ours->RecordOf(*ours->editing) : nullptr;
    if (!record) {
        Log::Error("The share screen opened without a category to share");
        code.clear();
    } else {
        code = ShareCode::Encode(*record);
    }
    if (TextSetter* title = titleText.Get()) title->SetKey(record ? record->name : "", true);

    const std::optional<QrCode::Pattern> pattern =
        code.empty() ? std::nullopt : QrCode::Encode(code);
    if (Image* image = qrImage.Get()) {
        image->GetElement().SetActive(pattern.has_value());
        if (pattern) image->sprite = Sprite::Pattern(pattern->rows);
    }
    // The note says the code is too long for a picture; a build that draws no QR code (the
    // browser's) shows the code as text alone, with no note.
    if (Element* note = tooLongNote.Get())
        note->SetActive(QrCode::Drawn() && !pattern && !code.empty());

    if (TextSetter* text = codeText.Get()) {
        const bool whole = code.size() <= static_cast<std::size_t>(shownCharacters);
        // The code is ASCII: a cut by bytes is a cut between characters.
        text->SetKey(
            whole ? code : code.substr(0, static_cast<std::size_t>(shownCharacters)) + "\u2026",
            true);
    }
    if (TextSetter* label = copyLabel.Get()) label->SetKey(kCopyKey);
}

void OurWordsShareScreen::Copy() {
    if (code.empty()) return;
    const bool copied = Platform::SetClipboardText(code);
    if (TextSetter* label = copyLabel.Get()) label->SetKey(copied ? kCopiedKey : kCopyFailedKey);
}

void OurWordsShareScreen::Done() {
    if (HasContinued()) return;
    nextScreen = editorScreen;
    Continue();
}

}  // namespace tells
