#pragma once
// A world with the built-in advertisement provider under short, known latencies, and helpers to show an
// advertisement and to reach the card the provider shows.
#include "platform/EngineFixture.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/FullScreenAd.h"
#include "platform/ads/HouseAdOverlay.h"
#include "platform/ads/HouseAdProvider.h"
#include "platform/ads/MobileAds.h"
#include "platform/store/Settings.h"
#include "platform/ui/Button.h"

namespace sg::testing {

class AdsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    shortLatencies();
  }
  // A new run: a fresh world, static state back to launch values, the same short latencies.
  void newRun() {
    newWorld();
    shortLatencies();
  }
  void shortLatencies() {
    world->setFrameSeconds(0.1);
    Settings s;
    s.houseAds.initSeconds = 0.2;
    s.houseAds.loadSeconds = 0.35;  // delivered at the frame boundary after 0.4 s
    s.houseAds.rewardedSeconds = 1.0;
    s.houseAds.interstitialSeconds = 0.6;
    Settings::set(s);
  }
  void setHouseAds(void (*change)(HouseAdSettings&)) {
    Settings s = Settings::get();
    change(s.houseAds);
    Settings::set(s);
  }
  // Loads the advertisement, waits long enough for the load to arrive, and shows it.
  void loadAndShow(FullScreenAd& ad) {
    ad.load(AdRequest{});
    run(0.5);
    ad.show();
  }
  HouseAdProvider& house() { return dynamic_cast<HouseAdProvider&>(MobileAds::provider()); }
  // The card on screen, or nullptr when none is up.
  HouseAdOverlay* card() {
    GameObject* o = house().overlay();
    return o && o->activeInHierarchy() ? o->getComponent<HouseAdOverlay>() : nullptr;
  }
  // Presses the card's close button the way a player can: only when it is on screen.
  bool pressClose() {
    HouseAdOverlay* c = card();
    if (!c || !c->closeButton()->canBeClicked()) return false;
    c->closeButton()->click();
    return true;
  }
};

}  // namespace sg::testing
