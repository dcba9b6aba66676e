#pragma once
// The flipping word of the guess reveal: two text labels, the two faces of a card that the
// reveal animation turns over and over. Each turn shows a random word of the round on one face
// — never the same word twice in a row — and the last turn shows the secret word, whatever was
// guessed.
//
// The words are the secret word first, then the decoys in their drawn order, read from the
// session when the setter first becomes active. SetName and SetNameFinal are the targets of the
// animation's events (bound when the interface is assembled); face 0 is `word1`, any other
// value `word2`.

#include "engine/Component.h"
#include "engine/Handle.h"

#include <cstdint>
#include <vector>

namespace tells {

class TextLabel;

class GuessRevealWordSetter : public Component {
public:
    /// The two faces of the flipping word.
    Handle<TextLabel> word1;
    Handle<TextLabel> word2;
    /// Position in `words` of the random word shown last.
    std::int32_t lastRandomWord = 0;
    /// Word indices: the secret word, then the decoys in their order.
    std::vector<std::int32_t> words;

    /// A random word (not the last one shown) on face `side`.
    void SetName(std::int32_t side);
    /// The secret word on face `side`.
    void SetNameFinal(std::int32_t side);
    /// The secret word when `final`, otherwise a random word other than the last one shown.
    void SetName(std::int32_t side, bool final);

protected:
    void Awake() override;

private:
    void Show(std::int32_t side, std::int32_t position);
};

}  // namespace tells
