/*
 * Declares the layout fields of a UI rectangle and resolves them to window coordinates, by
 * applying rectIn() from the canvas down to the element.
 */
#include "UiRect.h"

#include "Canvas.h"
#include "Fields.h"

namespace sg {

const ComponentType& UiRect::staticType() {
  static const auto type = ComponentType::of<UiRect>("UiRect", [](Fields<UiRect>& f) {
    f.field("anchorMin", &UiRect::anchorMin);
    f.field("anchorMax", &UiRect::anchorMax);
    f.field("pivot", &UiRect::pivot);
    f.field("anchoredPosition", &UiRect::anchoredPosition);
    f.field("size", &UiRect::size);
  });
  return type;
}

glm::vec4 UiRect::rectIn(const glm::vec4& parent) const {
  const glm::vec2 origin{parent.x, parent.y};
  const glm::vec2 extent{parent.z, parent.w};
  const glm::vec2 a0 = origin + anchorMin * extent;
  const glm::vec2 a1 = origin + anchorMax * extent;
  // The size adds to the distance between the anchors, so it is the full size only where they
  // coincide. With both anchors at 1, pivot 0.5, parent width 1080, position -170 and size 300,
  // the left edge is 1080 - 170 - 150 = 760.
  const glm::vec2 span = (a1 - a0) + size;
  const glm::vec2 anchorPoint = a0 + (a1 - a0) * pivot;
  const glm::vec2 corner = anchorPoint + anchoredPosition - pivot * span;
  return {corner.x, corner.y, span.x, span.y};
}

Canvas* UiRect::canvas() const { return gameObject().getComponentInParent<Canvas>(); }

glm::vec4 UiRect::screenRect(int width, int height) const {
  Canvas* c = canvas();
  if (!c) return glm::vec4(0.0f);
  const float scale = c->scaleFor(width, height);
  // Rectangles of the chain from the canvas down to this element, in reference units.
  std::vector<const UiRect*> chain;
  for (const GameObject* o = &gameObject(); o && o != &c->gameObject(); o = o->parent())
    if (const UiRect* r = o->getComponent<UiRect>()) chain.push_back(r);
  glm::vec4 rect{0.0f, 0.0f, float(width) / scale, float(height) / scale};
  // Collected from the element upwards, so walked backwards: each rectangle needs its parent's
  // first. Objects without a UiRect are skipped.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) rect = (*it)->rectIn(rect);
  return rect * scale;
}

}  // namespace sg
