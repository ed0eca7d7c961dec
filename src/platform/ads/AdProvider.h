#pragma once
// The network behind the advertising layer (MobileAds, RewardedAd, InterstitialAd). A provider may call
// back from any thread and at any time; the layer moves every notification onto the main thread at a
// frame boundary. A provider reports at most one reward per showing, and before that showing's close.
#include <functional>
#include <string>

namespace sg {

enum class AdFormat { Rewarded, Interstitial };

class AdProvider {
 public:
  virtual ~AdProvider() = default;
  virtual void initialize(std::function<void()> done) = 0;
  // `done(true)` once the advertisement can be shown, `done(false)` when the load failed; a load that
  // never completes never calls it.
  virtual void load(AdFormat format, const std::string& unitId, std::function<void(bool loaded)> done) = 0;
  // Shows a loaded advertisement over the game.
  virtual void show(AdFormat format, const std::string& unitId, std::function<void()> rewarded,
                    std::function<void()> closed) = 0;
};

}  // namespace sg
