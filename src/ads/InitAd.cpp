#include "InitAd.h"

#include "platform/ads/MobileAds.h"
#include "platform/scene/Fields.h"

const sg::ComponentType& InitAd::staticType() {
  static const auto type = sg::ComponentType::of<InitAd>("InitAd", [](sg::Fields<InitAd>&) {});
  return type;
}

void InitAd::onFirstRun() {
  if (isInitilized) return;
  // The result is not needed: advertisements load whether or not initialisation has finished.
  sg::MobileAds::initialize([] {});
  isInitilized = true;
}
