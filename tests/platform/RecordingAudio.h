#pragma once
// An audio output that remembers what it was asked to play and at what volume, for tests of what a
// player hears: a clip started at volume 0 (its sound type switched off) is not heard.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Backend.h"

namespace sg::testing {

class RecordingAudio final : public AudioOut {
 public:
  struct Played {
    unsigned source = 0;
    std::string clip;  // the file's name without its extension: "click"
    float volume = 0.0f;
  };

  void play(unsigned source, const std::filesystem::path& clip, double, bool, float volume) override {
    played.push_back({source, clip.stem().string(), volume});
  }
  void stop(unsigned) override {}
  void setVolume(unsigned, float) override {}
  void pauseAll() override {}
  void resumeAll() override {}

  // How many times `clip` started at a volume that is heard.
  int heard(const std::string& clip) const {
    return int(std::count_if(played.begin(), played.end(),
                             [&](const Played& p) { return p.clip == clip && p.volume > 0.0f; }));
  }
  int started(const std::string& clip) const {
    return int(std::count_if(played.begin(), played.end(), [&](const Played& p) { return p.clip == clip; }));
  }

  std::vector<Played> played;
};

}  // namespace sg::testing
