/*
 * Runs the track through a circular buffer one delay long, and works out how long the repeats stay
 * audible.
 */
#include "synth/EchoEffect.h"

#include <algorithm>
#include <cmath>

namespace sg::synth {

EchoEffect::EchoEffect(const Echo& echo, std::size_t delaySamples)
    : echo_(echo), delay_(std::max<std::size_t>(1, delaySamples)) {}

void EchoEffect::process(std::vector<float>& samples) const {
  if (echo_.beats <= 0.0 || echo_.mix <= 0.0) return;
  std::vector<float> line(delay_, 0.0f);
  std::size_t at = 0;
  double dark = 0.0;
  const double keep = echo_.damp;
  for (float& sample : samples) {
    // Read before the slot is overwritten, so this value is exactly delay_ samples old.
    const float repeat = line[at];
    dark = keep * dark + (1.0 - keep) * repeat;
    line[at] = sample + static_cast<float>(echo_.feedback * dark);
    sample += static_cast<float>(echo_.mix) * repeat;
    at = at + 1 == delay_ ? 0 : at + 1;
  }
}

std::size_t EchoEffect::ringSamples() const {
  if (echo_.beats <= 0.0 || echo_.mix <= 0.0) return 0;
  std::size_t repeats = 1;
  if (echo_.feedback > 0.0 && echo_.mix > 0.001) {
    // Solves mix * feedback^n = 0.001 for n and rounds up. With both at 0.5, n is 8.97, so 9, and
    // the first repeat makes 10.
    repeats += static_cast<std::size_t>(std::ceil(std::log(0.001 / echo_.mix) / std::log(echo_.feedback)));
  }
  return repeats * delay_;
}

}  // namespace sg::synth
