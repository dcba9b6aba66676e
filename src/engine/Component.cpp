/*
 * Links a component to the interface its element lives in; without one, requests for routines and
 * frames are quietly dropped.
 */
#include "engine/Component.h"

#include "engine/Element.h"
#include "engine/Interface.h"

namespace tells {

Component::~Component() {
    // Life ends first, so handles to this component already read as gone while its routines are
    // stopped.
    life_.End();
    if (element_ && element_->GetInterface())
        element_->GetInterface()->Routines().StopOwnedBy(this);
}

Interface* Component::GetInterface() const {
    return element_ ? element_->GetInterface() : nullptr;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Outside an interface only the flag changes; RefreshActivation reads it once the element goes
    // live.
    if (element_ && element_->GetInterface()) element_->RefreshActivation();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && element_ && element_->GetInterface() &&
           element_->ActiveInHierarchy() && !element_->IsDestroyingInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    Interface* ui = GetInterface();
    if (!ui || destroyed_) return {};
    // Passing `this` as owner is what lets StopAllRoutines find the routine later.
    return ui->Routines().Start(std::move(routine), life_.Watch(), this);
}

void Component::RequestFrame() {
    if (Interface* ui = GetInterface()) ui->Frames().RequestFrame();
}

void Component::StopAllRoutines() {
    if (Interface* ui = GetInterface()) ui->Routines().StopOwnedBy(this);
}

}  // namespace tells
