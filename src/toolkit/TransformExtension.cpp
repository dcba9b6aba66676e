/*
 * Searches an element tree recursively by name, stopping at the first hit; the starting element
 * itself is not compared, and no match gives nullptr.
 */
#include "toolkit/TransformExtension.h"

#include "engine/Element.h"

namespace tells::TransformExtension {

Element* FindDeepChild(const Element& parent, std::string_view name) {
    for (Element* child : parent.Children()) {
        if (child->Name() == name) return child;
    }
    // A match deep under the first child is returned before a shallower one under the second.
    for (Element* child : parent.Children()) {
        if (Element* found = FindDeepChild(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace tells::TransformExtension
