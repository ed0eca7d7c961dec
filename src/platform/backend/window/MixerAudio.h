#pragma once
// Audio through SDL_mixer: a looping clip (the music) streams from its file through the mixer's one
// music stream; every other sound is a clip loaded whole once and played on the source's own channel.
#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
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
  void playMusic(unsigned source, const std::filesystem::path& clip, float volume);
  void stopMusic(unsigned source);  // when `source` holds the music stream

  // The start of a loop, faded in on the channel's own samples (see play).
  struct FadeIn {
    int frames = 0;    // sample frames faded so far
    int length = 0;    // frames the fade lasts
    int channels = 2;  // interleaved samples per frame
  };
  static void fadeIn(int channel, void* stream, int bytes, void* fade);

  bool paused_ = false;
  bool canFade_ = false;  // the device mixes 16-bit samples, the only kind fadeIn handles
  int deviceRate_ = 44100;
  int deviceChannels_ = 2;
  std::map<int, std::unique_ptr<FadeIn>> fades_;  // by mixer channel
  std::map<unsigned, int> channels_;              // source id to its mixer channel
  std::map<std::string, Mix_Chunk*> chunks_;      // by path; nullptr for a clip that did not load
  Mix_Music* music_ = nullptr;                    // the streamed loop, kept while the same file plays again
  std::string musicFile_;
  std::optional<unsigned> musicSource_;  // the source that holds the music stream
  std::set<std::string> unreadable_;     // music files that did not load, warned about once
};

}  // namespace sg
