// How long a window run without vertical sync sleeps between frames: to the display's refresh, on a beat
// that a late frame does not make the others rush to catch up with. Worked out on given times, no clock.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "platform/core/FramePacer.h"

namespace sg {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

TEST(FramePacer, OnlyARunWithoutVsyncIsPacedToTheDisplaysRefresh) {
  struct Case {
    bool vsync;
    int refreshRate;
    Clock::duration interval;
  };
  for (const Case& c : {Case{true, 60, 0ns}, Case{true, 0, 0ns}, Case{false, 60, 16666666ns},
                        Case{false, 144, 6944444ns}, Case{false, 0, 16666666ns}, Case{false, 3, 16666666ns},
                        Case{false, 1000000, 16666666ns}, Case{false, -1, 16666666ns}}) {
    SCOPED_TRACE(std::to_string(c.vsync) + " " + std::to_string(c.refreshRate));
    EXPECT_NEAR(double(FramePacer::interval(c.vsync, c.refreshRate).count()),
                double(std::chrono::duration_cast<Clock::duration>(c.interval).count()), 1000.0);
  }
}

TEST(FramePacer, FramesStartAnIntervalApartAndALateOneIsNotMadeUpFor) {
  FramePacer pacer(10ms);
  const Clock::time_point start{};
  struct Step {
    Clock::duration now;   // since the start
    Clock::duration wait;  // the sleep asked for before that frame
  };
  for (const Step& s : std::vector<Step>{
           {0ms, 0ms},    // the first frame goes at once
           {2ms, 8ms},    // a quick frame waits for the next refresh, at 10
           {11ms, 9ms},   // that frame took 1 ms: the next waits for 20
           {32ms, 0ms},   // one that ran 2 ms over goes at once, and the beat holds:
           {33ms, 7ms},   // the next is due at 40, not at 42
           {95ms, 0ms},   // a hitch, far more than a frame late:
           {96ms, 9ms},   // the beat starts again from it, with no rush of frames
           {106ms, 9ms},  // due at 115
       }) {
    SCOPED_TRACE(std::chrono::duration_cast<std::chrono::milliseconds>(s.now).count());
    EXPECT_EQ(pacer.waitBefore(start + s.now), s.wait);
  }
}

TEST(FramePacer, AnUnpacedRunNeverWaits) {
  FramePacer pacer(FramePacer::interval(true, 60));
  for (const auto now : {0ms, 1ms, 1ms, 2ms}) EXPECT_EQ(pacer.waitBefore(Clock::time_point{} + now), 0ns);
}

}  // namespace
}  // namespace sg
