/*
 * Walks one advertisement object through its states. load and show hand the provider callbacks
 * that only post to the main thread queue, so state_ changes there and not on the provider's
 * thread. Each load and each showing takes a fresh number, and its answer brings that number back
 * to be compared.
 */
#include "FullScreenAd.h"

#include "MobileAds.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"

namespace sg {

void FullScreenAd::load(const AdRequest&) {
  if (state_ != State::Idle) return;
  state_ = State::Loading;
  const uint64_t attempt = ++attempt_;
  // Held weakly, so a load that never answers does not keep a dropped advertisement alive.
  std::weak_ptr<FullScreenAd> self = weak_from_this();
  MobileAds::provider().load(format_, unitId_, [self, attempt](bool loaded) {
    MainThreadQueue::post([self, attempt, loaded] {
      if (auto ad = self.lock()) ad->loadFinished(attempt, loaded);
    });
  });
}

void FullScreenAd::loadFinished(uint64_t attempt, bool loaded) {
  // A second answer to the same load is stopped by the state, since the first has already left
  // Loading.
  if (attempt != attempt_ || state_ != State::Loading) return;
  state_ = loaded ? State::Loaded : State::Idle;
  if (loaded) {
    adLoaded.raise();
  } else {
    log::warning(std::string(kind()) + " advertisement " + unitId_ + " failed to load");
    adFailedToLoad.raise();
  }
}

void FullScreenAd::show() {
  if (state_ != State::Loaded) {
    log::warning(std::string(kind()) + " advertisement " + unitId_ + " is not loaded; not shown");
    return;
  }
  state_ = State::Showing;
  const uint64_t showing = ++showing_;
  // The object stays alive until its notifications are delivered, even if the game drops it meanwhile.
  std::shared_ptr<FullScreenAd> self = shared_from_this();
  // Stays empty for an interstitial, so a provider must test it before calling.
  std::function<void()> onReward;
  if (format_ == AdFormat::Rewarded)
    onReward = [self, showing] { MainThreadQueue::post([self, showing] { self->rewarded(showing); }); };
  MobileAds::provider().show(format_, unitId_, std::move(onReward), [self, showing] {
    MainThreadQueue::post([self, showing] { self->closed(showing); });
  });
}

void FullScreenAd::closed(uint64_t showing) {
  if (showingNow(showing)) state_ = State::Idle;
}

}  // namespace sg
