/*
 * Moves a soul in a straight line, one step per frame, until it is near its target. MoveToPosition
 * records the target, starts the walk animation and enables the component, which is what lets
 * onFrame run. On arrival onFrame poses the soul and disables the component again, so the next
 * walk must start through MoveToPosition.
 */
#include "souls/WalkTo.h"

#include <glm/geometric.hpp>

#include "platform/core/Random.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "registry/LinkManager.h"
#include "rules/GameError.h"

const sg::ComponentType& WalkTo::staticType() {
  static const auto type = sg::ComponentType::of<WalkTo>("WalkTo", [](sg::Fields<WalkTo>& f) {
    f.field("speed", &WalkTo::speed);
    f.observe("came", [](const WalkTo& w) { return w.came; });
    f.observe("toPosition", [](const WalkTo& w) { return w.toPosition; });
    f.observe("randomWatch", [](const WalkTo& w) { return w.randomWatch; });
  });
  return type;
}

sg::Animator& WalkTo::animator() {
  if (!controller) controller = getComponent<sg::Animator>();
  if (sg::Animator* found = controller.get()) return *found;
  throw GameError("WalkTo on '" + gameObject().path() + "' has no animation controller beside it");
}

void WalkTo::SetAnimSpeed(float value) { animator().speed = value; }

void WalkTo::MoveToPosition(const glm::vec3& position, bool rotate) {
  // Fetched before any state changes, so a missing controller throws without leaving a
  // half-started walk.
  sg::Animator& anim = animator();
  randomWatch = rotate;
  setEnabled(true);
  came = false;
  toPosition = position;
  // Faces the way it goes along the ground: a soul that rises or sinks as it walks stays upright.
  const glm::vec3 from = gameObject().position();
  // A target straight above or below gives no ground direction to face, so the soul keeps its
  // heading.
  if (glm::length(glm::vec2(position.x - from.x, position.z - from.z)) > 1e-4f)
    gameObject().lookAt({position.x, from.y, position.z});
  anim.setBool("Walk", true);
  anim.speed = 1.0f;
}

void WalkTo::onFrame() {
  sg::GameObject& self = gameObject();
  const glm::vec3 from = self.position();
  const glm::vec3 towards = toPosition - from;
  const float distance = glm::length(towards);
  const float step = speed * sg::Time::deltaTime();
  // The last step lands exactly on the target rather than past it.
  const glm::vec3 now = distance <= step || distance == 0.0f ? toPosition : from + towards / distance * step;
  self.setPosition(now);
  // Arrival may fall short of the target: 0.06 away with a step of 0.04 leaves 0.02, which is
  // under kArrival.
  if (glm::distance(now, toPosition) >= kArrival) return;

  sg::Animator& anim = animator();
  came = true;
  self.lookAt(LinkManager::camPose.get());
  // Turns relative to the camera-facing pose, so it must follow lookAt.
  if (randomWatch) self.rotateSelf({0.0f, float(sg::Random::range(-30, 30)), 0.0f});
  anim.setBool("Walk", false);
  anim.speed = sg::Random::range(0.7f, 1.2f);
  setEnabled(false);
}
