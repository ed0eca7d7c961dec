#pragma once
// One sounding note of one instrument: its oscillators (one per partial and unison copy), envelope,
// pitch slide, vibrato, tremolo and filter. Pitch and cutoff move at a control rate of one update per
// 32 samples, with the pitch ramped in between, which costs little and sounds the same as per sample.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "synth/Adsr.h"
#include "synth/LowPassFilter.h"
#include "synth/Oscillator.h"
#include "synth/Song.h"

namespace sg::synth {

class Voice {
 public:
  static constexpr std::size_t kControlPeriod = 32;

  // The note is held for `gateSamples`, then released. `seed` drives its noise and unison phases.
  Voice(const Instrument& instrument, double frequency, double velocity, std::size_t gateSamples,
        std::uint32_t seed, double sampleRate);

  // Samples until the voice is silent: the held part and the release.
  std::size_t length() const { return gateSamples_ + envelope_.releaseSamples(); }

  // Adds the voice's first `count` samples (at most length()) onto `out`.
  void render(float* out, std::size_t count);

 private:
  struct Source {
    Oscillator oscillator;
    double ratio;  // of the note's frequency
    double gain;
    double fade = 1.0;  // the partial's own decay so far
    double fadeStep;    // what fade is multiplied by each sample
  };

  // Pitch relative to the note, in semitones, `time` seconds into it.
  double pitchOffset(double time) const;
  void updateFilter(double frequency);

  const Instrument& instrument_;
  double frequency_;
  double amplitude_;
  std::size_t gateSamples_;
  double sampleRate_;
  Adsr envelope_;
  LowPassFilter filter_;
  std::vector<Source> sources_;
};

}  // namespace sg::synth
