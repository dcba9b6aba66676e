#pragma once
// The behaviour of a button that opens a given screen: the current screen leaves the normal
// way toward it, or, with `forceOpen`, is sent out at once whether or not it had continued.
// With `goBack` the target is the screen opened before the current one.
//
// A Button on the same element runs Open() when tapped.
//
// The game does not place it: no template builds one. Kept with its tests; mend it only once a
// template uses it.

#include "engine/Component.h"
#include "engine/Template.h"

namespace tells {

class OpenScreen : public Component {
public:
    /// The template to open.
    TemplateRef screen;
    /// Open the session's PreviousScreen instead of `screen`.
    bool goBack = false;
    /// Open without waiting for the current screen to continue.
    bool forceOpen = false;

    void Open();

protected:
    void Awake() override;
};

}  // namespace tells
