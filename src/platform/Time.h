#pragma once
// The game clock of the running world, in seconds. It stands still while the game is in the background.
#include <cstdint>

namespace sg {

class Time {
 public:
  static float deltaTime();  // duration of the current frame
  static float time();       // since the world started, at the start of this frame
  static uint64_t frameCount();
};

}  // namespace sg
