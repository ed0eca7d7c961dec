#include "BuyingAd.h"

#include "platform/ads/AdRequest.h"
#include "platform/scene/Fields.h"
#include "platform/scene/GameObject.h"
#include "platform/store/Settings.h"

const sg::ComponentType& BuyingAd::staticType() {
  static const auto type = sg::ComponentType::of<BuyingAd>("BuyingAd", [](sg::Fields<BuyingAd>& f) {
    f.field("loadingNote", &BuyingAd::loadingNote);
    f.observe("waitingToShow", [](const BuyingAd& b) { return b.waitingToShow(); });
    f.method("ShowAd", &BuyingAd::ShowAd);
  });
  return type;
}

std::shared_ptr<sg::RewardedAd> BuyingAd::NewAd() {
  return sg::RewardedAd::create(sg::Settings::get().rewardedAdUnitId);
}

std::shared_ptr<sg::RewardedAd> BuyingAd::RequestAd() {
  if (!ad.get()) ad = NewAd();
  return ad.get();
}

void BuyingAd::LoadAd() { RequestAd()->load(sg::AdRequest{}); }

void BuyingAd::onFirstRun() {
  LoadAd();
  Subscribe(*ad.get());
}

void BuyingAd::onDestroyed() {
  if (ad.get()) Unsubscribe(*ad.get());
}

void BuyingAd::ShowAd() {
  const auto current = RequestAd();
  if (current->isLoaded()) {
    WaitToShow(false);
    current->show();
    return;
  }
  WaitToShow(true);
  LoadAd();  // nothing new while a load is under way
}

void BuyingAd::HandleAdLoaded() {
  if (!showOnLoad_) return;
  ShowAd();
}

void BuyingAd::HandleAdFailedToLoad() { WaitToShow(false); }

void BuyingAd::WaitToShow(bool waiting) {
  showOnLoad_ = waiting;
  if (sg::GameObject* note = loadingNote.get()) note->setActive(waiting);
}

void BuyingAd::HandleUserEarnedReward() { AdIsWatched.raise(); }

void BuyingAd::HandleAdClosed() {
  // A shown advertisement cannot be shown again: move on to a fresh one, loaded by the next LoadAd().
  WaitToShow(false);
  if (ad.get()) Unsubscribe(*ad.get());
  ad = NewAd();
  Subscribe(*ad.get());
}

void BuyingAd::Subscribe(sg::RewardedAd& to) {
  to.rewardEarned.add(this, &BuyingAd::HandleUserEarnedReward);
  to.adClosed.add(this, &BuyingAd::HandleAdClosed);
  to.adLoaded.add(this, &BuyingAd::HandleAdLoaded);
  to.adFailedToLoad.add(this, &BuyingAd::HandleAdFailedToLoad);
}

void BuyingAd::Unsubscribe(sg::RewardedAd& from) {
  from.rewardEarned.remove(this, &BuyingAd::HandleUserEarnedReward);
  from.adClosed.remove(this, &BuyingAd::HandleAdClosed);
  from.adLoaded.remove(this, &BuyingAd::HandleAdLoaded);
  from.adFailedToLoad.remove(this, &BuyingAd::HandleAdFailedToLoad);
}
