#include "economy/SwipeRotate.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "platform/World.h"

const sg::ComponentType& SwipeRotate::staticType() {
  static const auto type = sg::ComponentType::of<SwipeRotate>("SwipeRotate", [](sg::Fields<SwipeRotate>& f) {
    f.field("rotationCoof", &SwipeRotate::rotationCoof);
    f.observe("screenCoof", [](const SwipeRotate& c) { return c.screenCoof; });
    f.observe("dragging", [](const SwipeRotate&) { return bool(dragging); });
  });
  return type;
}

void SwipeRotate::onFirstRun() {
  const sg::World& world = sg::World::current();
  screenCoof = float(std::min(world.screenWidth(), world.screenHeight()));
}

void SwipeRotate::onFrame() {
  tap = false;
  if (sg::Input::mouseButtonDown(0))
    Begin(sg::Input::mousePosition());
  else if (sg::Input::mouseButtonUp(0))
    Reset();

  if (sg::Input::touchCount() > 0) {
    const sg::Touch& first = sg::Input::touch(0);
    if (first.phase == sg::TouchPhase::Began)
      Begin(first.position);
    else if (first.phase == sg::TouchPhase::Ended || first.phase == sg::TouchPhase::Cancelled)
      Reset();
  }

  swipeDelta = glm::vec2(0.0f);
  if (dragging) {
    if (sg::Input::touchCount() > 0)
      swipeDelta = sg::Input::touch(0).position - startTouch;
    else if (sg::Input::mouseButton(0))
      swipeDelta = sg::Input::mousePosition() - startTouch;
  }

  if (std::abs(swipeDelta.x) > std::abs(swipeDelta.y)) {
    const float length = glm::length(swipeDelta);
    Rotate(swipeDelta.x < 0.0f ? -length : length);
  }
}

void SwipeRotate::Begin(const glm::vec2& at) {
  dragging = true;
  tap = true;
  startTouch = at;
}

void SwipeRotate::Reset() {
  startTouch = glm::vec2(0.0f);
  swipeDelta = glm::vec2(0.0f);
  dragging = false;
}

void SwipeRotate::Rotate(float amount) {
  if (screenCoof <= 0.0f) return;  // no screen size yet: nothing sensible to scale by
  gameObject().rotateSelf({0.0f, rotationCoof * sg::Time::deltaTime() * amount / screenCoof, 0.0f});
}
