/*
 * Keeps a list of word indices with the secret word at position 0 and writes one of them, looked
 * up in the current category, on a chosen label. Awake fills the list and must run before the
 * animation events, since SetName does nothing while it is empty. lastRandomWord carries over from
 * flip to flip, so that each random draw can leave out the word before it.
 */
#include "screens/GuessRevealWordSetter.h"

#include "content/Category.h"
#include "content/QuestionMaster.h"
#include "core/GameManager.h"
#include "engine/AppContext.h"
#include "engine/Random.h"
#include "engine/draw/TextLabel.h"

#include <string>

namespace tells {

void GuessRevealWordSetter::Awake() {
    const GameManager* session = GameManager::Instance();
    if (!session) return;
    words.clear();
    words.push_back(session->currentWord);
    words.insert(words.end(), session->currentFakeOptions.begin(),
                 session->currentFakeOptions.end());
    const int n = static_cast<int>(words.size()) - 1;
    lastRandomWord = AppContext::Current().GetCosmeticRandom().Range(0, n + 1);
    Show(1, lastRandomWord);
}

void GuessRevealWordSetter::SetName(std::int32_t side) {
    SetName(side, false);
}

void GuessRevealWordSetter::SetNameFinal(std::int32_t side) {
    SetName(side, true);
}

void GuessRevealWordSetter::SetName(std::int32_t side, bool final) {
    if (words.empty()) return;
    const int n = static_cast<int>(words.size()) - 1;
    if (final || n == 0) {
        // Without decoys there is no other word to flip to: the secret word is all there is.
        Show(side, 0);
        return;
    }
    // One of the n words other than the last one, each equally likely.
    const int r = AppContext::Current().GetCosmeticRandom().Range(0, n);
    // Draws from the last position upwards move up by one, which skips it: with four words and
    // lastRandomWord 1, the draws 0, 1, 2 become 0, 2, 3.
    lastRandomWord = r >= lastRandomWord ? r + 1 : r;
    Show(side, lastRandomWord);
}

void GuessRevealWordSetter::Show(std::int32_t side, std::int32_t position) {
    if (position < 0 || position >= static_cast<std::int32_t>(words.size())) return;
    const QuestionMaster* master = QuestionMaster::Instance();
    const Category* category = master ? master->currentCategory.get() : nullptr;
    // Without a category the label is emptied, not left with its old text.
    const std::string word =
        category ? category->GetWord(words[static_cast<std::size_t>(position)]) : std::string();
    TextLabel* label = side != 0 ? word2.Get() : word1.Get();
    if (label) label->text = word;
}

}  // namespace tells
