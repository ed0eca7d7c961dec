/*
 * Turns mouse and first-touch input into a tap flag, a start point and an offset, applying the
 * touch after the mouse so that it has the last word.
 */
#include "PressTracker.h"

#include "platform/core/Input.h"

namespace sg {

void PressTracker::update() {
  tap_ = false;
  if (Input::mouseButtonDown(0))
    begin(Input::mousePosition());
  else if (Input::mouseButtonUp(0))
    reset();

  // Only the first touch starts, ends or steers a press.
  if (Input::touchCount() > 0) {
    const Touch& first = Input::touch(0);
    if (first.phase == TouchPhase::Began)
      begin(first.position);
    else if (first.phase == TouchPhase::Ended || first.phase == TouchPhase::Cancelled)
      reset();
  }

  delta_ = glm::vec2(0.0f);
  // Measured after the press state is settled. A start of (100, 50) and a finger now at (130, 40)
  // give (30, -10).
  if (*dragging_) {
    if (Input::touchCount() > 0)
      delta_ = Input::touch(0).position - start_;
    else if (Input::mouseButton(0))
      delta_ = Input::mousePosition() - start_;
  }
}

void PressTracker::begin(const glm::vec2& at) {
  *dragging_ = true;
  tap_ = true;
  start_ = at;
}

void PressTracker::reset() {
  start_ = glm::vec2(0.0f);
  delta_ = glm::vec2(0.0f);
  *dragging_ = false;
}

}  // namespace sg
