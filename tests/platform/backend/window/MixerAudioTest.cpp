#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/LogCapture.h"
#include "platform/backend/window/MixerAudio.h"

namespace sg {
namespace {

namespace fs = std::filesystem;

// A clip length shorter than a tune: such a clip is music only when it loops.
constexpr double kShort = 0.5;

// A mono 16-bit WAV of `seconds` of a quiet square wave.
void writeWav(const fs::path& file, double seconds) {
  const std::uint32_t rate = 22050, samples = std::uint32_t(rate * seconds), bytes = samples * 2;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i / 50) % 2 ? 2000 : -2000));
}

// Plays on SDL's dummy driver: the mixer runs in real time but nothing is heard.
class MixerAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    folder_ = fs::temp_directory_path() / ("soulgate-audio-" + std::to_string(getpid()));
    fs::create_directories(folder_);
    writeWav(clip_ = folder_ / "long.wav", 5);
    audio_ = MixerAudio::tryOpen();
    if (!audio_) GTEST_SKIP() << "no audio, not even the dummy driver";
  }
  void TearDown() override {
    audio_.reset();
    fs::remove_all(folder_);
  }

  fs::path folder_, clip_;
  LogCapture log_;
  std::unique_ptr<MixerAudio> audio_;
};

TEST_F(MixerAudioTest, SourcesPlayAndStopIndependently) {
  // More sources than the mixer starts with channels for: none may cut another off.
  for (unsigned source = 1; source <= 40; ++source) audio_->play(source, clip_, kShort, false, 0.5f);
  for (unsigned source = 1; source <= 40; ++source) ASSERT_TRUE(audio_->playing(source)) << source;
  audio_->stop(7);
  EXPECT_FALSE(audio_->playing(7));
  EXPECT_TRUE(audio_->playing(8));
  EXPECT_EQ(log_.count(log::Level::Warning), 0u);
}

TEST_F(MixerAudioTest, AStoppedSourceDoesNotStopTheSourceThatGotItsChannel) {
  audio_->play(1, clip_, kShort, true, 1.0f);
  audio_->stop(1);
  audio_->play(2, clip_, kShort, true, 1.0f);
  audio_->stop(1);
  audio_->setVolume(1, 0.0f);
  EXPECT_TRUE(audio_->playing(2));
  audio_->play(1, clip_, kShort, true, 1.0f);
  EXPECT_TRUE(audio_->playing(1));
  EXPECT_TRUE(audio_->playing(2));
}

TEST_F(MixerAudioTest, PauseHoldsEverySourceIncludingOnesStartedWhilePaused) {
  audio_->play(1, clip_, kShort, true, 1.0f);
  audio_->pauseAll();
  audio_->play(2, clip_, kShort, true, 1.0f);
  EXPECT_FALSE(audio_->playing(1));
  EXPECT_FALSE(audio_->playing(2));
  audio_->resumeAll();
  EXPECT_TRUE(audio_->playing(1));
  EXPECT_TRUE(audio_->playing(2));
}

// The first loop streams through the mixer's single music stream; loops beside it, and a source that
// switches between a loop and a one-shot clip, must still start, stop and pause on their own.
TEST_F(MixerAudioTest, LoopsBesideTheStreamedOneAndSwitchesBetweenKindsKeepEachSourceApart) {
  audio_->play(1, clip_, kShort, true, 1.0f);
  audio_->play(2, clip_, kShort, true, 1.0f);
  EXPECT_TRUE(audio_->playing(1));
  EXPECT_TRUE(audio_->playing(2));
  audio_->stop(2);
  EXPECT_TRUE(audio_->playing(1)) << "stopping the loop beside it left the stream alone";
  audio_->play(1, clip_, kShort, false, 1.0f);
  audio_->play(3, clip_, kShort, true, 1.0f);
  EXPECT_TRUE(audio_->playing(1)) << "the one-shot replaced the loop, and the stream went to the next loop";
  EXPECT_TRUE(audio_->playing(3));
  audio_->stop(1);
  EXPECT_TRUE(audio_->playing(3));
  audio_->pauseAll();
  EXPECT_FALSE(audio_->playing(3));
  audio_->resumeAll();
  EXPECT_TRUE(audio_->playing(3));
  audio_->stop(3);
  EXPECT_FALSE(audio_->playing(3));
}

// A one-shot as long as a tune (the gate's intro) streams instead of being decoded whole before it
// starts; it plays once, not for ever; and an effect beside it keeps to a channel of its own.
TEST_F(MixerAudioTest, ALongOneShotStreamsPlaysOnceAndLeavesEffectsTheirChannels) {
  const fs::path intro = folder_ / "intro.wav";
  writeWav(intro, 0.2);
  audio_->play(1, intro, MixerAudio::kMusicSeconds, false, 1.0f);
  EXPECT_TRUE(Mix_PlayingMusic()) << "it went to the music stream";
  audio_->play(2, clip_, kShort, false, 1.0f);
  EXPECT_TRUE(audio_->playing(1)) << "the effect did not take the stream";
  EXPECT_TRUE(audio_->playing(2));
  // The dummy driver plays in real time; a looping stream would never end.
  for (int waited = 0; audio_->playing(1) && waited < 5000; waited += 10) SDL_Delay(10);
  EXPECT_FALSE(audio_->playing(1)) << "a fifth of a second of sound still played after five seconds";
  EXPECT_TRUE(audio_->playing(2));

  // With a loop holding the stream, a long one-shot elsewhere plays whole, and each stops on its own.
  audio_->play(3, clip_, kShort, true, 1.0f);
  audio_->play(4, clip_, MixerAudio::kMusicSeconds, false, 1.0f);
  EXPECT_TRUE(audio_->playing(3));
  EXPECT_TRUE(audio_->playing(4));
  audio_->stop(4);
  EXPECT_TRUE(audio_->playing(3));
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_EQ(log_.count(log::Level::Warning), 0u);
}

