#pragma once
// Audio through SDL_mixer: one mixer channel per sound source, each clip loaded once.
#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Backend.h"

namespace sg {

class MixerAudio : public AudioOut {
 public:
  // Opens the audio device; without one, SDL's silent dummy driver. Null, with a warning, when not even
  // that opens.
  static std::unique_ptr<MixerAudio> tryOpen();
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  void play(unsigned source, const std::filesystem::path& clip, bool loop, float volume) override;
  void stop(unsigned source) override;
  void setVolume(unsigned source, float volume) override;
  void pauseAll() override;
  void resumeAll() override;

  bool playing(unsigned source) const;

 private:
  MixerAudio();  // with the device open
  int channelFor(unsigned source);
  Mix_Chunk* chunk(const std::filesystem::path& clip);

  bool paused_ = false;
  std::map<unsigned, int> channels_;          // source id to its mixer channel
  std::map<std::string, Mix_Chunk*> chunks_;  // by path; nullptr for a clip that did not load
};

}  // namespace sg
