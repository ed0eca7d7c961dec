/*
 * Passes a tap on one star to its row with the star's index, and lights the star when told to,
 * through an animator found among its children and kept.
 */
#include "ads/Star.h"

#include "ads/Stars.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"

const sg::ComponentType& Star::staticType() {
  static const auto type = sg::ComponentType::of<Star>("Star", [](sg::Fields<Star>& f) {
    f.field("starsHolder", &Star::starsHolder);
    f.field("id", &Star::id, sg::kNotNegative);
    f.method("OnClickStar", &Star::OnClickStar);
  });
  return type;
}

void Star::onFirstRun() { Controller(); }

sg::Animator* Star::Controller() {
  // While none is found the search repeats on the next call, and Active() then does nothing.
  if (!animator_) animator_ = gameObject().getComponentInChildren<sg::Animator>(true);
  return animator_.get();
}

void Star::OnClickStar() {
  if (Stars* row = starsHolder.get()) row->ClickListener(id);
}

void Star::SetHolder(Stars* holder, int index) {
  starsHolder = holder;
  id = index;
}

void Star::Active() {
  if (sg::Animator* controller = Controller()) controller->setBool("Active", true);
}
