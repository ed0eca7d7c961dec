#pragma once
// A two-pole (12 dB per octave) resonant low-pass: the state-variable form with trapezoidal
// integration, which stays stable and smooth while its cutoff moves, as it does under a filter
// envelope or a key-tracked sweep.
namespace sg::synth {

class LowPassFilter {
 public:
  // Cutoff in Hz (kept below the Nyquist frequency), resonance as Q (0.707 is flat).
  void set(double cutoff, double resonance, double sampleRate);
  float process(float input);

 private:
  double a1_ = 1.0;
  double a2_ = 0.0;
  double a3_ = 0.0;
  double band_ = 0.0;  // the two integrators' states
  double low_ = 0.0;
};

// Per sample, so defined here for the voice loop to inline.
inline float LowPassFilter::process(float input) {
  const double v3 = input - low_;
  const double v1 = a1_ * band_ + a2_ * v3;
  const double v2 = low_ + a2_ * band_ + a3_ * v3;
  band_ = 2.0 * v1 - band_;
  low_ = 2.0 * v2 - low_;
  return static_cast<float>(v2);
}

}  // namespace sg::synth
