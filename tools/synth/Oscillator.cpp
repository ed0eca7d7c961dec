/*
 * Adds a block of one waveform onto whatever the buffer already holds. addBlock picks the waveform
 * once and hands its formula to run, which owns the per-sample loop: hold the pitch in range, add,
 * advance and wrap the phase, then slide pitch and level. Phase and noise state stay in the
 * object, so consecutive blocks continue the same wave.
 */
#include "synth/Oscillator.h"

#include <algorithm>

namespace sg::synth {

// The xorshift steps never leave zero, so a zero seed would give the constant sample -1.
Oscillator::Oscillator(Waveform wave, double duty, double phase, std::uint32_t seed)
    : wave_(wave), duty_(duty), phase_(phase - std::floor(phase)), noise_(seed == 0 ? 0x9E3779B9u : seed) {}

double Oscillator::polyBlep(double phase, double increment) {
  // A step of 0 enters neither branch, since phase stays below 1, so neither division sees a zero.
  if (phase < increment) {
    const double t = phase / increment;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - increment) {
    const double t = (phase - 1.0) / increment;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

template <typename Wave>
void Oscillator::run(float* out, std::size_t count, double increment, double incrementChange, double gain,
                     double gainChange, Wave wave) {
  double phase = phase_;
  for (std::size_t k = 0; k < count; ++k) {
    const double step = std::clamp(increment, 0.0, kMaxIncrement);
    out[k] += static_cast<float>(gain * wave(phase, step));
    phase += step;
    // One subtraction is enough: a phase below 1 plus at most 0.5 stays under 1.5.
    if (phase >= 1.0) phase -= 1.0;
    increment += incrementChange;
    gain *= gainChange;
  }
  phase_ = phase;
}

void Oscillator::addBlock(float* out, std::size_t count, double increment, double incrementChange,
                          double gain, double gainChange) {
  switch (wave_) {
    case Waveform::Sine:
      run(out, count, increment, incrementChange, gain, gainChange,
          [](double phase, double) { return SineTable::atWrapped(phase); });
      break;
    case Waveform::Triangle:
      // Starts at zero going up, like the sine.
      run(out, count, increment, incrementChange, gain, gainChange, [](double phase, double) {
        return 4.0 * std::fabs(phase + (phase < 0.25 ? 0.75 : -0.25) - 0.5) - 1.0;
      });
      break;
    case Waveform::Square: {
      const double duty = duty_;
      run(out, count, increment, incrementChange, gain, gainChange, [duty](double phase, double step) {
        // Shifts the cycle so the drop at duty sits at 0: with duty 0.25, phase 0.3 becomes 0.05
        // and 0.1 becomes 0.85.
        const double falling = phase < duty ? phase - duty + 1.0 : phase - duty;
        return (phase < duty ? 1.0 : -1.0) + polyBlep(phase, step) - polyBlep(falling, step) -
               (2.0 * duty - 1.0);
      });
      break;
    }
    case Waveform::Saw:
      run(out, count, increment, incrementChange, gain, gainChange,
          [](double phase, double step) { return 2.0 * phase - 1.0 - polyBlep(phase, step); });
      break;
    case Waveform::Noise: {
      // xorshift32: fast, and the same everywhere, unlike the standard library's distributions.
      std::uint32_t noise = noise_;
      run(out, count, increment, incrementChange, gain, gainChange, [&noise](double, double) {
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        return static_cast<double>(noise >> 8) * (2.0 / 16777216.0) - 1.0;
      });
      // run advanced the local copy; without this the next block would repeat the same noise.
      noise_ = noise;
      break;
    }
  }
}

}  // namespace sg::synth
