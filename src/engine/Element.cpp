/*
 * Keeps the element tree and drives the component hooks from it. Changes to the tree, to activity
 * or to the component list end in RefreshActivation, which compares what each component should be
 * with what its flags say it was last told, and runs only the hooks that differ. Destruction takes
 * another path: Destroy queues a live element with the interface, and DestroyNow later runs the
 * hooks down the subtree before unlinking and freeing it. Hooks may change the tree while it is
 * being walked, so the walks go by index or by handle.
 */
#include "engine/Element.h"

#include <algorithm>
#include <exception>

#include "engine/Interface.h"
#include "engine/Log.h"

namespace tells {
namespace {
// An exception from one hook is logged here, so the other components still get their hooks.
template <class F>
void Guarded(const char* hook, const Element& e, F&& f) {
    try {
        f();
    } catch (const std::exception& ex) {
        Log::Error("{} of a component on '{}' failed: {}", hook, e.Name(), ex.what());
    }
}
}  // namespace

Element::Element(std::string name) : name_(std::move(name)) {}

Element::~Element() {
    // Children and components go first, while this element is still whole.
    life_.End();
    children_.clear();
    components_.clear();
}

std::string Element::Path() const {
    if (!parent_) return name_;
    return parent_->Path() + "/" + name_;
}

// Takes ownership. The whole subtree learns its interface before the first hook runs, so an Awake
// can already reach the interface from any element below.
Element& Element::AddChild(std::unique_ptr<Element> child, int index) {
    Element& ref = *child;
    child->parent_ = this;
    if (index < 0 || index >= static_cast<int>(children_.size())) {
        children_.push_back(std::move(child));
    } else {
        children_.insert(children_.begin() + index, std::move(child));
    }
    ref.SetInterfaceRecursive(interface_);
    if (interface_) ref.RefreshActivation();
    return ref;
}

Element& Element::CreateChild(std::string name, int index) {
    return AddChild(std::make_unique<Element>(std::move(name)), index);
}

std::unique_ptr<Element> Element::Detach() {
    if (!parent_) return nullptr;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<Element> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    Interface* old = interface_;
    SetInterfaceRecursive(nullptr);
    if (old) {
        // Called through the saved pointer, because interface_ is already null and
        // RefreshActivation can no longer ask for the redraw itself.
        old->Frames().Invalidate();
        RefreshActivation();
    }
    return self;
}

void Element::SetParent(Element& newParent, int index) {
    if (&newParent == parent_) {
        SetSiblingIndex(index);
        return;
    }
    // Such a move would close a loop in the parent chain, and the walks up to the root would never
    // end.
    if (newParent.IsDescendantOf(*this) || &newParent == this) {
        Log::Error("Cannot move '{}' under its own descendant '{}'", name_, newParent.name_);
        return;
    }
    if (!parent_) {
        Log::Error("Cannot re-parent the root element '{}'", name_);
        return;
    }
    // Move without passing through the detached state, so live components stay awake.
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<Element> self = std::move(*it);
    siblings.erase(it);
    parent_ = &newParent;
    if (index < 0 || index >= static_cast<int>(newParent.children_.size())) {
        newParent.children_.push_back(std::move(self));
    } else {
        newParent.children_.insert(newParent.children_.begin() + index, std::move(self));
    }
    SetInterfaceRecursive(newParent.interface_);
    // Components that were live and stay live get no hook; only a move between active and inactive
    // parents triggers OnEnable or OnDisable.
    RefreshActivation();
}

// A snapshot: the caller may reorder or add children while looping over it. The pointers own
// nothing.
std::vector<Element*> Element::Children() const {
    std::vector<Element*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    return out;
}

int Element::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void Element::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    int from = SiblingIndex();
    int last = static_cast<int>(s.size()) - 1;
    // The index is the final position, counted after removal. With A B C D, moving A to 2 leaves B
    // C D, then inserts to give B C A D.
    int to = (index < 0 || index > last) ? last : index;
    if (from == to) return;
    auto self = std::move(s[from]);
    s.erase(s.begin() + from);
    s.insert(s.begin() + to, std::move(self));
    if (interface_) interface_->Frames().Invalidate();  // the drawing order changed
}

bool Element::IsDescendantOf(const Element& other) const {
    for (const Element* e = parent_; e; e = e->parent_) {
        if (e == &other) return true;
    }
    return false;
}

