#pragma once
// Audio through SDL_mixer: music (a looping clip, or one as long as a tune) streams from its file through
// the mixer's one music stream; every other sound is a clip loaded whole once and played on the source's
// own channel.
#include <SDL_mixer.h>
#include <SDL_thread.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Backend.h"

namespace sg {

class MixerAudio : public AudioOut {
 public:
  // Opens the audio device. Null, with a warning, when there is none: the game then plays silently.
  static std::unique_ptr<MixerAudio> tryOpen();

  // Opening takes from a millisecond to a tenth of a second (a sound server's answer; a failed probe of
  // ALSA waits for SDL's device watcher to stop), so the window opens it on a thread of its own while it
  // makes its GL context. Start it on the main thread once SDL's video is up; take() it there, and let
  // it go before SDL's video quits: SDL's audio shares nothing else with the window, and the log is only
  // written here.
  class Opening {
   public:
    Opening();
    ~Opening();  // waits for the thread: SDL's audio is open, or stopped again, by then
    Opening(const Opening&) = delete;
    Opening& operator=(const Opening&) = delete;
    // What tryOpen() would give; null after the first call. Waits for the device, not for a driver
    // that found none to stop.
    std::unique_ptr<MixerAudio> take();

   private:
    struct Result {
      std::unique_ptr<MixerAudio> audio;
      std::vector<std::string> warnings;
      bool stopDriver = false;  // a driver started but opened nothing: SDL's audio stops again
    };
    static Result open();

    // An SDL thread, not a std::thread: SDL frees what it keeps for a thread (its error text) only for
    // the threads it made.
    SDL_Thread* thread_ = nullptr;
    SDL_sem* ready_ = nullptr;  // posted once result_ is in place
    bool taken_ = false;
    Result result_;
  };

  // Closes `audio` on a thread of its own while `meanwhile` runs, and returns when both are done: SDL lets
  // a closing device drain for a few mixing passes (tens of milliseconds on a sound card), and the window
  // can go in that time. `meanwhile` must leave SDL's audio and its subsystems' start and stop alone.
  static void closeWhile(std::unique_ptr<AudioOut> audio, const std::function<void()>& meanwhile);

  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  void play(unsigned source, const std::filesystem::path& clip, double seconds, bool loop,
            float volume) override;
  void stop(unsigned source) override;
  void setVolume(unsigned source, float volume) override;
  void pauseAll() override;
  void resumeAll() override;

  bool playing(unsigned source) const;
  // Clips at least this long stream like the loops; sound effects last under a second.
  static constexpr double kMusicSeconds = 2.0;

 private:
  MixerAudio();  // with the device open
  int channelFor(unsigned source);
  Mix_Chunk* chunk(const std::filesystem::path& clip);
  void playMusic(unsigned source, const std::filesystem::path& clip, bool loop, float volume);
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
