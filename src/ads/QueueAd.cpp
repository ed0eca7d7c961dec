#include "QueueAd.h"

#include "gate/NextLevelButton.h"
#include "platform/ads/AdRequest.h"
#include "platform/scene/Fields.h"
#include "platform/store/Settings.h"

const sg::ComponentType& QueueAd::staticType() {
  static const auto type = sg::ComponentType::of<QueueAd>("QueueAd", [](sg::Fields<QueueAd>&) {});
  return type;
}

void QueueAd::RequestAd() { ad = sg::InterstitialAd::create(sg::Settings::get().interstitialAdUnitId); }

void QueueAd::LoadAd() {
  if (!ad.get()) RequestAd();
  ad.get()->load(sg::AdRequest{});
}

void QueueAd::onFirstRun() {
  if (!ad.get()) RequestAd();
  LoadAd();
  NextLevelButton::NextLevel.add(this, &QueueAd::NextLevelButton_NextLevel);
}

void QueueAd::NextLevelButton_NextLevel() {
  currentQueue = currentQueue + 1;
  if (currentQueue >= showQueue) {
    ShowAd();
    currentQueue = 0;
  }
}

void QueueAd::ShowAd() {
  if (ad.get() && ad.get()->isLoaded()) {
    ad.get()->show();
    return;
  }
  if (!ad.get()) RequestAd();
  // One pending handler at most: a second request before the load completes must not leave a handler
  // behind that would show an advertisement nobody asked for after some later load.
  ad.get()->adLoaded.remove(&QueueAd::ShowAdOnLoad);
  ad.get()->adLoaded.add(&QueueAd::ShowAdOnLoad);
  LoadAd();
}

void QueueAd::ShowAdOnLoad() {
  if (ad.get()) ad.get()->adLoaded.remove(&QueueAd::ShowAdOnLoad);
  ShowAd();
}
