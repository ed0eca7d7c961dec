#pragma once
// The master limiter: below the threshold a sample passes untouched; above it, it bends smoothly
// (tanh) towards the ceiling and never reaches it, so no song can clip whatever its gain. It looks at
// one sample at a time and keeps no state, so it cannot add a jump at a loop's seam.
namespace sg::synth {

class SoftLimiter {
 public:
  static constexpr float kThreshold = 0.7f;
  static constexpr float kCeiling = 0.97f;

  static float apply(float sample);
};

}  // namespace sg::synth
