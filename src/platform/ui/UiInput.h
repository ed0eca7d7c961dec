#pragma once
// Turns presses into button clicks. A press picks the topmost shown element under the pointer (canvases
// by sort order, then later in the hierarchy over earlier); if that element belongs to a button, a
// release over the same button clicks it, or, when the button cannot be clicked now, refuses the press
// (Button::refused). An image that is not part of a button blocks the press.
//
// A press that begins on a button, or while a modal canvas is shown, is the interface's from the frame
// it begins to the frame it ends: the game below never sees it, so the finger that closes a popup does
// not also tap or swipe the scene that the popup uncovers. A phone's finger ends a frame after the mouse
// that SDL makes of it; the press lasts until both have let go.
//
// A named key going down clicks the topmost button that answers it (Button::key) and could be pressed
// now: shown at a size, clickable, and not under a shown modal canvas. Like a press on a button, the key
// is then the interface's until it is released: the Enter that presses NEXT does not also open the card
// of the queue it starts.
#include <glm/vec2.hpp>

#include "platform/core/Input.h"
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
  // The button that a press at `point` (window pixels) would click, or nullptr.
  Button* buttonAt(const glm::vec2& point) const;
  // The button that `key` going down would click, or nullptr.
  Button* buttonForKey(Key key) const;
  // Whether the pointer is over a shown element that catches presses.
  bool pointerOverUi(const glm::vec2& point) const;
  // Whether a modal canvas is shown (see Canvas::modal).
  bool modalShown() const;
  // A modal canvas is shown, or the press under way began on a button or under a modal canvas.
  bool holdsInput() const override;

 private:
  // The shown, enabled button under `point`, whether or not it can be clicked now, or nullptr.
  Button* shownButtonAt(const glm::vec2& point) const;
  // Follows who owns the frame's press: it begins, goes on or has ended.
  void trackPressOwner(const InputFrame& in);

  World& world_;
  Handle<Button> pressed_;
  bool pressHeld_ = false;  // the press under way belongs to the interface
  unsigned keysHeld_ = 0;   // keys that clicked a button and are still down (InputFrame::keyBit)
};

}  // namespace sg
