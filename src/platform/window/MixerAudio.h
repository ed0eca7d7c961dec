#pragma once
// Audio through SDL_mixer: one mixer channel per sound source, each clip loaded once. Without any audio
// device it falls back to SDL's silent dummy driver, and failing that does nothing at all.
#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/Backend.h"

namespace sg {

class MixerAudio : public AudioOut {
 public:
  MixerAudio();
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  void play(unsigned source, const std::filesystem::path& clip, bool loop, float volume) override;
  void stop(unsigned source) override;
  void setVolume(unsigned source, float volume) override;
  void pauseAll() override;
  void resumeAll() override;

  // False when no audio device could be opened and every call does nothing.
  bool open() const { return open_; }
  bool playing(unsigned source) const;

 private:
  bool openDevice();
  int channelFor(unsigned source);
  Mix_Chunk* chunk(const std::filesystem::path& clip);

  bool open_ = false;
  bool paused_ = false;
  std::map<unsigned, int> channels_;          // source id to its mixer channel
  std::map<std::string, Mix_Chunk*> chunks_;  // by path; nullptr for a clip that did not load
};

}  // namespace sg
