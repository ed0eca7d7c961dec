#include "DragLean.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <utility>

#include "gate/CharacterTurn.h"
#include "gate/Swipe.h"
#include "platform/core/Motion.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Time.h"
#include "souls/CharacterProperties.h"
#include "souls/WalkTo.h"

namespace {
// Below this a released lean is over.
constexpr float kRest = 0.002f;
}  // namespace

const sg::ComponentType& DragLean::staticType() {
  static const auto type = sg::ComponentType::of<DragLean>("DragLean", [](sg::Fields<DragLean>& f) {
    f.field("swipe", &DragLean::swipe);
    f.field("queue", &DragLean::queue);
    f.field("heavenGlow", &DragLean::heavenGlow);
    f.field("hellGlow", &DragLean::hellGlow);
    f.field("slide", &DragLean::slide);
    f.field("lean", &DragLean::lean);
    f.field("glow", &DragLean::glow);
    f.field("springSeconds", &DragLean::springSeconds);
    f.observe("amount", [](const DragLean& d) { return d.amount(); });
  });
  return type;
}

void DragLean::onFrame() {
  CharacterTurn* turn = queue.get();
  CharacterProperties* head =
      turn && turn->next && !turn->passers.empty() ? turn->passers.front().get() : nullptr;
  if (head != leaning_.get()) {
    // A judged soul leaves as it leans; the next one starts upright.
    leaning_ = head;
    amount_ = applied_ = 0.0f;
  }
  const Swipe* s = swipe.get();
  if (head && s && s->isActiveAndEnabled() && Swipe::dragging) {
    amount_ = std::clamp(s->swipeDelta().x / Swipe::threshold(), -1.0f, 1.0f);
  } else if (amount_ != 0.0f) {
    // With reduced motion a released soul is back at once.
    const float dt = sg::Time::deltaTime();
    amount_ *= springSeconds > 0.0f && !sg::Motion::reduced ? std::exp(-dt / springSeconds) : 0.0f;
    if (std::abs(amount_) < kRest) amount_ = 0.0f;
  }
  // A soul still walking up to the head of the queue is left to its walk.
  const WalkTo* walk = head ? head->gameObject().getComponent<WalkTo>() : nullptr;
  if (head && !(walk && walk->enabled()) && amount_ != applied_) {
    applyTo(*head, amount_ - applied_);
    applied_ = amount_;
  }
  showGlows();
}

void DragLean::applyTo(CharacterProperties& soul, float change) {
  sg::GameObject& body = soul.gameObject();
  body.translate({change * slide, 0.0f, 0.0f});
  // About the camera's line of sight: the head goes the way of the drag (heaven is to the right, +x).
  body.setRotation(glm::angleAxis(glm::radians(-change * lean), glm::vec3(0.0f, 0.0f, 1.0f)) *
                   body.rotation());
}

// An unlit glow is not drawn at all.
void DragLean::showGlows() {
  for (auto [image, lit] : {std::pair{heavenGlow.get(), std::max(amount_, 0.0f)},
                            std::pair{hellGlow.get(), std::max(-amount_, 0.0f)}}) {
    if (!image) continue;
    image->color.a = lit * glow;
    if (image->enabled() != (lit > 0.0f)) image->setEnabled(lit > 0.0f);
  }
}
