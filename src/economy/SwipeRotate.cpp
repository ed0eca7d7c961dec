/*
 * Polls a PressTracker every frame and turns the object by the drag it reports. onFirstRun takes
 * the screen scale that Rotate divides by.
 */
#include "economy/SwipeRotate.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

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
  press_.update();
  const glm::vec2 delta = press_.delta();
  // The sign of x picks the direction and the full length sets the rate: (-40, 30) passes -50,
  // while (-30, 40) is ignored as mostly vertical.
  if (std::abs(delta.x) > std::abs(delta.y)) {
    const float length = glm::length(delta);
    Rotate(delta.x < 0.0f ? -length : length);
  }
}

void SwipeRotate::Rotate(float amount) {
  if (screenCoof <= 0.0f) return;  // no screen size yet: nothing sensible to scale by
  // With rotationCoof 100, a frame time of 0.02, a 50 pixel drag and a 1000 pixel side, the turn
  // is 0.1 degrees.
  gameObject().rotateSelf({0.0f, rotationCoof * sg::Time::deltaTime() * amount / screenCoof, 0.0f});
}