TEST_F(MixerAudioTest, MissingClipWarnsOnceAndSilencesItsSource) {
  audio_->play(3, clip_, kShort, true, 1.0f);
  audio_->play(3, folder_ / "missing.wav", kShort, false, 1.0f);
  audio_->play(3, folder_ / "missing.wav", kShort, false, 1.0f);
  EXPECT_FALSE(audio_->playing(3)) << "a new clip replaces what the source played, even one that fails";
  EXPECT_EQ(log_.count(log::Level::Warning), 1u);
  EXPECT_TRUE(log_.has(log::Level::Warning, {"missing.wav"}));

  audio_->play(4, folder_ / "missing.ogg", kShort, true, 1.0f);
  audio_->play(4, folder_ / "missing.ogg", kShort, true, 1.0f);
  EXPECT_FALSE(audio_->playing(4));
  EXPECT_EQ(log_.count(log::Level::Warning), 2u) << "a missing loop is warned about once too";
}

// The mixed output of `play` and the 400 ms after it, recorded by SDL's disk driver (which writes in real
// time): 16-bit stereo at 44100 Hz. Nothing when that driver does not open.
std::optional<std::vector<std::int16_t>> record(const fs::path& clip, double seconds, bool loop,
                                                float volume) {
  const fs::path recording = clip.parent_path() / "out.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
  bool opened = false;
  {
    std::unique_ptr<MixerAudio> audio = MixerAudio::tryOpen();
    const char* driver = SDL_GetCurrentAudioDriver();
    opened = audio && driver && std::string(driver) == "disk";
    if (opened) {
      audio->play(1, clip, seconds, loop, 1.0f);
      audio->setVolume(1, volume);
      SDL_Delay(400);
    }
  }
  unsetenv("SDL_DISKAUDIOFILE");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!opened) return std::nullopt;
  std::ifstream in(recording, std::ios::binary);
  std::vector<std::int16_t> samples;
  for (std::int16_t s; in.read(reinterpret_cast<char*>(&s), sizeof s);) samples.push_back(s);
  return samples;
}

class MixerAudioRecording : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder_);
    writeWav(clip_, 2);
  }
  void TearDown() override { fs::remove_all(folder_); }

  const fs::path folder_ = fs::temp_directory_path() / ("soulgate-disk-" + std::to_string(getpid()));
  const fs::path clip_ = folder_ / "clip.wav";  // a square wave 2000 high
};

// A loop started and turned down in the same frame (as the gate does when play begins and the rules
// come up) plays at the lower level, after its fade-in too.
TEST_F(MixerAudioRecording, ALoopTurnedDownAsItStartsStaysDown) {
  const auto samples = record(clip_, kShort, true, 0.25f);
  if (!samples) GTEST_SKIP() << "SDL's disk audio driver did not open";
  // The last 100 ms written, well past the 30 ms fade.
  const size_t window = 44100 / 10 * 2;
  ASSERT_GT(samples->size(), 2 * window) << "too little was recorded";
  double power = 0.0;
  for (size_t i = samples->size() - window; i < samples->size(); ++i)
    power += double((*samples)[i]) * (*samples)[i];
  const double level = std::sqrt(power / double(window));
  EXPECT_NEAR(level, 2000.0 / 4, 50.0) << "a quarter of the wave is expected";
}

// A tune played once (the gate's intro, streamed) starts on its first note as written: a fade would
// soften its attack.
TEST_F(MixerAudioRecording, ATunePlayedOnceStartsAtFullLevel) {
  const auto samples = record(clip_, MixerAudio::kMusicSeconds, false, 1.0f);
  if (!samples) GTEST_SKIP() << "SDL's disk audio driver did not open";
  const auto onset =
      std::find_if(samples->begin(), samples->end(), [](std::int16_t s) { return std::abs(s) > 100; });
  const size_t window = 44100 / 200 * 2;  // 5 ms
  ASSERT_GE(samples->end() - onset, std::ptrdiff_t(window)) << "the tune was not heard";
  double sum = 0.0;
  for (auto s = onset; s != onset + std::ptrdiff_t(window); ++s) sum += std::abs(*s);
  EXPECT_GT(sum / double(window), 1500.0) << "its first 5 ms are quieter than the wave's 2000";
}

// Where the driver SDL picks has no device, or no driver starts at all, there is no device and one
// warning; the environment the game was given stays as it was, and SDL's audio is stopped again once the
// opening is let go.
TEST(MixerAudioOpening, WithoutADeviceWarnsOnceAndStopsSdlsAudio) {
  struct Case {
    const char* name;
    const char* driver;
    const char* diskFile;  // for the disk driver: where it cannot write, so it starts but opens nothing
  };
  const Case cases[] = {
      {"a driver without a device", "disk", "/nonexistent-folder/out.raw"},
      {"no driver that starts", "no-such-driver", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setenv("SDL_AUDIODRIVER", c.driver, 1);
    if (c.diskFile) setenv("SDL_DISKAUDIOFILE", c.diskFile, 1);
    {
      LogCapture log;
      MixerAudio::Opening opening;
      EXPECT_EQ(opening.take(), nullptr);
      EXPECT_EQ(opening.take(), nullptr) << "taken once";
      EXPECT_EQ(log.count(log::Level::Warning), 1u);
      EXPECT_EQ(log.count(log::Level::Warning, {"No audio device", "playing silently"}), 1u);
      EXPECT_STREQ(std::getenv("SDL_AUDIODRIVER"), c.driver);
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_EQ(SDL_GetCurrentAudioDriver(), nullptr);
    unsetenv("SDL_DISKAUDIOFILE");
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace sg
