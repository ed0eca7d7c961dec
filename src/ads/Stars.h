#pragma once
// The star row of the rating prompt. The first tap lights the stars up to the tapped one, one after
// another; from the fourth star on it opens the game's store page and removes the prompt, below that it
// plays the thank-you and closes the prompt. Later taps are ignored.
//
// The store page address is the build setting `storePageUrl`, copied into `linkMarket` on first run.
#include <string>
#include <vector>

#include "ads/Star.h"
#include "gate/CloseButton.h"
#include "platform/core/Routine.h"
#include "platform/render/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class Stars : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  // Pause after the last lit star, seconds.
  static constexpr float WAIT_STAR = 0.5f;
  // Taps on this star (0-based) or a later one count as a high rating.
  static constexpr int HIGH_RATING = 3;

  float delay = 0.2f;
  float delayThanks = 1.0f;
  std::vector<sg::Handle<Star>> starsHolding;
  std::vector<sg::Handle<sg::Animator>> thankYou;
  std::string linkMarket;

  sg::Handle<CloseButton> closeButton;
  bool clickGetted = false;

  // Accepts the first tap on star `id`.
  void ClickListener(int id);

 protected:
  void onFirstRun() override;

 private:
  sg::Routine Turner(int id);
};
