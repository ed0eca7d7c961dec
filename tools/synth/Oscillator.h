#pragma once
// One oscillator: a waveform with its own phase. Square and saw are band-limited with polyBLEP
// corrections at their jumps, so high notes stay soft instead of buzzing with aliases; the square's
// average is removed so any duty gives no DC offset. Noise comes from a seeded generator, so the same
// song always renders the same samples.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "synth/SineTable.h"
#include "synth/Song.h"

namespace sg::synth {

class Oscillator {
 public:
  // The largest step per sample, in cycles: the Nyquist frequency. Higher pitches are held there.
  static constexpr double kMaxIncrement = 0.5;

  // `phase` is where the cycle starts (0 to 1); `seed` drives the noise.
  Oscillator(Waveform wave, double duty, double phase, std::uint32_t seed);

  // Adds `count` samples onto `out`. The step per sample (frequency / sample rate, in cycles) starts
  // at `increment` and grows by `incrementChange` each sample; the level starts at `gain` and is
  // multiplied by `gainChange` each sample. A whole block at a time keeps the waveform choice out
  // of the per-sample loop, which is most of what rendering costs.
  void addBlock(float* out, std::size_t count, double increment, double incrementChange, double gain,
                double gainChange);

 private:
  // The correction that turns a naive jump of -2 at phase 0 into a band-limited one.
  static double polyBlep(double phase, double increment);

  template <typename Wave>
  void run(float* out, std::size_t count, double increment, double incrementChange, double gain,
           double gainChange, Wave wave);

  Waveform wave_;
  double duty_;
  double phase_;
  std::uint32_t noise_;
};

}  // namespace sg::synth
