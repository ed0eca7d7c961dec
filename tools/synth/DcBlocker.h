#pragma once
// A one-pole high-pass at about 20 Hz: removes any DC offset (from an uneven waveform, or a noise
// burst) that would waste headroom and thump when the sound starts or stops in the mixer.
namespace sg::synth {

class DcBlocker {
 public:
  explicit DcBlocker(double sampleRate);
  float process(float input);

 private:
  double pole_;
  double input_ = 0.0;
  double output_ = 0.0;
};

// Per sample, so defined here for the master loop to inline.
inline float DcBlocker::process(float input) {
  output_ = input - input_ + pole_ * output_;
  input_ = input;
  return static_cast<float>(output_);
}

}  // namespace sg::synth
