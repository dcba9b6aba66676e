#pragma once
// A template: a named recipe that builds an element tree, with identity (screens compare
// templates to know which one opened last). Instantiate() builds a live copy under a parent.

#include <functional>
#include <memory>
#include <string>

namespace tells {

class Element;

class Template {
public:
    using Builder = std::function<void(Element& root)>;

    Template(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

    static std::shared_ptr<const Template> Make(std::string name, Builder build) {
        return std::make_shared<const Template>(std::move(name), std::move(build));
    }

    const std::string& Name() const { return name_; }
    /// A new detached element named after the template, built but not yet live.
    std::unique_ptr<Element> Build() const;
    /// Builds a copy and adds it under `parent`; it comes alive if `parent` is live.
    Element& Instantiate(Element& parent) const;

private:
    std::string name_;
    Builder build_;
};

using TemplateRef = std::shared_ptr<const Template>;

}  // namespace tells
