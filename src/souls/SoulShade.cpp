/*
 * Moves `amount_` towards 0 or 1 and writes the shade blended from it to the soul's renderers. Dim
 * sets the direction and enables the component; onFrame then advances until the target is reached
 * and disables it again. A reversal halfway carries on from the current amount, so the look does
 * not jump.
 */
#include "souls/SoulShade.h"

#include <algorithm>
#include <glm/common.hpp>

#include "platform/render/MeshRenderer.h"
#include "platform/render/PictureRenderer.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

const sg::ComponentType& SoulShade::staticType() {
  static const auto type = sg::ComponentType::of<SoulShade>("SoulShade", [](sg::Fields<SoulShade>& f) {
    f.field("brightness", &SoulShade::brightness);
    f.field("saturation", &SoulShade::saturation);
    f.field("lift", &SoulShade::lift);
    f.field("fadeTime", &SoulShade::fadeTime);
    f.observe("dimmed", [](const SoulShade& s) { return s.dimmed_; });
    f.observe("amount", [](const SoulShade& s) { return s.amount_; });
  });
  return type;
}

void SoulShade::Dim(bool dimmed, bool atOnce) {
  dimmed_ = dimmed;
  const float target = dimmed ? 1.0f : 0.0f;
  // A fadeTime of zero or less is settled here, which keeps it out of the division in onFrame.
  if (atOnce || fadeTime <= 0.0f) {
    amount_ = target;
    apply();
  }
  setEnabled(amount_ != target);
}

void SoulShade::onFrame() {
  const float target = dimmed_ ? 1.0f : 0.0f;
  const float step = sg::Time::deltaTime() / fadeTime;
  // The clamp lands exactly on the target, so the equality test below can end the fade: with
  // fadeTime 0.25, frames of 0.1 s give 0.4, 0.8, 1.
  amount_ = amount_ < target ? std::min(target, amount_ + step) : std::max(target, amount_ - step);
  apply();
  if (amount_ == target) setEnabled(false);
}

// Hidden parts (a tail, horns or a halo the card has not shown yet) are shaded too, so they show in the
// soul's shade when they appear.
void SoulShade::apply() const {
  const sg::Shade shade{glm::mix(1.0f, brightness, amount_), glm::mix(1.0f, saturation, amount_),
                        glm::mix(0.0f, lift, amount_)};
  const sg::GameObject& self = gameObject();
  for (sg::MeshRenderer* renderer : self.getComponentsInChildren<sg::MeshRenderer>(true))
    renderer->shade = shade;
  for (sg::PictureRenderer* picture : self.getComponentsInChildren<sg::PictureRenderer>(true))
    picture->shade = shade;
}
