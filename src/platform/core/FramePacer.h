#pragma once
// Paces the frames of a window run whose swap does not wait for the display: without it such a run draws
// as fast as it can, and a game idle at the gate takes a whole processor or more. A frame is asked to wait
// until one display refresh after the start of the one before. Runs whose swap waits for the display
// (vertical sync), runs in a browser (which calls each frame itself) and scripted or headless runs (which
// go as fast as they can) are not paced.
#include <chrono>

namespace sg {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  // The rate taken for a display that does not tell its own, or tells one no display has.
  static constexpr int kAssumedRefreshRate = 60;

  // The time between the starts of two frames of a window run: zero (not paced) when its swap waits for
  // the display, else one refresh of a display showing `refreshRate` frames a second (0: not known).
  static Clock::duration interval(bool vsync, int refreshRate);

  // Not paced at all for an interval of zero.
  explicit FramePacer(Clock::duration interval) : interval_(interval) {}

  // How long to sleep before the frame that is about to start at `now`, so that frames start an interval
  // apart. A frame that starts late waits for nothing; after one late by more than an interval (a slow
  // frame, a hitch) the frames are paced from it and do not rush to make up for the time lost.
  Clock::duration waitBefore(Clock::time_point now);

 private:
  Clock::duration interval_;
  Clock::time_point next_{};  // when the next frame may start; none before the first frame
  bool started_ = false;
};

}  // namespace sg
