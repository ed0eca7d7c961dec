#include "RewardedAd.h"

#include "platform/core/Log.h"

namespace sg {

std::shared_ptr<RewardedAd> RewardedAd::create(std::string unitId) {
  return std::shared_ptr<RewardedAd>(new RewardedAd(std::move(unitId)));
}

void RewardedAd::rewarded(uint64_t showing) {
  // One reward per showing, and never after its close: the game moves its handlers on at the close.
  if (!showingNow(showing) || rewardedShowing_ == showing) {
    log::warning("rewarded advertisement " + unitId() + ": reward outside its showing ignored");
    return;
  }
  rewardedShowing_ = showing;
  rewardEarned.raise();
}

void RewardedAd::closed(uint64_t showing) {
  if (!showingNow(showing)) return;
  FullScreenAd::closed(showing);
  adClosed.raise();
}

}  // namespace sg
