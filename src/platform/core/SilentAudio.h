#pragma once
// Audio output that plays nothing: headless runs and a world without a device. Sources still track
// their own playback, so the game behaves the same.
#include "Backend.h"

namespace sg {

class SilentAudio final : public AudioOut {
 public:
  void play(unsigned, const std::filesystem::path&, double, bool, float) override {}
  void stop(unsigned) override {}
  void setVolume(unsigned, float) override {}
  void pauseAll() override {}
  void resumeAll() override {}
};

}  // namespace sg
