#pragma once
// The templates the screens share, built once when the interface is assembled and handed to
// ScreenObjects: for now the continue button. Each screen's own template is built next to it.

#include "engine/Template.h"

namespace tells {

class ScreenObjects;

/// The shared continue button: a full-width card at the bottom of a screen that rises in after
/// the screen's content and continues the active screen when tapped.
TemplateRef MakeContinueButtonTemplate();

/// Fills ScreenObjects with the templates built so far.
void AssembleScreenObjects(ScreenObjects& objects);

}  // namespace tells
