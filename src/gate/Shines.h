#pragma once
// The heaven or hell shine: slides into view on a verdict, stays while verdicts keep coming (each adds
// two seconds) and slides back out, at the latest when the next card opens. With reduced motion it fades
// in and out where it is seen instead.
#include <glm/vec2.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/SubtreeFade.h"
#include "platform/ui/UiRect.h"

class Shines : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  bool isHeaven = true;
  float speed = 3000.0f;  // layout units per second
  float delay = 0.0f;     // seconds of display still owed
  bool anotherOneShowed = false;
  glm::vec2 hidden{0.0f};  // set as an offset from the laid-out place; the parked place once running

  // A verdict for this side.
  void View();
  // The next soul is up for inspection: what is owed is dropped and the shine slides away, so that it
  // never lies over the soul being read.
  void Leave();
  glm::vec2 viewed() const { return viewed_; }

 protected:
  void onFirstRun() override;
  void onFrame() override;

 private:
  sg::Routine Viewer();
  void fadeFrame(sg::UiRect& panel);
  // Seconds a fade in or out takes with reduced motion.
  static constexpr float kFadeSeconds = 0.25f;
  glm::vec2 viewed_{0.0f};
  sg::SubtreeFade fade_;
  float shown_ = 0.0f;  // with reduced motion: 0 out of sight to 1 in full view
  sg::Handle<sg::UiRect> panel_;
};
