// The showcase's panel in the debug overlay: the renderer's figures for the last frame and switches
// for the look (shadows, fog, sky), to try settings while watching the scene.
#pragma once

namespace orrivex::app {

// Adds the panel when the overlay is there (development builds with a window); returns its id or 0.
int AddShowcaseOverlayPanel();

} // namespace orrivex::app
