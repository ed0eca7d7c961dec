/*
 * Sets how slowly an offset fades: at 48000 Hz the pole is about 0.9974.
 */
#include "synth/DcBlocker.h"

#include <numbers>

namespace sg::synth {

DcBlocker::DcBlocker(double sampleRate) : pole_(1.0 - 2.0 * std::numbers::pi * 20.0 / sampleRate) {}

}  // namespace sg::synth
