#pragma once
// Sits next to an ActivePlayerPicker on the vote's player picker: in a Confused round each
// player picks their own name there and then votes on the Confused vote screen, so the
// picker's next screen becomes that screen. In the other modes the picker keeps its own.

#include "engine/Component.h"

namespace tells {

class VotePickerScreen : public Component {
protected:
    void Start() override;
};

}  // namespace tells
