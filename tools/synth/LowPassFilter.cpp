/*
 * Precomputes the coefficients for process() and leaves the integrator states alone, so the cutoff
 * can change in mid-sound.
 */
#include "synth/LowPassFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sg::synth {

void LowPassFilter::set(double cutoff, double resonance, double sampleRate) {
  // The tangent below grows without bound as the cutoff nears half the sample rate.
  const double limited = std::clamp(cutoff, 10.0, 0.45 * sampleRate);
  const double g = std::tan(std::numbers::pi * limited / sampleRate);
  const double k = 1.0 / resonance;
  a1_ = 1.0 / (1.0 + g * (g + k));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

}  // namespace sg::synth
