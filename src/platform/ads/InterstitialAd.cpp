/*
 * Creates interstitials already owned by a shared_ptr, which FullScreenAd::show() needs.
 */
#include "InterstitialAd.h"

namespace sg {

std::shared_ptr<InterstitialAd> InterstitialAd::create(std::string unitId) {
  return std::shared_ptr<InterstitialAd>(new InterstitialAd(std::move(unitId)));
}

}  // namespace sg
