#pragma once
// Rendered sound as a WAV file holds it: 16-bit samples, channels interleaved.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sg::synth {

struct PcmAudio {
  int sampleRate = 44100;
  int channels = 1;
  std::vector<std::int16_t> samples;  // frame after frame, each with one sample per channel

  std::size_t frames() const {
    return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
  }
  double seconds() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }
};

}  // namespace sg::synth
