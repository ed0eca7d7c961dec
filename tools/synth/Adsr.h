#pragma once
// The attack-decay-sustain-release envelope of one note, one level per sample. The attack rises in a
// straight line from exactly zero, and the decay and release are exponential curves bent to land
// exactly on their target at their set time, so a note neither starts nor stops with a jump. Very
// short times are lengthened to a few milliseconds, the shortest that never clicks.
#include <algorithm>
#include <cstddef>

#include "synth/Song.h"

namespace sg::synth {

class Adsr {
 public:
  static constexpr double kMinAttack = 0.002;
  static constexpr double kMinRelease = 0.005;

  Adsr(const Envelope& envelope, double sampleRate);

  // This sample's level, 0 to 1, then moves on one sample. Defined below, for the voice loop to inline.
  float next();
  // Lets go of the note: the release starts from wherever the level is now.
  void release();

  // Samples the release takes.
  std::size_t releaseSamples() const { return releaseSamples_; }
  // Whether every level from here on is zero: released and done, or held at a sustain of zero.
  bool silent() const { return stage_ == Stage::Done || (stage_ == Stage::Sustain && sustain_ <= 0.0); }
  // The last level next() returned.
  float level() const { return static_cast<float>(level_); }

 private:
  // How far the decay and release curves fall (e^-k) before they are pulled down onto their target.
  static constexpr double kCurveDepth = 5.0;
  static constexpr double kCurveFloor = 0.006737946999085467;  // e^-kCurveDepth

  // Starts a falling curve over `samples`: the decay or the release.
  void startCurve(std::size_t samples);
  // The curve from 1 down to exactly 0 at its end.
  static double shaped(double curve) { return std::max(0.0, (curve - kCurveFloor) / (1.0 - kCurveFloor)); }

  enum class Stage { Attack, Decay, Sustain, Release, Done };

  std::size_t attackSamples_;
  std::size_t decaySamples_;
  std::size_t releaseSamples_;
  double sustain_;
  Stage stage_ = Stage::Attack;
  std::size_t position_ = 0;  // samples into the current stage
  double level_ = 0.0;
  double curve_ = 1.0;        // the falling exponential of the decay or release
  double curveStep_ = 1.0;    // what curve_ is multiplied by each sample
  double releaseFrom_ = 0.0;  // the level the release started at
};

inline float Adsr::next() {
  switch (stage_) {
    case Stage::Attack:
      level_ = static_cast<double>(position_) / static_cast<double>(attackSamples_);
      if (++position_ > attackSamples_) {
        stage_ = Stage::Decay;
        startCurve(decaySamples_);
      }
      break;
    case Stage::Decay:
      curve_ *= curveStep_;
      level_ = sustain_ + (1.0 - sustain_) * shaped(curve_);
      if (++position_ >= decaySamples_) stage_ = Stage::Sustain;
      break;
    case Stage::Sustain:
      level_ = sustain_;
      break;
    case Stage::Release:
      curve_ *= curveStep_;
      level_ = releaseFrom_ * shaped(curve_);
      if (++position_ >= releaseSamples_) {
        stage_ = Stage::Done;
        level_ = 0.0;
      }
      break;
    case Stage::Done:
      level_ = 0.0;
      break;
  }
  return static_cast<float>(level_);
}

}  // namespace sg::synth
