#pragma once
// The interface assembly: builds the whole interface (canvas, screens, their templates and
// every per-instance setting) into a fresh application context.

namespace tells {

class AppContext;
struct CommandLine;

/// Builds the interface under `context`'s root; `options` carries the command line's choices.
void BuildInterface(AppContext& context, const CommandLine& options);

}  // namespace tells
