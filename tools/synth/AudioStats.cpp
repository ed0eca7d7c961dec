/*
 * Gathers all figures in one walk per channel over interleaved samples. The sum for the average
 * starts afresh with each channel, while the squares and steps run on across channels and are
 * divided by the total count at the end.
 */
#include "synth/AudioStats.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sg::synth {

AudioStats measure(const PcmAudio& audio) {
  AudioStats stats;
  const std::size_t frames = audio.frames();
  const auto channels = static_cast<std::size_t>(std::max(audio.channels, 1));
  stats.frames = frames;
  stats.seconds = audio.seconds();
  // Leaves the level figures at zero; the code below divides by frames and reads the first and
  // last one.
  if (frames == 0) return stats;

  // The negative limit, -32768, gives exactly 1, and 32767 falls just short of it.
  constexpr double kFull = 32768.0;
  double squares = 0.0;
  double steps = 0.0;
  for (std::size_t c = 0; c < channels; ++c) {
    double sum = 0.0;
    for (std::size_t f = 0; f < frames; ++f) {
      const int sample = audio.samples[f * channels + c];
      sum += sample;
      squares += static_cast<double>(sample) * sample;
      stats.peak = std::max(stats.peak, std::abs(sample) / kFull);
      if (sample >= 32767 || sample <= -32767) ++stats.clipped;
      if (f > 0) {
        const double step = std::abs(sample - audio.samples[(f - 1) * channels + c]) / kFull;
        stats.maxStep = std::max(stats.maxStep, step);
        steps += step;
      }
    }
    const double mean = sum / static_cast<double>(frames) / kFull;
    // Compares sizes but keeps the sign: channel averages of 0.01 and -0.03 give -0.03.
    if (std::fabs(mean) > std::fabs(stats.dc)) stats.dc = mean;
    const int first = audio.samples[c];
    const int last = audio.samples[(frames - 1) * channels + c];
    stats.firstSample = std::max(stats.firstSample, std::abs(first) / kFull);
    stats.lastSample = std::max(stats.lastSample, std::abs(last) / kFull);
    stats.seamStep = std::max(stats.seamStep, std::abs(first - last) / kFull);
  }
  stats.rms = std::sqrt(squares / static_cast<double>(frames * channels)) / kFull;
  // Each channel has one step fewer than it has frames.
  if (frames > 1) stats.meanStep = steps / static_cast<double>((frames - 1) * channels);
  return stats;
}

}  // namespace sg::synth
