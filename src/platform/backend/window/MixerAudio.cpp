#include "MixerAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/Log.h"

namespace sg {
namespace {

int mixerVolume(float volume) {
  if (!std::isfinite(volume)) return 0;
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Sample frames the mixer fills a pass: 1024 (23 ms) keeps a busy machine from crackling. SDL's dummy
// driver (asked for where nothing is to be heard, as in the tests) plays nothing, and closing a device
// waits up to three passes for it to drain, so there the passes are short: the game ends 50 ms sooner.
int framesPerPass() {
  const char* driver = SDL_GetCurrentAudioDriver();
  return driver && std::strcmp(driver, "dummy") == 0 ? 256 : 1024;
}

bool openMixer() { return Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, framesPerPass()) == 0; }

}  // namespace

MixerAudio::Opening::Opening() {
  ready_ = SDL_CreateSemaphore(0);
  if (ready_) {
    thread_ = SDL_CreateThread(
        [](void* data) {
          auto* self = static_cast<Opening*>(data);
          self->result_ = open();
          const bool stop = self->result_.stopDriver;
          SDL_SemPost(self->ready_);  // from here on, result_ is the main thread's
          // Stopping SDL's ALSA driver waits up to a tenth of a second for its device watcher: the game
          // goes on meanwhile, silent either way.
          if (stop) SDL_QuitSubSystem(SDL_INIT_AUDIO);
          return 0;
        },
        "audio-open", this);
  }
  // Without a thread to spare, take() opens the device itself.
}

MixerAudio::Opening::~Opening() {
  if (thread_) SDL_WaitThread(thread_, nullptr);
  if (ready_) SDL_DestroySemaphore(ready_);
}

std::unique_ptr<MixerAudio> MixerAudio::Opening::take() {
  if (taken_) return nullptr;
  taken_ = true;
  if (thread_) {
    SDL_SemWait(ready_);
  } else {
    result_ = open();
    if (result_.stopDriver) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  for (const std::string& warning : result_.warnings) log::warning(warning);
  return std::move(result_.audio);
}

// Touches only SDL's audio and the mixer, and leaves the log, SDL's hints and the environment alone, so
// that it may run beside the window's start.
MixerAudio::Opening::Result MixerAudio::Opening::open() {
  Result result;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    result.warnings.push_back(std::string("No audio device (") + SDL_GetError() + "); playing silently");
  } else if (openMixer()) {
    result.audio.reset(new MixerAudio());
  } else {
    result.warnings.push_back(std::string("No audio device (") + Mix_GetError() + "); playing silently");
    result.stopDriver = true;
  }
  return result;
}

std::unique_ptr<MixerAudio> MixerAudio::tryOpen() { return Opening().take(); }

void MixerAudio::closeWhile(std::unique_ptr<AudioOut> audio, const std::function<void()>& meanwhile) {
  AudioOut* closing = audio.release();
  SDL_Thread* thread = SDL_CreateThread(
      [](void* out) {
        delete static_cast<AudioOut*>(out);
        return 0;
      },
      "audio-close", closing);
  if (!thread) delete closing;  // no thread to spare: one after the other
  meanwhile();
  if (thread) SDL_WaitThread(thread, nullptr);
}

MixerAudio::MixerAudio() {
  Mix_AllocateChannels(16);
  Uint16 format = 0;
  if (Mix_QuerySpec(&deviceRate_, &format, &deviceChannels_) != 0) canFade_ = format == AUDIO_S16SYS;
}

void MixerAudio::fadeIn(int, void* stream, int bytes, void* data) {
  auto* fade = static_cast<FadeIn*>(data);
  auto* samples = static_cast<Sint16*>(stream);
  const int frames = bytes / int(sizeof(Sint16)) / fade->channels;
  for (int f = 0; f < frames && fade->frames < fade->length; ++f, ++fade->frames) {
    const float gain = float(fade->frames) / float(fade->length);
    for (int c = 0; c < fade->channels; ++c) {
      Sint16& sample = samples[f * fade->channels + c];
      sample = static_cast<Sint16>(float(sample) * gain);
    }
  }
}

MixerAudio::~MixerAudio() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  for (auto& [path, c] : chunks_) {
    if (c) Mix_FreeChunk(c);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudio::channelFor(unsigned source) {
  if (auto found = channels_.find(source); found != channels_.end()) return found->second;
  // A channel whose source went quiet is handed on; otherwise a new one, so sources never cut each other.
  int channel = -1;
  for (auto it = channels_.begin(); it != channels_.end(); ++it) {
    if (!Mix_Playing(it->second)) {
      channel = it->second;
      channels_.erase(it);
      break;
    }
  }
  if (channel < 0) {
    channel = static_cast<int>(channels_.size());
    const int allocated = Mix_AllocateChannels(-1);
    if (channel >= allocated) Mix_AllocateChannels(allocated * 2);
  }
  channels_[source] = channel;
  return channel;
}

Mix_Chunk* MixerAudio::chunk(const std::filesystem::path& clip) {
  auto found = chunks_.find(clip.string());
  if (found != chunks_.end()) return found->second;
  Mix_Chunk* loaded = Mix_LoadWAV(clip.c_str());
  if (!loaded) log::warning("Sound " + clip.string() + " not loaded: " + Mix_GetError());
  return chunks_.emplace(clip.string(), loaded).first->second;
}

void MixerAudio::play(unsigned source, const std::filesystem::path& clip, double seconds, bool loop,
                      float volume) {
  // Music streams: a loop, or a clip as long as a tune (the gate's intro), which decoded whole would cost
  // its megabyte and its milliseconds before the first frame. Mixer has one music stream; a second one
  // while another source holds it plays as a chunk.
  const bool music = loop || seconds >= kMusicSeconds;
  if (music && (!musicSource_ || musicSource_ == source || !Mix_PlayingMusic())) {
    playMusic(source, clip, loop, volume);
    return;
  }
  Mix_Chunk* c = chunk(clip);
  if (!c) {
    stop(source);  // it would have replaced what the source played
    return;
  }
  stopMusic(source);
  const int channel = channelFor(source);
  Mix_UnregisterEffect(channel, &MixerAudio::fadeIn);  // an earlier loop's, if any; an error otherwise
  // Music loops fade in over a few milliseconds: a loop's first sample need not be silent, and starting
  // on it at full volume would tick. The fade scales the samples rather than the channel volume
  // (SDL_mixer's own fade-in puts back, when it ends, the volume of the moment it began, undoing a
  // volume set in the same frame), and the channel starts silent until the fade is in place.
  const bool fading = loop && canFade_;
  Mix_Volume(channel, fading ? 0 : mixerVolume(volume));
  const int started = Mix_PlayChannel(channel, c, loop ? -1 : 0);
  if (started >= 0 && fading) {
    std::unique_ptr<FadeIn>& fade = fades_[channel];
    if (!fade) fade = std::make_unique<FadeIn>();
    *fade = FadeIn{0, std::max(1, deviceRate_ * 30 / 1000), std::max(1, deviceChannels_)};
    Mix_RegisterEffect(channel, &MixerAudio::fadeIn, nullptr, fade.get());
  }
  Mix_Volume(channel, mixerVolume(volume));
  if (started < 0) {
    log::warning("Sound " + clip.string() + " not played: " + Mix_GetError());
  } else if (paused_) {
    Mix_Pause(channel);  // started while the game is away: it is heard on resume, not now
  }
}

void MixerAudio::playMusic(unsigned source, const std::filesystem::path& clip, bool loop, float volume) {
  if (auto found = channels_.find(source); found != channels_.end()) Mix_HaltChannel(found->second);
  Mix_HaltMusic();
  musicSource_.reset();
  if (!music_ || musicFile_ != clip.string()) {
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
    musicFile_ = clip.string();
    if (unreadable_.count(musicFile_)) return;
    // Decoded a little at a time while it plays: a music loop is minutes of samples, held whole it
    // would cost megabytes and delay the first frame.
    music_ = Mix_LoadMUS(clip.c_str());
    if (!music_) {
      log::warning("Music " + musicFile_ + " not loaded: " + Mix_GetError());
      unreadable_.insert(musicFile_);
      return;
    }
  }
  // A loop fades in, as on a channel; the stream's own fade-in works from the music volume of each
  // moment, so a volume set while it fades (the music ducked in the same frame) holds. A tune played
  // once starts on its first note as written, as a one-shot chunk does.
  Mix_VolumeMusic(mixerVolume(volume));
  if (Mix_FadeInMusic(music_, loop ? -1 : 1, loop ? 30 : 0) < 0) {
    log::warning("Music " + musicFile_ + " not played: " + Mix_GetError());
    return;
  }
  musicSource_ = source;
  if (paused_) Mix_PauseMusic();
}

void MixerAudio::stopMusic(unsigned source) {
  if (source != musicSource_) return;
  Mix_HaltMusic();
  musicSource_.reset();
}

void MixerAudio::stop(unsigned source) {
  stopMusic(source);
  if (auto found = channels_.find(source); found != channels_.end()) Mix_HaltChannel(found->second);
}

void MixerAudio::setVolume(unsigned source, float volume) {
  if (source == musicSource_) Mix_VolumeMusic(mixerVolume(volume));
  if (auto found = channels_.find(source); found != channels_.end())
    Mix_Volume(found->second, mixerVolume(volume));
}

void MixerAudio::pauseAll() {
  paused_ = true;
  Mix_Pause(-1);
  Mix_PauseMusic();
}

void MixerAudio::resumeAll() {
  paused_ = false;
  Mix_Resume(-1);
  Mix_ResumeMusic();
}

bool MixerAudio::playing(unsigned source) const {
  if (source == musicSource_) return Mix_PlayingMusic() && !Mix_PausedMusic();
  const auto found = channels_.find(source);
  return found != channels_.end() && Mix_Playing(found->second) && !Mix_Paused(found->second);
}

}  // namespace sg
