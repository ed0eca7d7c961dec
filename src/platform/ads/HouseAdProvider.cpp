/*
 * Plays the advertising network with timed callbacks and a queue of showings on one overlay card.
 * show() queues a request, startNext() hands the front one to the overlay, and the card's close
 * callback starts the following one.
 */
#include "HouseAdProvider.h"

#include "HouseAdOverlay.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/store/Settings.h"

namespace sg {

namespace {
// Without a world the clock reads 0, so delays count from zero.
double now() { return World::exists() ? World::current().time() : 0.0; }
}  // namespace

void HouseAdProvider::initialize(std::function<void()> done) {
  MainThreadQueue::postAt(now() + Settings::get().houseAds.initSeconds, std::move(done));
}

void HouseAdProvider::load(AdFormat, const std::string& unitId, std::function<void(bool)> done) {
  const HouseAdSettings& s = Settings::get().houseAds;
  if (s.neverCompleteLoads) {
    log::info("house advertisement " + unitId + ": load will never complete (settings)");
    return;
  }
  const bool loaded = !s.failLoads;
  MainThreadQueue::postAt(now() + s.loadSeconds, [done = std::move(done), loaded] { done(loaded); });
}

void HouseAdProvider::show(AdFormat format, const std::string&, std::function<void()> rewarded,
                           std::function<void()> closed) {
  waiting_.push_back({format, std::move(rewarded), std::move(closed)});
  // A card destroyed during its showing never reports its close, so a missing overlay also
  // restarts the queue.
  if (!showing_ || !overlay_) startNext();
}

void HouseAdProvider::startNext() {
  showing_ = false;
  if (waiting_.empty()) return;
  GameObject* root = ensureOverlay();
  // Checked before the request is taken off the queue: without a world it stays waiting, and a
  // later show() tries again.
  if (!root) return;
  Showing next = std::move(waiting_.front());
  waiting_.pop_front();
  showing_ = true;
  const HouseAdSettings& s = Settings::get().houseAds;
  const bool isRewarded = next.format == AdFormat::Rewarded;
  root->getComponent<HouseAdOverlay>()->begin(
      isRewarded, isRewarded ? s.rewardedSeconds : s.interstitialSeconds, std::move(next.rewarded),
      [this, alive = std::weak_ptr<int>(alive_), closed = std::move(next.closed)] {
        // Runs before the check below, because this callback may itself replace the provider;
        // `this` is used only if alive_ still exists.
        if (closed) closed();
        if (!alive.expired()) startNext();
      });
}

GameObject* HouseAdProvider::ensureOverlay() {
  if (GameObject* o = overlay_.get()) return o;
  if (!World::exists()) {
    log::error("house advertisement: no world to show it in");
    return nullptr;
  }
  GameObject* root = World::current().create("HouseAd");
  World::current().keepAcrossLoads(root);
  root->addComponent<HouseAdOverlay>();
  overlay_ = root;
  return root;
}

}  // namespace sg
