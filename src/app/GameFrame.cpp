#include "GameFrame.h"

#include "platform/store/Prefs.h"

namespace app {

const sg::DrawList& GameFrame::run(sg::World& world, const sg::Stage& stage, const sg::InputFrame& input,
                                   float devicePixelRatio) {
  // The world sees only the stage: its size, and positions measured from its corner.
  sg::Input::setFrame(stage.toStage(input));
  world.setScreenSize(stage.size.x, stage.size.y);
  world.setWindowMargins(stage.margins());
  // A browser's ratio changes with its zoom or another screen.
  world.setDevicePixelRatio(devicePixelRatio);
  world.step();
  notice_.show(world, sg::Prefs::saveProblem());
  builder_.build(world, list_);
  list_.stageOrigin = stage.origin;
  return list_;
}

}  // namespace app
