#pragma once
// The game clock of the running world, in seconds. It stands still while the game is in the background.
#include <cstdint>

namespace sg {

class Time {
 public:
  static float deltaTime();  // duration of the current frame
  static float time();       // since the world started, at the start of this frame
  static uint64_t frameCount();

  // Frame times add up with rounding (0.1 s ten times is not exactly 1 s), and a delay set in scene data
  // is a float (0.2f is 0.20000000298 s): a wait or a countdown that is due within this much counts as
  // due, so it ends on the frame it is meant to. A microsecond covers a float's rounding of delays up to
  // several seconds and is far shorter than any frame.
  static constexpr double kSlack = 1e-6;
};

}  // namespace sg
