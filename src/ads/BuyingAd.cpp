/*
 * Shows a rewarded advertisement on request and raises AdIsWatched once its reward is earned. The
 * first run loads an ad and subscribes to its events; closing it swaps in a fresh, unloaded one,
 * which the next ShowAd() starts loading.
 */
#include "BuyingAd.h"

#include "platform/ads/AdRequest.h"
#include "platform/scene/Fields.h"
#include "platform/store/Settings.h"

const sg::ComponentType& BuyingAd::staticType() {
  static const auto type = sg::ComponentType::of<BuyingAd>(
      "BuyingAd", [](sg::Fields<BuyingAd>& f) { f.method("ShowAd", &BuyingAd::ShowAd); });
  return type;
}

std::shared_ptr<sg::RewardedAd> BuyingAd::NewAd() {
  return sg::RewardedAd::create(sg::Settings::get().rewardedAdUnitId);
}

// Creates the ad on first need but does not subscribe to it; that is left to the caller.
std::shared_ptr<sg::RewardedAd> BuyingAd::RequestAd() {
  if (!ad.get()) ad = NewAd();
  return ad.get();
}

void BuyingAd::LoadAd() { RequestAd()->load(sg::AdRequest{}); }

void BuyingAd::onFirstRun() {
  LoadAd();
  Subscribe(*ad.get());
}

// The ad is shared and may outlive this component, so its handlers must go.
void BuyingAd::onDestroyed() {
  if (ad.get()) Unsubscribe(*ad.get());
}

// When nothing is loaded yet, this call only starts loading; showing takes another call.
void BuyingAd::ShowAd() {
  const auto current = RequestAd();
  if (current->isLoaded()) {
    current->show();
  } else {
    LoadAd();
  }
}

void BuyingAd::HandleUserEarnedReward() { AdIsWatched.raise(); }

void BuyingAd::HandleAdClosed() {
  // A shown advertisement cannot be shown again: move on to a fresh one, loaded by the next LoadAd().
  if (ad.get()) Unsubscribe(*ad.get());
  ad = NewAd();
  Subscribe(*ad.get());
}

void BuyingAd::Subscribe(sg::RewardedAd& to) {
  to.rewardEarned.add(this, &BuyingAd::HandleUserEarnedReward);
  to.adClosed.add(this, &BuyingAd::HandleAdClosed);
}

void BuyingAd::Unsubscribe(sg::RewardedAd& from) {
  from.rewardEarned.remove(this, &BuyingAd::HandleUserEarnedReward);
  from.adClosed.remove(this, &BuyingAd::HandleAdClosed);
}
