#pragma once
// platform/ads owns the advertising SDK layer: initialisation, rewarded and interstitial advertisements, the
// built-in provider and its overlay.
//
// Entry point of the advertising layer: initialisation and the provider behind every advertisement.
// The built-in provider (HouseAdProvider) serves unless another is installed; resetting static state
// installs a fresh built-in one.
#include <functional>
#include <memory>

#include "AdProvider.h"

namespace sg {

class MobileAds {
 public:
  // `completed` runs on the main thread at a frame boundary once the provider is ready.
  static void initialize(std::function<void()> completed);
  static AdProvider& provider();
  static void setProvider(std::unique_ptr<AdProvider> provider);
};

}  // namespace sg
