#pragma once
// Brings the application-wide services up in the order their needs set: the saved state
// (which restores the sound switch) before the localization picks its language, the category
// registry after that (its categories take the current language), then the statistics (which
// subscribe to the round events) and the session with its settings.
//
// A missing asset folder, or a data folder that cannot be made, is said once before anything
// loads; without a usable data folder the session saves nothing.
//
// The registry builds its categories and chooses the first one when it starts, on the first
// frame, before any screen's first update.

namespace tells {

class AppContext;

/// Starts every service in `context`, which must be the current context.
void StartServices(AppContext& context);

}  // namespace tells
