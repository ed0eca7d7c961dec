#pragma once
// Figures that stand in for listening: how loud a sound is, whether it clips or sits off centre, and
// whether a loop's end runs into its start without a jump. Levels are fractions of full scale.
#include <cstddef>

#include "synth/PcmAudio.h"

namespace sg::synth {

struct AudioStats {
  std::size_t frames = 0;
  double seconds = 0.0;
  double peak = 0.0;         // largest sample, 0 to 1
  double rms = 0.0;          // over the whole sound, all channels
  double dc = 0.0;           // largest average of one channel (positive or negative)
  std::size_t clipped = 0;   // samples at full scale
  double firstSample = 0.0;  // largest size of a channel's first sample
  double lastSample = 0.0;   // and of its last
  double seamStep = 0.0;     // largest jump from a channel's last sample back to its first
  double maxStep = 0.0;      // largest jump between neighbouring samples inside the sound
  double meanStep = 0.0;     // average jump between neighbouring samples, for scale
};

AudioStats measure(const PcmAudio& audio);

}  // namespace sg::synth
