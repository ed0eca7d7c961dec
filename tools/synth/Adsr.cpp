/*
 * Converts the envelope's times to sample counts once, and prepares the falling curve that next()
 * then lowers by one multiplication per sample.
 */
#include "synth/Adsr.h"

#include <algorithm>
#include <cmath>

namespace sg::synth {

namespace {

std::size_t toSamples(double seconds, double sampleRate) {
  return static_cast<std::size_t>(std::lround(seconds * sampleRate));
}

}  // namespace

// No count may be zero, since next() and startCurve() divide by them; a decay of 0 becomes one
// sample.
Adsr::Adsr(const Envelope& envelope, double sampleRate)
    : attackSamples_(toSamples(std::max(envelope.attack, kMinAttack), sampleRate)),
      decaySamples_(std::max<std::size_t>(1, toSamples(envelope.decay, sampleRate))),
      releaseSamples_(toSamples(std::max(envelope.release, kMinRelease), sampleRate)),
      sustain_(envelope.sustain) {}

void Adsr::startCurve(std::size_t samples) {
  position_ = 0;
  curve_ = 1.0;
  // After `samples` multiplications the curve reaches e^-kCurveDepth, which shaped() maps to 0.
  curveStep_ = std::exp(-kCurveDepth / static_cast<double>(samples));
}

void Adsr::release() {
  // A repeated release must not restart the fade.
  if (stage_ == Stage::Release || stage_ == Stage::Done) return;
  stage_ = Stage::Release;
  releaseFrom_ = level_;
  startCurve(releaseSamples_);
}

}  // namespace sg::synth
