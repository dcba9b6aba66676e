#pragma once
// What the picking buttons (a word, a player, a choice) have in common: faces that are
// switched on and off as the button is chosen or not, and the labels on every face that all
// show the same text.

#include <string>
#include <vector>

#include "engine/Handle.h"

namespace tells {

class Element;
class TextLabel;

namespace ButtonFaces {

void Show(const Handle<Element>& face, bool shown);
/// Shows `selected` or `unselected`, the one coming on before the other goes off.
void ShowSelected(const Handle<Element>& selected, const Handle<Element>& unselected,
                  bool isSelected);
/// Every label under `button`, the inactive faces' too.
std::vector<Handle<TextLabel>> LabelsOf(Element& button);
void SetText(const std::vector<Handle<TextLabel>>& labels, const std::string& text);

}  // namespace ButtonFaces
}  // namespace tells
