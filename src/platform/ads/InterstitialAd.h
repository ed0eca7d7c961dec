#pragma once
// An interstitial advertisement for one unit identifier: load it, ask whether it is loaded, show it.
// `adLoaded` runs on the main thread at a frame boundary when a load succeeds. After a showing ends
// the object can be loaded again.
#include <memory>
#include <string>

#include "FullScreenAd.h"
#include "platform/scene/Event.h"

namespace sg {

class InterstitialAd : public FullScreenAd {
 public:
  static std::shared_ptr<InterstitialAd> create(std::string unitId);

  Event<> adLoaded;

 private:
  explicit InterstitialAd(std::string unitId) : FullScreenAd(AdFormat::Interstitial, std::move(unitId)) {}
  void loadSucceeded() override { adLoaded.raise(); }
};

}  // namespace sg
