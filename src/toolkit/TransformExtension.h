#pragma once
// Finding a named element among an element's descendants.

#include <string_view>

namespace tells {

class Element;

namespace TransformExtension {
/// The first descendant named `name`: direct children first (in order), then each child's
/// descendants in turn, so a direct child wins over any deeper element of the same name.
Element* FindDeepChild(const Element& parent, std::string_view name);
}  // namespace TransformExtension

}  // namespace tells
