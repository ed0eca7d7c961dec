#pragma once
// What a rewarded and an interstitial advertisement share: the unit identifier and the life of one
// object (idle -> loading -> loaded -> showing -> idle), with the provider's answers brought onto the
// main thread. A late answer to an older load or showing is ignored. `adLoaded` and `adFailedToLoad`
// tell how a load ended, on the main thread at a frame boundary.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "AdProvider.h"
#include "AdRequest.h"
#include "platform/scene/Event.h"

namespace sg {

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  virtual ~FullScreenAd() = default;
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  const std::string& unitId() const { return unitId_; }
  // Starts a load unless one is under way, the advertisement is loaded or it is showing.
  void load(const AdRequest& request);
  bool isLoaded() const { return state_ == State::Loaded; }
  // Shows a loaded advertisement; otherwise logs a warning and does nothing.
  void show();

  Event<> adLoaded;
  Event<> adFailedToLoad;

 protected:
  FullScreenAd(AdFormat format, std::string unitId) : format_(format), unitId_(std::move(unitId)) {}
  bool showingNow(uint64_t showing) const { return showing == showing_ && state_ == State::Showing; }
  // On the main thread; the object is kept alive while they run.
  virtual void rewarded(uint64_t) {}
  virtual void closed(uint64_t showing);
  const char* kind() const { return format_ == AdFormat::Rewarded ? "rewarded" : "interstitial"; }

 private:
  enum class State { Idle, Loading, Loaded, Showing };
  void loadFinished(uint64_t attempt, bool loaded);

  AdFormat format_;
  std::string unitId_;
  State state_ = State::Idle;
  uint64_t attempt_ = 0;
  uint64_t showing_ = 0;
};

}  // namespace sg
