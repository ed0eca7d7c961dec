#pragma once
// Turns presses into button clicks. A press picks the topmost shown element under the pointer (canvases
// by sort order, then later in the hierarchy over earlier); if that element belongs to a button, a
// release over the same button clicks it. An image that is not part of a button blocks the press.
#include <glm/vec2.hpp>

#include "platform/scene/Handle.h"
#include "platform/scene/World.h"

namespace sg {

class Button;

class UiInput : public PressRouter {
 public:
  explicit UiInput(World& world) : world_(world) {}
  // The world's press routing, installed on first use.
  static UiInput& of(World& world);

  void processClicks() override;
  // The button that a press at `point` (window pixels) would hit, or nullptr.
  Button* buttonAt(const glm::vec2& point) const;
  // Whether the pointer is over a shown element that catches presses.
  bool pointerOverUi(const glm::vec2& point) const;
  // Whether a modal canvas is shown (see Canvas::modal).
  bool modalShown() const override;

 private:
  World& world_;
  Handle<Button> pressed_;
};

}  // namespace sg
