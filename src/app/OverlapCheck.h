#pragma once
// Checks that nothing on screen lies on top of something else by mistake: no two visible
// interactive elements, texts, or an interactive element and a text overlap, unless one is
// inside the other in the tree (a button's own label, a card's tap area over its words).
//
// Interactive: an element with an enabled button or input field that catches the pointer.
// Texts count by where their letters are (DrawnScene::InkRect), so a centred title in a wide
// box does not collide with a button beside its words. Left out, as for the readability check:
// elements hidden under a fill drawn over them, fading ones, those clipped away or outside the
// window; and touching edges (a pixel or two) do not count.

#include <string>
#include <vector>

namespace tells {

class Interface;

namespace OverlapCheck {

struct Overlap {
    std::string first;
    std::string second;
};

/// Every overlapping pair of `ui`, in drawing order of the first of each.
std::vector<Overlap> Find(Interface& ui);

}  // namespace OverlapCheck
}  // namespace tells
