#include "MobileAds.h"

#include "HouseAdProvider.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/core/StaticState.h"

namespace sg {

namespace {
// Never destroyed: what a provider holds (advertisements and their events) must not outlive the event
// registry at program exit.
std::unique_ptr<AdProvider>& slot() {
  static auto* provider = new std::unique_ptr<AdProvider>;
  static const int reset = StaticState::add([] { provider->reset(); });
  (void)reset;
  return *provider;
}
}  // namespace

void MobileAds::initialize(std::function<void()> completed) {
  provider().initialize([completed = std::move(completed)] {
    MainThreadQueue::post([completed] {
      if (completed) completed();
    });
  });
}

AdProvider& MobileAds::provider() {
  auto& p = slot();
  if (!p) p = std::make_unique<HouseAdProvider>();
  return *p;
}

void MobileAds::setProvider(std::unique_ptr<AdProvider> provider) { slot() = std::move(provider); }

}  // namespace sg
