#pragma once
// The place of a user-interface element inside its parent's rectangle (the canvas for top elements).
// Anchors are fractions of the parent (0,0 bottom left, 1,1 top right). With both anchors equal the
// element has `size`; with anchors apart it stretches between them, `size` adding to that span. The
// pivot (fraction of the element) sits at the anchor point plus `anchoredPosition`, in reference units.
// The object's local scale (x, y) scales the element about its pivot, children and text included, so a
// popup hidden at scale 0 neither shows nor catches presses.
//
// An element `onWindow` is laid out in the whole window instead of its parent: on a wide window it
// reaches over the side art beside the stage (a popup's dim, an advertisement's backdrop, a glow that
// slides in from the window's edge). It keeps the canvas's scale and its ancestors' scale (a dim under a
// popup hidden at scale 0 hides with it), and it and everything under it are drawn unclipped by the
// stage's edges.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/scene/Component.h"

namespace sg {

class Canvas;

class UiRect : public Component {
 public:
  static const ComponentType& staticType();

  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 size{100.0f};
  bool onWindow = false;

  // x, y, width, height in reference units of `parent` (same form); `scale` is the product of the
  // scales above this element, which its own offsets and size follow.
  glm::vec4 rectIn(const glm::vec4& parent, glm::vec2 scale = glm::vec2(1.0f)) const;
  // Where the element shows in a window of this size, found in one walk up to its canvas.
  struct Placement {
    glm::vec4 rect{0.0f};        // window pixels, origin bottom left; zero when not under a canvas
    glm::vec2 scale{1.0f};       // product of the local scales from the canvas down, itself included
    float rotation = 0.0f;       // degrees about the screen's normal (images show it; layout ignores it)
    float pixelsPerUnit = 1.0f;  // the canvas's reference units to window pixels
    bool onWindow = false;       // it or an ancestor is laid out on the window: not clipped by the stage
  };
  Placement placement(int width, int height) const;
  // placement(width, height).rect
  glm::vec4 screenRect(int width, int height) const;
  Canvas* canvas() const;

 private:
  static void placeDown(const GameObject* o, const GameObject* canvas, const glm::vec4& window,
                        glm::vec4& rect, Placement& out);
};

}  // namespace sg
