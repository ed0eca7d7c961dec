/*
 * Each frame gathers the positions being pressed, then walks the child rings and gives each one
 * with a UiRect the next position, hiding those left over. No state is kept between frames, so a
 * ring follows a place in the touch list, not a particular finger.
 */
#include "TouchIndicator.h"

#include <vector>

#include "platform/core/Input.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiRect.h"

namespace dev {

const sg::ComponentType& TouchIndicator::staticType() {
  static const auto type =
      sg::ComponentType::of<TouchIndicator>("TouchIndicator", [](sg::Fields<TouchIndicator>&) {});
  return type;
}

void TouchIndicator::onFrame() {
  std::vector<glm::vec2> pressed;
  for (const sg::Touch& t : sg::Input::touches())
    if (t.phase != sg::TouchPhase::Ended && t.phase != sg::TouchPhase::Cancelled)
      pressed.push_back(t.position);
  // A mouse alone (a desktop) shows its press too; a phone reports the finger as both.
  if (pressed.empty() && sg::Input::mouseButton(0)) pressed.push_back(sg::Input::mousePosition());
  const sg::World& world = sg::World::current();
  const sg::Canvas* canvas = gameObject().getComponentInParent<sg::Canvas>();
  const float perUnit = canvas ? canvas->scaleFor(world.screenWidth(), world.screenHeight()) : 1.0f;
  size_t used = 0;
  for (sg::GameObject* ring : gameObject().children()) {
    sg::UiRect* rect = ring->getComponent<sg::UiRect>();
    if (!rect) continue;
    const bool shown = used < pressed.size();
    if (shown) {
      // With both anchors at zero the offset counts from the parent's zero corner. Dividing by the
      // canvas scale turns it into canvas units: at scale 2, a press at 300 lands at 150.
      rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
      rect->anchoredPosition = pressed[used] / perUnit;
    }
    ring->setActive(shown);
    ++used;
  }
}

}  // namespace dev
