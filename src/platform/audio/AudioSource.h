#pragma once
// platform/audio owns audio playback as a component of the scene.
//
// Plays one clip at a time through the platform's audio. Playback is tracked here too, so isPlaying()
// and the playback time hold without an audio device (headless runs, tests).
#include "platform/scene/Assets.h"
#include "platform/scene/Component.h"

namespace sg {

class AudioSource : public Component {
 public:
  static const ComponentType& staticType();

  ClipRef clip;
  bool loop = false;
  float volume = 1.0f;
  bool playOnEnable = false;

  void play();
  void stop();
  void setVolume(float v);
  bool isPlaying() const { return playing_; }
  float playbackTime() const { return time_; }

 protected:
  void onEnabled() override;
  void onDisabled() override;
  void onFrame() override;

 private:
  bool playing_ = false;
  bool waitingForFile_ = false;  // played while its file was still downloading
  float time_ = 0.0f;
};

}  // namespace sg