bool Element::ActiveInHierarchy() const {
    for (const Element* e = this; e; e = e->parent_) {
        if (!e->activeSelf_) return false;
    }
    return true;
}

void Element::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (interface_) RefreshActivation();
}

void Element::AttachComponent(std::unique_ptr<Component> component) {
    component->element_ = this;
    components_.push_back(std::move(component));
    // On a live, active element Awake and OnEnable run before AddComponent returns, so fields set
    // on the returned reference come too late for them.
    if (interface_) RefreshActivation();
}

void Element::SetInterfaceRecursive(Interface* ui) {
    interface_ = ui;
    for (auto& c : children_) c->SetInterfaceRecursive(ui);
}

void Element::RefreshActivation() {
    // Something appeared, went or woke up: it is drawn, and started, on the next frame.
    if (interface_) interface_->Frames().Invalidate();
    auto isLive = [this] { return interface_ != nullptr && ActiveInHierarchy() && !destroying_; };
    // A hook can lead to this element being freed, so the handle is tested before any member is
    // touched again.
    Handle<Element> self = GetHandle();
    // Hooks may add components or children, or change whether this element is live (a
    // component that hides its own element in Awake): walk by index and re-check each time.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        const bool live = isLive();
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        Handle<Component> ch = c->GetHandle();
        if (live && !c->awoken_) {
            // Set before the hook runs: if Awake causes another refresh of this element, the
            // nested pass does not call it a second time.
            c->awoken_ = true;
            Guarded("Awake", *this, [&] { c->Awake(); });
            if (!self || !ch) return;
        }
        // Asked again rather than reusing `live`, since Awake may have hidden the element or
        // disabled the component; OnEnable is then skipped.
        const bool shouldBeOn = isLive() && c->enabled_;
        if (shouldBeOn && !c->onEnableCalled_) {
            c->onEnableCalled_ = true;
            Guarded("OnEnable", *this, [&] { c->OnEnable(); });
        } else if (!shouldBeOn && c->onEnableCalled_) {
            c->onEnableCalled_ = false;
            // Routines stop only when the element is no longer live. Disabling just the component
            // runs OnDisable but leaves its routines going.
            if (!isLive()) c->StopAllRoutines();
            Guarded("OnDisable", *this, [&] { c->OnDisable(); });
        }
        if (!self || !ch) return;
    }
    // Handles, not pointers or indices: a child's hooks may remove or move its siblings. Children
    // that are gone or now have another parent are skipped, and ones added meanwhile were
    // refreshed by AddChild.
    std::vector<Handle<Element>> kids;
    kids.reserve(children_.size());
    for (auto& k : children_) kids.push_back(k->GetHandle());
    for (auto& k : kids) {
        if (Element* e = k.Get(); e && e->parent_ == this) e->RefreshActivation();
    }
}

bool Element::IsDestroyingInHierarchy() const {
    for (const Element* e = this; e; e = e->parent_) {
        if (e->destroying_) return true;
    }
    return false;
}

void Element::Destroy() {
    if (destroying_) return;
    if (interface_) {
        // Marked only if the interface accepted the request; from then on a repeated Destroy
        // returns at once.
        if (interface_->QueueDestroy(*this)) destroying_ = true;
        return;
    }
    if (parent_) {
        DestroyNow();
    } else {
        // A detached root belongs to whoever holds its pointer; mark it so finds skip it.
        destroying_ = true;
    }
}

// Runs parents before children, while the whole subtree still exists. A component that never woke
// gets no OnDestroy.
void Element::RunDestroyHooks() {
    destroying_ = true;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyed_) continue;
        if (c->onEnableCalled_) {
            c->onEnableCalled_ = false;
            Guarded("OnDisable", *this, [&] { c->OnDisable(); });
        }
        c->StopAllRoutines();
        // Set before OnDestroy, so GetComponent already skips this component and StartRoutine
        // gives back an empty handle.
        c->destroyed_ = true;
        if (c->awoken_) Guarded("OnDestroy", *this, [&] { c->OnDestroy(); });
        c->subscriptions_.clear();
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RunDestroyHooks();
}

void Element::DestroyNow() {
    RunDestroyHooks();
    if (parent_) {
        auto& s = parent_->children_;
        auto it =
            std::find_if(s.begin(), s.end(), [this](const auto& p) { return p.get() == this; });
        if (it != s.end()) {
            std::unique_ptr<Element> self = std::move(*it);
            s.erase(it);
            // `self` frees this element here.
        }
    }
}

}  // namespace tells
