/*
 * Makes a named root element, lets the stored builder fill it, and can attach it to a parent.
 */
#include "engine/Template.h"

#include "engine/Element.h"

namespace tells {

std::unique_ptr<Element> Template::Build() const {
    auto root = std::make_unique<Element>(name_);
    if (build_) build_(*root);
    return root;
}

Element& Template::Instantiate(Element& parent) const {
    return parent.AddChild(Build());
}

}  // namespace tells
