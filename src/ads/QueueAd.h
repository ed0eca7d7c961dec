#pragma once
// The interstitial advertisement of the gate: every second press of the next-level button in a run asks
// for it. It is shown at once when loaded, otherwise as soon as its load completes, wherever the player
// is by then. One advertisement object and the press count serve the whole run.
#include <memory>

#include "platform/ads/InterstitialAd.h"
#include "platform/core/StaticState.h"
#include "platform/scene/Component.h"

class QueueAd : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  static constexpr int showQueue = 2;
  static inline sg::Resettable<int> currentQueue{0};
  // Never destroyed: an advertisement's events must not outlive the event registry at program exit.
  static inline sg::Resettable<std::shared_ptr<sg::InterstitialAd>>& ad =
      *new sg::Resettable<std::shared_ptr<sg::InterstitialAd>>(nullptr);

  static void RequestAd();
  static void LoadAd();
  static void ShowAd();
  void NextLevelButton_NextLevel();

 protected:
  void onFirstRun() override;

 private:
  // Uses only the static fields, so a load that completes after the gate scene is gone still shows the
  // advertisement and never reaches a destroyed component.
  static void ShowAdOnLoad();
};
