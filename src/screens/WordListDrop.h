#pragma once
// Takes the text files dropped on the window as word lists (one word a line, "word | hint"):
// on the category picker a list opens the editor on a new category made of it, and in the
// editor it adds its words to the category there. Dropped anywhere else, during a round, it is
// left alone with a line in the log. Nothing is saved until the player saves in the editor.

#include "engine/Component.h"

namespace tells {

class WordListDrop : public Component {
protected:
    void Update() override;
};

}  // namespace tells
