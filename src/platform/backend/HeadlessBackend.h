#pragma once
// platform/backend owns the platforms the engine runs on: this headless one and the window (window/).
//
// The backend of tests and scripted runs: no window, no GL, no audio device.
#include "platform/core/Backend.h"
#include "platform/core/SilentAudio.h"

namespace sg {

class HeadlessBackend final : public Backend {
 public:
  HeadlessBackend(int width, int height) : width_(width), height_(height) {}
  int width() const override { return width_; }
  int height() const override { return height_; }
  WindowEvents poll(const InputFrame&, InputFrame&) override { return {}; }
  void render(const DrawList&) override {}
  bool screenshot(const std::filesystem::path&) override;
  AudioOut& audio() override { return audio_; }

 private:
  int width_;
  int height_;
  SilentAudio audio_;
};

}  // namespace sg
