#include "MixerAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/Log.h"

namespace sg {
namespace {

int mixerVolume(float volume) {
  if (!std::isfinite(volume)) return 0;
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool openDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::tryOpen() {
  if (!openDevice()) {
    log::warning(std::string("No audio device (") + Mix_GetError() + "); playing silently");
    // The dummy driver accepts everything and outputs nothing, so the game runs the same without sound.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!openDevice()) {
      log::warning(std::string("Audio is off: ") + Mix_GetError());
      return nullptr;
    }
  }
  return std::unique_ptr<MixerAudio>(new MixerAudio());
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

void MixerAudio::play(unsigned source, const std::filesystem::path& clip, bool loop, float volume) {
  // Mixer has one music stream; a second loop while another source holds it plays as a chunk.
  if (loop && (!musicSource_ || musicSource_ == source || !Mix_PlayingMusic())) {
    playMusic(source, clip, volume);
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

void MixerAudio::playMusic(unsigned source, const std::filesystem::path& clip, float volume) {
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
  // The stream's own fade-in works from the music volume of each moment, so a volume set while it
  // fades (the music ducked in the same frame) holds.
  Mix_VolumeMusic(mixerVolume(volume));
  if (Mix_FadeInMusic(music_, -1, 30) < 0) {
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
