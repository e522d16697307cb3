// The debug options as a panel of the development builds' overlay (toggled with the back-quote key):
// the spawn level with its range, then a button per operation in their order, and the game service's
// achievement record when asked for. Nothing in release builds or headless runs.
#pragma once

namespace orrivex::app {

// Adds the panel to the overlay of the open window, if there is one.
void AddDebugOptionsPanel();

} // namespace orrivex::app
