#pragma once
// Turns a Song into 44.1 kHz 16-bit samples.
//
// Each track renders on its own (every note a Voice, then the track's echo), is panned into the mix,
// and the mix goes through the master stage: DC blocker, gain, soft limiter, 16-bit rounding.
//
// A looping song is exactly its sequence long. Whatever rings past the end (releases, echoes) is
// folded back onto the start, which is what the player hears when the loop wraps, so the last sample
// runs into the first as smoothly as any two neighbours, and the DC blocker starts already settled
// on the loop. A song that does not loop gets its tail (all releases and echoes, or the set `tail`)
// and ends with a short fade to exactly zero.
//
// The output depends only on the song: noise and unison phases come from the song's seed.
#include <cstddef>
#include <vector>

#include "synth/EchoEffect.h"
#include "synth/PcmAudio.h"
#include "synth/Song.h"

namespace sg::synth {

// What the master stage saw, so a song whose gain drives the limiter hard can be pointed out.
struct RenderInfo {
  double peakBeforeLimiter = 0.0;  // largest sample after the gain, before the limiter
  std::size_t limitedSamples = 0;  // samples the limiter had to bend
};

class Renderer {
 public:
  static constexpr int kSampleRate = 44100;

  // `song` must outlive the renderer.
  explicit Renderer(const Song& song);

  // Frames the sequence (notes and rests, repeats included) takes.
  std::size_t sequenceFrames() const;
  PcmAudio render(RenderInfo* info = nullptr) const;

 private:
  double framesPerBeat() const;
  EchoEffect echoOf(const Track& track) const;
  // Frames a track can still sound after the sequence ends: its release and its echoes.
  std::size_t ringFrames(const Track& track) const;
  std::vector<float> renderTrack(std::size_t index, std::size_t frames) const;
  // DC blocker, gain and limiter over one channel, in place.
  void master(std::vector<float>& channel, RenderInfo& info) const;

  const Song& song_;
};

}  // namespace sg::synth
