#include "Swipe.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/Input.h"
#include "platform/scene/Fields.h"
#include "platform/scene/World.h"

const sg::ComponentType& Swipe::staticType() {
  static const auto type = sg::ComponentType::of<Swipe>("Swipe", [](sg::Fields<Swipe>& f) {
    f.observe("dragging", [](const Swipe&) { return bool(Swipe::dragging); });
    f.observe("tap", [](const Swipe& s) { return s.tap(); });
    f.observe("startTouch", [](const Swipe& s) { return s.startTouch(); });
    f.observe("swipeDelta", [](const Swipe& s) { return s.swipeDelta(); });
    f.observe("threshold", [](const Swipe&) { return Swipe::threshold(); });
  });
  return type;
}

void Swipe::Reset() { press_.reset(); }

float Swipe::threshold() { return kThresholdDevicePixels / sg::World::current().devicePixelRatio(); }

void Swipe::onFrame() {
  // The arrow keys judge as a swipe to their side does, once per press of the key.
  if (sg::Input::keyPressed(sg::Key::Left)) swipeDir.raise(-1);
  if (sg::Input::keyPressed(sg::Key::Right)) swipeDir.raise(1);
  press_.update();
  const glm::vec2 delta = press_.delta();
  if (glm::length(delta) > threshold()) {
    if (std::abs(delta.x) > std::abs(delta.y)) swipeDir.raise(delta.x < 0.0f ? -1 : 1);
    // A mostly vertical drag ends the press without a swipe.
    Reset();
  }
}
