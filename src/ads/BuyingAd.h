#pragma once
// The rewarded advertisement of the decoration shop. One advertisement object serves the whole run;
// this component loads it, shows it on request and announces an earned reward through AdIsWatched.
//
// AdIsWatched is how a rewarded purchase is committed: the shop subscribes before calling ShowAd()
// and removes itself when notified. Subscribe with the component as owner, e.g.
//   BuyingAd::AdIsWatched.add(this, &ClickAbleDecore::CommitBuy);
// so that a subscription left pending never reaches a destroyed component.
#include <memory>

#include "platform/ads/RewardedAd.h"
#include "platform/core/StaticState.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/scene/Handle.h"

class BuyingAd : public sg::Component {
 public:
  static const sg::ComponentType& staticType();

  // Never destroyed: an advertisement's events must not outlive the event registry at program exit.
  static inline sg::Resettable<std::shared_ptr<sg::RewardedAd>>& ad =
      *new sg::Resettable<std::shared_ptr<sg::RewardedAd>>(nullptr);
  static inline sg::Event<> AdIsWatched;
  // Shown from a request that finds the advertisement unloaded until its load ends: says the press
  // was heard. Optional.
  sg::Handle<sg::GameObject> loadingNote;

  // The current advertisement, created for the rewarded unit identifier if there is none.
  static std::shared_ptr<sg::RewardedAd> RequestAd();
  static void LoadAd();
  // Shows the advertisement if it is loaded; otherwise starts loading it, with the loading note up until
  // the load ends (the player asks again once it has loaded).
  void ShowAd();

 protected:
  void onFirstRun() override;
  void onDestroyed() override;

 private:
  static std::shared_ptr<sg::RewardedAd> NewAd();
  void HandleUserEarnedReward();
  void HandleAdClosed();
  void HandleLoadEnded();
  void ShowLoading(bool loading);
  void Subscribe(sg::RewardedAd& to);
  void Unsubscribe(sg::RewardedAd& from);
};
