#include "synth/Voice.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "synth/SineTable.h"

namespace sg::synth {

namespace {

// A small, well-mixed hash step, so neighbouring seeds give unrelated noise and phases.
std::uint32_t mix(std::uint32_t value) {
  value ^= value >> 16;
  value *= 0x7feb352du;
  value ^= value >> 15;
  value *= 0x846ca68bu;
  value ^= value >> 16;
  return value;
}

}  // namespace

Voice::Voice(const Instrument& instrument, double frequency, double velocity, std::size_t gateSamples,
             std::uint32_t seed, double sampleRate)
    : instrument_(instrument),
      frequency_(frequency),
      amplitude_(instrument.volume * velocity),
      gateSamples_(gateSamples),
      sampleRate_(sampleRate),
      envelope_(instrument.envelope, sampleRate) {
  const int voices = instrument.unison.voices;
  // Unison copies add up roughly as random phases do, so they are scaled by 1/sqrt(n) to keep the level.
  const double unisonGain = 1.0 / std::sqrt(static_cast<double>(voices));
  std::uint32_t state = mix(seed + 0x9E3779B9u);
  for (int copy = 0; copy < voices; ++copy) {
    const double spread = voices == 1 ? 0.0 : (2.0 * copy / (voices - 1) - 1.0) * instrument.unison.cents / 2;
    const double detune = std::exp2(spread / 1200.0);
    // A single copy starts at phase zero (a clean start); copies start spread out, else they would
    // sum to one loud spike at the start.
    state = mix(state + 1);
    const double phase = voices == 1 ? 0.0 : (state >> 8) / 16777216.0;
    for (const Partial& partial : instrument.partials) {
      state = mix(state + 1);
      // A partial above what the sample rate can carry would only come back as a harsh alias.
      if (instrument.wave != Waveform::Noise && frequency * partial.ratio * detune > 0.45 * sampleRate)
        continue;
      const double fadeStep = partial.decay > 0.0 ? std::exp(-1.0 / (partial.decay * sampleRate)) : 1.0;
      sources_.push_back(Source{Oscillator(instrument.wave, instrument.duty, phase, state),
                                partial.ratio * detune, partial.gain * unisonGain, 1.0, fadeStep});
    }
  }
}

double Voice::pitchOffset(double time) const {
  double semitones = 0.0;
  const Sweep& sweep = instrument_.sweep;
  if (sweep.semitones != 0.0) semitones += sweep.semitones * std::min(1.0, time / sweep.seconds);
  const Vibrato& vibrato = instrument_.vibrato;
  if (vibrato.rate > 0.0 && vibrato.depth > 0.0) {
    const double depth =
        vibrato.delay > 0.0 ? vibrato.depth * std::min(1.0, time / vibrato.delay) : vibrato.depth;
    semitones += depth * SineTable::at(vibrato.rate * time);
  }
  return semitones;
}

void Voice::updateFilter(double frequency) {
  const LowPass& lowpass = instrument_.lowpass;
  const double base = lowpass.keytrack ? lowpass.cutoff * frequency : lowpass.cutoff;
  filter_.set(base * (1.0 + lowpass.envelope * envelope_.level()), lowpass.resonance, sampleRate_);
}

void Voice::render(float* out, std::size_t count) {
  count = std::min(count, length());
  const bool filtered = instrument_.lowpass.enabled;
  const Tremolo& tremolo = instrument_.tremolo;
  const double tremoloStep = tremolo.rate / sampleRate_;
  double increment = frequency_ * std::exp2(pitchOffset(0.0) / 12.0) / sampleRate_;
  // One control period at a time: each oscillator runs through the whole block in a tight loop, then
  // the envelope and tremolo shape the block's sum sample by sample.
  std::array<float, kControlPeriod> block;
  for (std::size_t begin = 0; begin < count; begin += kControlPeriod) {
    const std::size_t size = std::min(kControlPeriod, count - begin);
    // Ramp the pitch to where it should be at the start of the next block.
    const double next = static_cast<double>(begin + kControlPeriod) / sampleRate_;
    const double target = frequency_ * std::exp2(pitchOffset(next) / 12.0) / sampleRate_;
    const double incrementStep = (target - increment) / kControlPeriod;
    if (filtered) updateFilter(increment * sampleRate_);

    block.fill(0.0f);
    for (Source& source : sources_) {
      source.oscillator.addBlock(block.data(), size, increment * source.ratio, incrementStep * source.ratio,
                                 source.gain * source.fade, source.fadeStep);
      if (source.fadeStep != 1.0) source.fade *= std::pow(source.fadeStep, static_cast<double>(size));
    }
    increment = target;

    for (std::size_t k = 0; k < size; ++k) {
      const std::size_t i = begin + k;
      if (i == gateSamples_) envelope_.release();
      const float level = envelope_.next();
      // A bell or pluck (sustain zero) has long died away before its release: stop computing it.
      if (envelope_.silent()) return;
      const float sample = filtered ? filter_.process(block[k]) : block[k];
      double gain = amplitude_ * level;
      // The tremolo dips from full level, so the note still starts at its set loudness.
      if (tremolo.depth > 0.0)
        gain *= 1.0 - tremolo.depth * 0.5 * (1.0 - SineTable::at(tremoloStep * i + 0.25));
      out[i] += static_cast<float>(gain) * sample;
    }
  }
}

}  // namespace sg::synth
