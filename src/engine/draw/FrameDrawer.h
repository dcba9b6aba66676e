#pragma once
// Draws one frame of an interface: clears to the camera's colour, then draws every canvas
// (in tree order, then by sorting order) and, inside each, every active element's graphics in
// hierarchy order, parents before children. CanvasGroups multiply opacity down the tree and
// Masks clip their children. Inactive elements and disabled graphics are skipped.

namespace tells {

class Interface;
class Renderer;

namespace FrameDrawer {

/// BeginFrame, the canvases, EndFrame.
void DrawFrame(Interface& ui, Renderer& renderer);

}  // namespace FrameDrawer
}  // namespace tells
