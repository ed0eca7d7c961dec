#include "BuyingAd.h"

#include "platform/ads/AdRequest.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/store/Settings.h"

const sg::ComponentType& BuyingAd::staticType() {
  static const auto type = sg::ComponentType::of<BuyingAd>("BuyingAd", [](sg::Fields<BuyingAd>& f) {
    f.field("loadingNote", &BuyingAd::loadingNote);
    f.method("ShowAd", &BuyingAd::ShowAd);
  });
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

void BuyingAd::ShowAd() {
  const auto current = RequestAd();
  if (current->isLoaded()) {
    ShowLoading(false);
    current->show();
    return;
  }
  // The press is heard at once; the player asks again once the advertisement is ready.
  ShowLoading(true);
  LoadAd();  // nothing new while a load is under way
}

void BuyingAd::HandleLoadEnded() { ShowLoading(false); }

void BuyingAd::ShowLoading(bool loading) {
  if (sg::GameObject* note = loadingNote.get()) note->setActive(loading);
}

void BuyingAd::HandleUserEarnedReward() { AdIsWatched.raise(); }

void BuyingAd::HandleAdClosed() {
  // A shown advertisement cannot be shown again: move on to a fresh one, loaded by the next LoadAd().
  ShowLoading(false);
  if (ad.get()) Unsubscribe(*ad.get());
  ad = NewAd();
  Subscribe(*ad.get());
}

void BuyingAd::Subscribe(sg::RewardedAd& to) {
  to.rewardEarned.add(this, &BuyingAd::HandleUserEarnedReward);
  to.adClosed.add(this, &BuyingAd::HandleAdClosed);
  to.adLoaded.add(this, &BuyingAd::HandleLoadEnded);
  to.adFailedToLoad.add(this, &BuyingAd::HandleLoadEnded);
}

void BuyingAd::Unsubscribe(sg::RewardedAd& from) {
  from.rewardEarned.remove(this, &BuyingAd::HandleUserEarnedReward);
  from.adClosed.remove(this, &BuyingAd::HandleAdClosed);
  from.adLoaded.remove(this, &BuyingAd::HandleLoadEnded);
  from.adFailedToLoad.remove(this, &BuyingAd::HandleLoadEnded);
}
