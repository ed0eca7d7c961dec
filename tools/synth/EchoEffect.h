#pragma once
// A feedback echo over a whole track. Each repeat is `feedback` times the one before and passes a
// one-pole low-pass, so the repeats grow darker as they fade, like a room rather than a machine.
#include <cstddef>
#include <vector>

#include "synth/Song.h"

namespace sg::synth {

class EchoEffect {
 public:
  EchoEffect(const Echo& echo, std::size_t delaySamples);

  // Adds the repeats to `samples` in place; the buffer must already hold room for them to ring out.
  void process(std::vector<float>& samples) const;
  // Samples after the last sound until the repeats have faded below -60 dB.
  std::size_t ringSamples() const;

 private:
  Echo echo_;
  std::size_t delay_;
};

}  // namespace sg::synth
