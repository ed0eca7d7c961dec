#include "synth/SoftLimiter.h"

#include <cmath>

namespace sg::synth {

float SoftLimiter::apply(float sample) {
  const float size = std::fabs(sample);
  if (size <= kThreshold) return sample;
  // Same slope as the straight part where they meet, so the bend itself adds no edge.
  const float room = kCeiling - kThreshold;
  const float bent = kThreshold + room * std::tanh((size - kThreshold) / room);
  return std::copysign(bent, sample);
}

}  // namespace sg::synth
