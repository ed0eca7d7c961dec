#pragma once
// platform/ui owns the user interface: canvases, rectangles, images, texts, buttons, sliders and press
// routing.
//
// A drawing surface for the user interface. Its children with a UiRect are laid out in reference units
// (portrait 1080 x 1920 by default) and scaled to the window by one factor, the largest at which the
// whole reference area fits; anchors then stretch to the window's real edges. Disabling the canvas
// hides it and stops its buttons.
#include <glm/vec4.hpp>

#include "platform/scene/Component.h"

namespace sg {

class Canvas : public Component {
 public:
  static const ComponentType& staticType();

  float referenceWidth = 1080.0f;
  float referenceHeight = 1920.0f;
  int sortOrder = 0;  // higher draws later, over lower ones
  // While a modal canvas is shown, only its own buttons take presses: the game below it sees no pointer
  // or key input at all (a full-screen advertisement, say).
  bool modal = false;

  // Reference units to window pixels for a window of this size.
  float scaleFor(int width, int height) const;

  // Installs the world's press routing: presses reach buttons only through a canvas.
  void onEnabled() override;
};

}  // namespace sg
