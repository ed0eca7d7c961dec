#include "Swipe.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "platform/Fields.h"
#include "platform/Input.h"

const sg::ComponentType& Swipe::staticType() {
  static const auto type = sg::ComponentType::of<Swipe>("Swipe", [](sg::Fields<Swipe>& f) {
    f.observe("dragging", [](const Swipe&) { return bool(Swipe::dragging); });
    f.observe("tap", [](const Swipe& s) { return s.tap(); });
    f.observe("startTouch", [](const Swipe& s) { return s.startTouch(); });
    f.observe("swipeDelta", [](const Swipe& s) { return s.swipeDelta(); });
  });
  return type;
}

void Swipe::Reset() {
  startTouch_ = glm::vec2(0.0f);
  swipeDelta_ = glm::vec2(0.0f);
  dragging = false;
}

void Swipe::onFrame() {
  using sg::Input;
  tap_ = false;

  if (Input::mouseButtonDown(0)) {
    dragging = true;
    tap_ = true;
    startTouch_ = Input::mousePosition();
  } else if (Input::mouseButtonUp(0)) {
    Reset();
  }

  // Only the first touch starts, ends or steers a press. A phone also reports it as the mouse; both
  // paths then agree on the start.
  if (Input::touchCount() > 0) {
    const sg::Touch& first = Input::touch(0);
    if (first.phase == sg::TouchPhase::Began) {
      dragging = true;
      tap_ = true;
      startTouch_ = first.position;
    } else if (first.phase == sg::TouchPhase::Ended || first.phase == sg::TouchPhase::Cancelled) {
      Reset();
    }
  }

  swipeDelta_ = glm::vec2(0.0f);
  if (dragging) {
    if (Input::touchCount() > 0) {
      swipeDelta_ = Input::touch(0).position - startTouch_;
    } else if (Input::mouseButton(0)) {
      swipeDelta_ = Input::mousePosition() - startTouch_;
    }
  }

  if (glm::length(swipeDelta_) > kThreshold) {
    if (std::abs(swipeDelta_.x) > std::abs(swipeDelta_.y)) swipeDir.raise(swipeDelta_.x < 0.0f ? -1 : 1);
    // A mostly vertical drag ends the press without a swipe.
    Reset();
  }
}
