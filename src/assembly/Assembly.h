#pragma once
// The interface assembly: builds the whole interface (canvas, screens, their templates and
// every per-instance setting) into a fresh application context.

namespace tells {

class AppContext;

/// Builds the interface under `context`'s root.
void BuildInterface(AppContext& context);

}  // namespace tells
