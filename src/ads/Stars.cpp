/*
 * Turns one tap into a timed sequence. onFirstRun hands the stars their positions in starsHolding,
 * a tapped star gives its position back to ClickListener, and that starts Turner with it. The flag
 * clickGetted holds the one-tap rule between these steps.
 */
#include "ads/Stars.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/store/Settings.h"
#include "platform/store/Url.h"

const sg::ComponentType& Stars::staticType() {
  static const auto type = sg::ComponentType::of<Stars>("Stars", [](sg::Fields<Stars>& f) {
    f.field("delay", &Stars::delay);
    f.field("delayThanks", &Stars::delayThanks);
    f.field("starsHolding", &Stars::starsHolding);
    f.field("thankYou", &Stars::thankYou);
    f.observe("linkMarket", [](const Stars& s) { return s.linkMarket; });
    f.observe("clickGetted", [](const Stars& s) { return s.clickGetted; });
    f.method("ClickListener", &Stars::ClickListener);
  });
  return type;
}

void Stars::onFirstRun() {
  linkMarket = sg::Settings::get().storePageUrl;
  closeButton = gameObject().getComponentInParent<CloseButton>();
  for (size_t i = 0; i < starsHolding.size(); ++i)
    if (Star* star = starsHolding[i].get()) star->SetHolder(this, int(i));
  clickGetted = false;
}

void Stars::ClickListener(int id) {
  if (clickGetted) return;
  // Refused before the flag is set, so a bad index does not use up the one tap; Turner relies on
  // this check when it indexes the row.
  if (id < 0 || id >= int(starsHolding.size())) {
    sg::log::warning("Stars: no star " + std::to_string(id) + " in the row");
    return;
  }
  clickGetted = true;
  startRoutine(Turner(id));
}

// With the default delays, a tap on star 2 lights stars 0, 1 and 2 at about 0, 0.2 and 0.4 s,
// starts the thank-you at 1.6 s and closes at 2.6 s.
sg::Routine Stars::Turner(int id) {
  for (int i = 0; i <= id; ++i) {
    if (Star* star = starsHolding[size_t(i)].get()) star->Active();
    co_await sg::waitSeconds(delay);
  }
  co_await sg::waitSeconds(WAIT_STAR);
  if (id >= HIGH_RATING) {
    sg::openUrl(linkMarket);
    // The prompt is the row's parent; removing it ends this routine with the row.
    sg::GameObject* prompt = gameObject().parent();
    sg::World::current().destroy(prompt ? prompt : &gameObject());
    co_return;
  }
  co_await sg::waitSeconds(delayThanks * 0.5f);
  for (const auto& part : thankYou)
    if (sg::Animator* animation = part.get()) animation->setBool("Active", true);
  co_await sg::waitSeconds(delayThanks);
  if (CloseButton* close = closeButton.get()) close->Close();
}
