/*
 * Moves a panel between a parked and a laid-out position, driven by one flag, anotherOneShowed.
 * View and Leave only change the time owed in `delay`; the Viewer routine runs it down and clears
 * the flag, while onFrame follows the flag by sliding or, under reduced motion, by fading.
 */
#include "Shines.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/core/Motion.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Time.h"
#include "registry/LinkManager.h"

const sg::ComponentType& Shines::staticType() {
  static const auto type = sg::ComponentType::of<Shines>("Shines", [](sg::Fields<Shines>& f) {
    f.field("isHeaven", &Shines::isHeaven);
    f.field("speed", &Shines::speed);
    f.field("delay", &Shines::delay);
    f.field("hidden", &Shines::hidden);
    f.observe("anotherOneShowed", [](const Shines& s) { return s.anotherOneShowed; });
    f.observe("viewed", [](const Shines& s) { return s.viewed(); });
  });
  return type;
}

void Shines::onFirstRun() {
  if (isHeaven) {
    LinkManager::heavenShine = sg::Handle<Shines>(this);
  } else {
    LinkManager::hellShine = sg::Handle<Shines>(this);
  }
  panel_ = getComponent<sg::UiRect>();
  if (!panel_) throw std::runtime_error("Shines needs a UiRect on its object");
  viewed_ = panel_->anchoredPosition;
  // From here on `hidden` is a position, not an offset: a panel laid out at (0, 100) with offset
  // (-500, 0) parks at (-500, 100). Running this twice would add the place twice.
  hidden = hidden + viewed_;
  panel_->anchoredPosition = hidden;
}

void Shines::fadeFrame(sg::UiRect& panel) {
  if (!fade_.active()) {
    fade_.capture(gameObject());
    // A panel caught anywhere but its parked place, even halfway through a slide, starts the fade
    // as fully shown.
    shown_ = panel.anchoredPosition == hidden ? 0.0f : 1.0f;
  }
  const float step = sg::Time::deltaTime() / kFadeSeconds;
  shown_ = std::clamp(shown_ + (anotherOneShowed ? step : -step), 0.0f, 1.0f);
  fade_.apply(shown_);
  // The panel stays in place until the fade-out reaches 0 and only then jumps to its parked
  // position.
  panel.anchoredPosition = shown_ > 0.0f ? viewed_ : hidden;
}

void Shines::View() {
  delay += 2.0f;
  // Only one Viewer may run, or two would drain `delay` at double speed. A verdict during the
  // display just lengthens the running loop: 0.5 s left becomes 2.5 s.
  if (!anotherOneShowed) startRoutine(Viewer());
}

// The flag drops when Viewer next wakes from its 0.1 s wait, not at once.
void Shines::Leave() { delay = 0.0f; }

sg::Routine Shines::Viewer() {
  anotherOneShowed = true;
  while (delay > 0.0f) {
    delay -= 0.1f;
    co_await sg::waitSeconds(0.1);
  }
  delay = 0.0f;
  anotherOneShowed = false;
}

void Shines::onFrame() {
  sg::UiRect* panel = panel_.get();
  if (!panel) return;
  if (sg::Motion::reduced) {
    fadeFrame(*panel);
    return;
  }
  if (fade_.active()) {
    fade_.restore();
    shown_ = 0.0f;
  }
  const glm::vec2 target = anotherOneShowed ? viewed_ : hidden;
  const glm::vec2 start = anotherOneShowed ? hidden : viewed_;
  const float span = glm::distance(viewed_, hidden);
  // With both ends in one place there is no direction, and normalize would divide by zero.
  if (span <= 0.0f) {
    panel->anchoredPosition = target;
    return;
  }
  // Always along the straight line between the two end points, whatever the current position.
  const glm::vec2 step = glm::normalize(target - start) * speed * sg::Time::deltaTime();
  const glm::vec2 next = panel->anchoredPosition + step;
  // Progress is measured from the start point, so a step that reaches or passes the full span
  // lands exactly on the target, and later frames hold it there.
  panel->anchoredPosition = glm::distance(start, next) < span ? next : target;
}
