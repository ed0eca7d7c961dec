#pragma once
// The game clock of the running world, in seconds. It stands still while the game is in the background.
#include <cstdint>

namespace sg {

class Time {
 public:
  static float deltaTime();  // duration of the current frame
  static float time();       // since the world started, at the start of this frame
  static uint64_t frameCount();

  // Frame times add up with rounding (0.1 s ten times is not exactly 1 s): a wait or a countdown that
  // is due within this much counts as due, so it ends on the frame it is meant to.
  static constexpr double kSlack = 1e-9;
};

}  // namespace sg
