#pragma once
// A rewarded advertisement for one unit identifier: load it, ask whether it is loaded, show it. Its
// notifications run on the main thread at a frame boundary; for one showing `rewardEarned` (only when
// the player watched to the end, at most once) always comes before `adClosed`. After the close the
// object can be loaded again. Handlers owned by a component are dropped when it is destroyed (Event).
#include <memory>
#include <string>

#include "FullScreenAd.h"
#include "platform/scene/Event.h"

namespace sg {

class RewardedAd : public FullScreenAd {
 public:
  static std::shared_ptr<RewardedAd> create(std::string unitId);

  Event<> rewardEarned;
  Event<> adClosed;

 private:
  explicit RewardedAd(std::string unitId) : FullScreenAd(AdFormat::Rewarded, std::move(unitId)) {}
  void rewarded(uint64_t showing) override;
  void closed(uint64_t showing) override;

  uint64_t rewardedShowing_ = 0;
};

}  // namespace sg
