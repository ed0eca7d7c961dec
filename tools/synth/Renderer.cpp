/*
 * Renders a song track by track into float buffers and returns them as interleaved 16-bit audio.
 * render works out the sizes first, adds each panned track to the mix, then finishes each channel
 * on its own: fold the loop, cut to length, master, fade. The order matters, as the limiter must
 * see the folded sum and the fade must come last to end on zero. Sizes and note positions share
 * framesPerBeat, so tempo enters in one place.
 */
#include "synth/Renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "synth/Adsr.h"
#include "synth/DcBlocker.h"
#include "synth/EchoEffect.h"
#include "synth/SoftLimiter.h"
#include "synth/Voice.h"

namespace sg::synth {

namespace {

constexpr double kEndFadeSeconds = 0.01;
// Echoes ring on for this long at the most, whatever their feedback: a cap on the memory a song takes.
constexpr double kMaxRingSeconds = 30.0;

std::size_t toFrames(double value) { return static_cast<std::size_t>(std::lround(std::max(0.0, value))); }

std::int16_t toPcm(float sample) {
  // lround has no defined result for NaN or infinity, so those become silence.
  if (!std::isfinite(sample)) return 0;
  return static_cast<std::int16_t>(std::clamp(std::lround(sample * 32767.0f), -32767L, 32767L));
}

}  // namespace

Renderer::Renderer(const Song& song) : song_(song) {}

double Renderer::framesPerBeat() const { return 60.0 / song_.tempo * kSampleRate; }

std::size_t Renderer::sequenceFrames() const { return toFrames(song_.lengthBeats * framesPerBeat()); }

EchoEffect Renderer::echoOf(const Track& track) const {
  return EchoEffect(track.echo, toFrames(track.echo.beats * framesPerBeat()));
}

std::size_t Renderer::ringFrames(const Track& track) const {
  // The two add up because the echo still repeats the very last of the release.
  return Adsr(track.instrument.envelope, kSampleRate).releaseSamples() +
         std::min(echoOf(track).ringSamples(), toFrames(kMaxRingSeconds * kSampleRate));
}

std::vector<float> Renderer::renderTrack(std::size_t index, std::size_t frames) const {
  const Track& track = song_.tracks[index];
  std::vector<float> samples(frames, 0.0f);
  for (std::size_t n = 0; n < track.notes.size(); ++n) {
    const Note& note = track.notes[n];
    const std::size_t start = toFrames(note.startBeat * framesPerBeat());
    if (start >= frames) continue;
    // However short the note, it is held for at least one sample.
    const std::size_t gate = std::max<std::size_t>(1, toFrames(note.beats * track.gate * framesPerBeat()));
    for (std::size_t c = 0; c < note.frequencies.size(); ++c) {
      // Mixes track, note and chord position into the song's seed so that neighbouring notes
      // differ. With seed 1, track 0, note 2, chord position 1 it is 1000003 + 202 + 1 = 1000206.
      const auto seed = static_cast<std::uint32_t>(song_.seed * 1000003u + index * 10007u + n * 101u + c);
      Voice voice(track.instrument, note.frequencies[c], note.velocity, gate, seed, kSampleRate);
      voice.render(samples.data() + start, std::min(voice.length(), frames - start));
    }
  }
  echoOf(track).process(samples);
  return samples;
}

void Renderer::master(std::vector<float>& channel, RenderInfo& info) const {
  DcBlocker blocker(kSampleRate);
  // A loop plays after itself, so the blocker first runs once over it to start where it will be
  // when the loop comes round.
  if (song_.loop) {
    // The output is dropped; only the state left in the blocker counts.
    for (const float sample : channel) blocker.process(sample);
  }
  const auto gain = static_cast<float>(song_.gain);
  for (float& sample : channel) {
    const float loud = gain * blocker.process(sample);
    const double size = std::fabs(loud);
    info.peakBeforeLimiter = std::max(info.peakBeforeLimiter, size);
    if (size > SoftLimiter::kThreshold) ++info.limitedSamples;
    sample = SoftLimiter::apply(loud);
  }
}

PcmAudio Renderer::render(RenderInfo* info) const {
  RenderInfo seen;
  const std::size_t sequence = sequenceFrames();
  std::size_t ring = 0;
  for (const Track& track : song_.tracks) ring = std::max(ring, ringFrames(track));
  const std::size_t rendered = sequence + ring;
  std::size_t total = sequence;
  if (!song_.loop) total += song_.tail ? toFrames(*song_.tail * kSampleRate) : ring;

  const auto channels = static_cast<std::size_t>(std::clamp(song_.channels, 1, 2));
  // A set tail may be longer than what rings, so the buffers cover both and the later resize never
  // has to grow them.
  std::vector<std::vector<float>> mix(channels, std::vector<float>(std::max(rendered, total), 0.0f));
  for (std::size_t t = 0; t < song_.tracks.size(); ++t) {
    const std::vector<float> track = renderTrack(t, rendered);
    const double pan = song_.tracks[t].pan;
    // Balance: the centre keeps full level on both sides, a side fades the other one out.
    const float left = channels == 1 || pan <= 0.0 ? 1.0f : static_cast<float>(1.0 - pan);
    // Pan 0.5 gives left 0.5 and right 1.
    const float right = pan >= 0.0 ? 1.0f : static_cast<float>(1.0 + pan);
    for (std::size_t f = 0; f < rendered; ++f) {
      mix[0][f] += left * track[f];
      if (channels == 2) mix[1][f] += right * track[f];
    }
  }

  for (std::vector<float>& channel : mix) {
    if (song_.loop && sequence > 0) {
      // Wraps as often as needed: with a sequence of 100 frames, frame 130 lands on 30 and frame
      // 220 on 20. Targets lie below sequence, so nothing folded is read again.
      for (std::size_t f = sequence; f < rendered; ++f) channel[f % sequence] += channel[f];
    }
    channel.resize(total);
    master(channel, seen);
    if (!song_.loop) {
      // 441 frames, or half of a shorter sound. In the last step k + 1 equals fade, so the cosine
      // is -1 and the factor 0.
      const std::size_t fade = std::min(total / 2, toFrames(kEndFadeSeconds * kSampleRate));
      for (std::size_t k = 0; k < fade; ++k) {
        const double angle = std::numbers::pi * static_cast<double>(k + 1) / static_cast<double>(fade);
        channel[total - fade + k] *= static_cast<float>(0.5 * (1.0 + std::cos(angle)));
      }
    }
  }

  if (info) *info = seen;
  PcmAudio audio;
  audio.sampleRate = kSampleRate;
  audio.channels = static_cast<int>(channels);
  audio.samples.resize(total * channels);
  for (std::size_t f = 0; f < total; ++f) {
    for (std::size_t c = 0; c < channels; ++c) audio.samples[f * channels + c] = toPcm(mix[c][f]);
  }
  return audio;
}

}  // namespace sg::synth
