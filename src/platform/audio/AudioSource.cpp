/*
 * Keeps a playing flag and a clock of its own beside the audio output, which it addresses by this
 * component's id index. play sets the flag and restarts the clock, onFrame advances it by the
 * frame time, and stop or the end of a one-shot clears the flag. Disabling the component stops
 * playback.
 */
#include "AudioSource.h"

#include <algorithm>

#include "platform/scene/Fields.h"
#include "platform/scene/LaterFiles.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

namespace sg {

const ComponentType& AudioSource::staticType() {
  static const auto type = ComponentType::of<AudioSource>("AudioSource", [](Fields<AudioSource>& f) {
    f.field("clip", &AudioSource::clip);
    f.field("loop", &AudioSource::loop);
    f.field("volume", &AudioSource::volume);
    f.field("playOnEnable", &AudioSource::playOnEnable);
    f.observe("playing", [](const AudioSource& s) { return s.isPlaying(); });
    f.observe("time", [](const AudioSource& s) { return s.playbackTime(); });
  });
  return type;
}

void AudioSource::play() {
  if (clip.empty()) return;
  playing_ = true;
  time_ = 0.0f;
  // A file still downloading: a loop starts once it is in; a one-shot would come too late, and is
  // left out.
  waitingForFile_ = LaterFiles::coming(clip.file);
  if (!waitingForFile_) World::current().audio().play(id().index, clip.file, clip.length, loop, volume);
}

void AudioSource::stop() {
  if (!playing_) return;
  playing_ = false;
  waitingForFile_ = false;
  World::current().audio().stop(id().index);
}

void AudioSource::setVolume(float v) {
  volume = std::clamp(v, 0.0f, 1.0f);
  // While nothing plays only the field changes; the next play passes it on.
  if (playing_) World::current().audio().setVolume(id().index, volume);
}

void AudioSource::onEnabled() {
  if (playOnEnable) play();
}

void AudioSource::onDisabled() { stop(); }

void AudioSource::onFrame() {
  if (!playing_) return;
  if (waitingForFile_ && !LaterFiles::coming(clip.file)) {
    waitingForFile_ = false;
    if (loop) World::current().audio().play(id().index, clip.file, clip.length, loop, volume);
  }
  // The clock also runs while the file is still downloading.
  time_ += Time::deltaTime();
  // Without a known length there is no end to detect: the flag stays set until stop.
  if (clip.length <= 0.0) return;
  // With a 2 s clip, a clock at 1.9 s and a 0.3 s frame, a loop goes on at 0.2 s and a one-shot
  // ends at exactly 2 s.
  if (loop) {
    while (time_ >= float(clip.length)) time_ -= float(clip.length);
  } else if (time_ >= float(clip.length)) {
    playing_ = false;
    time_ = float(clip.length);
  }
}

}  // namespace sg
