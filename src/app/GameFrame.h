#pragma once
// The part of a frame that is the same in a window, headless and in the benchmarks: the frame's input and
// the stage's size handed to the world, the world's step, the banner that says progress cannot be saved,
// and the draw list a backend then draws. The list and the builder are kept from frame to frame, so a
// steady scene allocates nothing for them.
#include "platform/core/Input.h"
#include "platform/core/Stage.h"
#include "platform/render/DrawList.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/scene/World.h"
#include "platform/ui/Notice.h"

namespace app {

class GameFrame {
 public:
  // Steps `world` with `input` (in window pixels) and returns what the frame shows.
  const sg::DrawList& run(sg::World& world, const sg::Stage& stage, const sg::InputFrame& input,
                          float devicePixelRatio);
  // What the latest frame showed.
  const sg::DrawList& list() const { return list_; }

 private:
  sg::DrawList list_;
  sg::DrawListBuilder builder_;
  sg::Notice notice_;  // why progress cannot be saved, while it cannot
};

}  // namespace app
