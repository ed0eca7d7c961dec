#pragma once
// An interstitial advertisement for one unit identifier: load it, ask whether it is loaded, show it.
// After a showing ends the object can be loaded again.
#include <memory>
#include <string>

#include "FullScreenAd.h"

namespace sg {

class InterstitialAd : public FullScreenAd {
 public:
  static std::shared_ptr<InterstitialAd> create(std::string unitId);

 private:
  explicit InterstitialAd(std::string unitId) : FullScreenAd(AdFormat::Interstitial, std::move(unitId)) {}
};

}  // namespace sg
