/*
 * Counts frames and, at every kFrames-th one, turns the wall time since the previous refresh into
 * a rate through Line. onFirstRun starts the first span; onFrame starts each later one by
 * resetting since_ and frames_ together.
 */
#include "FpsLabel.h"

#include <cmath>

#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace dev {

const sg::ComponentType& FpsLabel::staticType() {
  static const auto type = sg::ComponentType::of<FpsLabel>(
      "FpsLabel", [](sg::Fields<FpsLabel>& f) { f.field("label", &FpsLabel::label); });
  return type;
}

std::string FpsLabel::Line(int frames, double seconds) {
  // The negated test also catches NaN. With valid input, 30 frames in 0.5 seconds give "Fps: 60".
  if (frames <= 0 || !(seconds > 0.0)) return "Fps: -";
  return "Fps: " + std::to_string(static_cast<long>(std::lround(frames / seconds)));
}

void FpsLabel::onFirstRun() {
  if (!label) label = gameObject().getComponent<sg::Text>();
  if (sg::Text* t = label.get()) t->text = "Fps: -";
  since_ = Clock::now();
  frames_ = 0;
}

void FpsLabel::onFrame() {
  if (++frames_ < kFrames) return;
  const Clock::time_point now = Clock::now();
  if (sg::Text* t = label.get()) {
    t->text = Line(frames_, std::chrono::duration<double>(now - since_).count());
    // The window renderer counts what the frame cost it; headless runs draw nothing.
    const int calls = sg::World::current().renderStats().drawCalls;
    if (calls > 0) t->text += "\n" + std::to_string(calls) + " draw calls";
  }
  // Reuses the time read above, so the cost of updating the text counts in the next span.
  since_ = now;
  frames_ = 0;
}

}  // namespace dev
