#include "FramePacer.h"

namespace sg {

FramePacer::Clock::duration FramePacer::interval(bool vsync, int refreshRate) {
  if (vsync) return Clock::duration::zero();
  // Below 20 or above 1000 frames a second is no display's rate but a driver's guess or a fault.
  const int rate = refreshRate >= 20 && refreshRate <= 1000 ? refreshRate : kAssumedRefreshRate;
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
}

FramePacer::Clock::duration FramePacer::waitBefore(Clock::time_point now) {
  if (interval_ <= Clock::duration::zero()) return Clock::duration::zero();
  if (!started_) {
    started_ = true;
    next_ = now + interval_;
    return Clock::duration::zero();
  }
  if (now >= next_) {
    // Late by less than an interval (a sleep that overslept, a slow frame): the beat holds, or the rate
    // would sag. Later than that, the next frame is paced from this one.
    next_ = now - next_ < interval_ ? next_ + interval_ : now + interval_;
    return Clock::duration::zero();
  }
  const Clock::duration wait = next_ - now;
  next_ += interval_;
  return wait;
}

}  // namespace sg
