#pragma once
// The game's frame loop. On the desktop the game owns it: runMainLoop returns once a frame asks to stop.
// In a browser the page owns it: frames run from the browser's animation callback, runMainLoop returns at
// once and the frames go on after main has returned, so everything a frame uses must outlive main.
#include <functional>

namespace sg {

// Calls `frame` once per display frame until it returns false.
void runMainLoop(std::function<bool()> frame);

// True where runMainLoop returns before the loop is over (in a browser).
#ifdef __EMSCRIPTEN__
inline constexpr bool kMainLoopOutlivesMain = true;
#else
inline constexpr bool kMainLoopOutlivesMain = false;
#endif

}  // namespace sg
