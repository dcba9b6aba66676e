#pragma once
// An interface element: a named node of the element tree with a layout rectangle, children and
// components, all owned by it.
//
// Elements are built detached (by a template or by hand) and come alive when added under an
// element of a live Interface. Destroy() is deferred to the end of the frame, so nothing is
// freed while an event or an update is running; handles read as gone from then on.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"

namespace tells {

class Interface;

class Element {
public:
    explicit Element(std::string name = "Element");
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;
    ~Element();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// Names from the root down, joined by '/'.
    std::string Path() const;

    RectTransform& Rect() { return rect_; }
    const RectTransform& Rect() const { return rect_; }

    // --- tree ---
    Element* Parent() const { return parent_; }
    /// Adds `child` at `index` (at the end when negative or past the end). If this element is
    /// live, the child's components wake up now.
    Element& AddChild(std::unique_ptr<Element> child, int index = -1);
    Element& CreateChild(std::string name, int index = -1);
    /// Moves this element under `newParent` (keeping it alive). Not for a root.
    void SetParent(Element& newParent, int index = -1);
    /// Takes this element out of its parent and hands it to the caller (components go
    /// through OnDisable if they were live).
    std::unique_ptr<Element> Detach();

    std::size_t ChildCount() const { return children_.size(); }
    Element* Child(std::size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    std::vector<Element*> Children() const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }
    bool IsDescendantOf(const Element& other) const;

    // --- activity ---
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // --- components ---
    template <class T, class... A>
    T& AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        AttachComponent(std::move(c));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->destroyed_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (c->destroyed_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    /// This element's and its descendants' components of type T, in tree order. Inactive
    /// elements are skipped unless `includeInactive`.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive, true);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Element* e = this; e; e = e->parent_) {
            if (auto* t = e->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // --- lifetime ---
    /// Destroys this element and everything below it at the end of the frame (at once when it
    /// is not part of a live interface).
    void Destroy();
    bool IsDestroying() const { return destroying_; }
    /// True when this element or one above it is being destroyed.
    bool IsDestroyingInHierarchy() const;
    Handle<Element> GetHandle() const { return Handle<Element>(const_cast<Element*>(this), life_); }
    Interface* GetInterface() const { return interface_; }

private:
    friend class Interface;
    friend class Component;

    void AttachComponent(std::unique_ptr<Component> component);
    void SetInterfaceRecursive(Interface* ui);
    /// Runs Awake/OnEnable or OnDisable on every component below whose state must change.
    void RefreshActivation();
    void DestroyNow();
    void RunDestroyHooks();

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool isTop) const {
        if (!includeInactive && (isTop ? !ActiveInHierarchy() : !activeSelf_)) return;
        for (const auto& c : components_) {
            if (c->destroyed_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        for (const auto& child : children_)
            child->CollectInChildren<T>(out, includeInactive, false);
    }

    std::string name_;
    RectTransform rect_;
    Element* parent_ = nullptr;
    Interface* interface_ = nullptr;
    std::vector<std::unique_ptr<Element>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool destroying_ = false;
    LifeToken life_;
};

}  // namespace tells
