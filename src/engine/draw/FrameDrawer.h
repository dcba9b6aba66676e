#pragma once
// Draws one frame of an interface: clears to the camera's colour, then draws every canvas
// (in tree order, then by sorting order) and, inside each, every active element's graphics in
// hierarchy order, parents before children. CanvasGroups multiply opacity down the tree and
// Masks clip their children. Inactive elements and disabled graphics are skipped. The
// children of an element with a LayerCache come from its layer.
//
// The frame is recorded first (DrawRecord), then drawn; DrawFrameIfChanged compares it with
// the frame drawn before and draws nothing when the two are the same, so a loop need not
// present a picture that is already on the screen.

namespace tells {

class DrawRecord;
class Interface;
class Renderer;

namespace FrameDrawer {

/// BeginFrame, the canvases, EndFrame. For a picture that is kept (a screenshot) ask for
/// `exact`: cached layers are then filled again rather than moved to the nearest whole pixel.
void DrawFrame(Interface& ui, Renderer& renderer, bool exact = false);
/// Records the frame; when it differs from `last` (or `force` is set) draws it and keeps it in
/// `last`. True when it drew.
bool DrawFrameIfChanged(Interface& ui, Renderer& renderer, DrawRecord& last, bool force = false);

}  // namespace FrameDrawer
}  // namespace tells
