#pragma once
// Shows a localized text, looked up by key or given literally, on the text label of its
// element (and on the element's TextGroup when it has one), with the round's tags filled in.
// It refreshes when it first becomes active, whenever a screen opens and whenever the language
// changes, so that a text on screen always names the current player, word and language.
//
// Until it first becomes active it knows no label, so setting a key earlier only stores it.

#include <string>

#include "engine/Component.h"

namespace tells {

class TextLabel;
class TextGroup;

class TextSetter : public Component {
public:
    /// The key of the localized text, or the literal text when `useKey` is true.
    std::string stringKey;
    /// Fill the tags of the shown text in.
    bool replaceTags = false;
    /// Show `stringKey` itself instead of looking it up.
    bool useKey = false;
    /// The label and the group on the same element (both live and die with it); found when
    /// the setter first becomes active.
    TextLabel* text = nullptr;
    TextGroup* textGroup = nullptr;

    /// Recomputes the shown text and writes it to the label and the group.
    void UpdateText();
    void SetKey(const std::string& key);
    void SetKey(const std::string& key, bool useKey);

protected:
    void Awake() override;

private:
    /// The text for the current fields: the key's localized text or the key itself, with its
    /// tags filled in when asked.
    std::string ComputeText() const;
};

}  // namespace tells
