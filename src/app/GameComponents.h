#pragma once

namespace app {

// Makes the game's component types (and the development scenes' ones) loadable from scene data.
void registerGameComponents();

}  // namespace app
