#pragma once
// Debug overlay: "Fps: " and the frame rate, measured on the wall clock over the last 30 frames and
// refreshed every 30 frames, so it reads steadily and costs nothing in between; under it, the draw calls
// of the last frame when the renderer counts them.
#include <chrono>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Text.h"

namespace dev {

class FpsLabel : public sg::Component {
 public:
  static const sg::ComponentType& staticType();
  static constexpr int kFrames = 30;

  sg::Handle<sg::Text> label;  // its own Text when not set

  // The line for `frames` frames that took `seconds`: "Fps: " and the rounded rate.
  static std::string Line(int frames, double seconds);

 protected:
  void onFirstRun() override;
  void onFrame() override;

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point since_;
  int frames_ = 0;
};

}  // namespace dev
