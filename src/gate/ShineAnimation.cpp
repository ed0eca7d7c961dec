/*
 * Spins its object about its own z axis at a rate that does not depend on the frame rate.
 */
#include "ShineAnimation.h"

#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

const sg::ComponentType& ShineAnimation::staticType() {
  static const auto type = sg::ComponentType::of<ShineAnimation>(
      "ShineAnimation",
      [](sg::Fields<ShineAnimation>& f) { f.field("directSpeed", &ShineAnimation::directSpeed); });
  return type;
}

void ShineAnimation::onFrame() {
  // The default 0.1 gives 36 degrees a second, a full turn in ten seconds.
  gameObject().rotateSelf({0.0f, 0.0f, directSpeed * 360.0f * sg::Time::deltaTime()});
}
