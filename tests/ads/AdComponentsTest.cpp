// InitAd, BuyingAd and QueueAd over the built-in provider: initialisation once per run, the rewarded
// purchase flow, the interstitial after every second next-level press, and subscriptions of destroyed
// components.
#include "ads/BuyingAd.h"
#include "ads/InitAd.h"
#include "ads/QueueAd.h"
#include "gate/NextLevelButton.h"
#include "platform/ads/AdsFixture.h"

namespace sg::testing {
namespace {

// Counts through a pointer to the test's own counter, because the provider itself is handed over
// to MobileAds; the initialisation still goes on to the built-in provider.
class CountingProvider : public HouseAdProvider {
 public:
  int* initialisations;
  explicit CountingProvider(int* counter) : initialisations(counter) {}
  void initialize(std::function<void()> done) override {
    ++*initialisations;
    HouseAdProvider::initialize(std::move(done));
  }
};

class AdComponents : public AdsTest {
 protected:
  BuyingAd* addBuyingAd() {
    auto* b = world->create("Shop")->addComponent<BuyingAd>();
    world->step();  // first run: starts the load
    return b;
  }
  QueueAd* addQueueAd() {
    auto* q = world->create("Gate")->addComponent<QueueAd>();
    world->step();
    return q;
  }
  // A subscriber owned by a component, as the shop subscribes.
  Recorder* watcher(const std::string& label) {
    Recorder* r = record(world->create(label), label);
    // `r` is passed a second time as the owner, which ties the subscription to the component's
    // life: the lambda reads `r` and must not run once it is destroyed.
    BuyingAd::AdIsWatched.addCallback([r] { journal().push_back(r->label + ".watched"); }, r);
    return r;
  }
  // Takes what the journal gathered since the last call and keeps the reward lines, so a second
  // call reports new rewards only.
  std::vector<std::string> watched() {
    std::vector<std::string> out;
    for (const auto& line : take())
      if (line.ends_with(".watched")) out.push_back(line);
    return out;
  }
  // Raises the presses back to back with no frame between them, so nextLevel(4) gets all four in
  // before a running load can complete.
  void nextLevel(int presses) {
    for (int i = 0; i < presses; ++i) NextLevelButton::NextLevel.raise();
  }
};

// Three components in two scenes ask, yet the count stays at 1: isInitilized outlives the scene
// change and falls only with the reset of static state.
TEST_F(AdComponents, InitAdInitialisesOncePerRunWhateverTheScenes) {
  int count = 0;
  MobileAds::setProvider(std::make_unique<CountingProvider>(&count));
  world->create("A")->addComponent<InitAd>();
  world->create("B")->addComponent<InitAd>();
  world->step();
  EXPECT_TRUE(InitAd::isInitilized);
  world->loadSceneNow(0);
  world->create("C")->addComponent<InitAd>();
  world->step();
  EXPECT_EQ(count, 1);
  StaticState::resetAll();  // a new run
  EXPECT_FALSE(InitAd::isInitilized);
}

// The reward comes between 0.5 and 1.1 seconds after ShowAd, so the first two waits stand on
// either side of it. Closing then replaces the advertisement, and the second round shows that the
// one watcher still gets one line per reward.
TEST_F(AdComponents, RewardWatchedToTheEndIsAnnouncedOnceThenAFreshAdvertisementWaits) {
  BuyingAd* shop = addBuyingAd();
  run(0.5);
  watcher("decor");
  const auto shown = BuyingAd::ad.get();
  shop->ShowAd();
  ASSERT_NE(card(), nullptr);
  run(0.5);
  EXPECT_TRUE(watched().empty()) << "no reward before the countdown ends";
  run(0.6);
  EXPECT_THAT(watched(), ::testing::ElementsAre("decor.watched"));
  ASSERT_TRUE(pressClose());
  world->step();
  ASSERT_NE(BuyingAd::ad.get(), shown);
  run(1.0);
  EXPECT_FALSE(BuyingAd::ad.get()->isLoaded()) << "the fresh one loads only when asked";
  shop->ShowAd();  // the fresh one only loads
  EXPECT_EQ(card(), nullptr);
  run(0.5);
  shop->ShowAd();
  run(1.1);
  EXPECT_THAT(watched(), ::testing::ElementsAre("decor.watched")) << "handlers moved to the fresh object";
}

// A press on WATCH, whatever state the advertisement is in: it plays at once when it is loaded;
// otherwise the loading note answers at once, goes when the load ends, and the next press plays it.
TEST_F(AdComponents, APressIsAnsweredAtOnceAndAPressAfterTheLoadPlays) {
  struct Case {
    const char* name;
    std::function<void(BuyingAd&)> before;
    bool loadingNote;
  };
  for (const Case& c : {
           Case{"loaded", [this](BuyingAd&) { run(0.5); }, false},
           Case{"still loading", [](BuyingAd&) {}, true},
           Case{"right after one was closed early",
                [this](BuyingAd& shop) {
                  run(0.5);
                  shop.ShowAd();
                  // 0.3 seconds is before the reward is due, so the advertisement closes
                  // unrewarded and the press that follows meets its unloaded successor.
                  run(0.3);
                  ASSERT_TRUE(pressClose());
                  world->step();
                },
                true},
       }) {
    SCOPED_TRACE(c.name);
    newRun();
    BuyingAd* shop = addBuyingAd();
    GameObject* note = world->create("Loading");
    note->setActive(false);
    shop->loadingNote = note;
    c.before(*shop);
    shop->ShowAd();
    EXPECT_EQ(note->activeSelf(), c.loadingNote);
    EXPECT_EQ(card() != nullptr, !c.loadingNote);
    run(0.5);
    EXPECT_FALSE(note->activeSelf()) << "the note goes once the load has ended";
    if (c.loadingNote) {
      EXPECT_EQ(card(), nullptr) << "a load plays nothing by itself: the player asks again";
      shop->ShowAd();
    }
    ASSERT_NE(card(), nullptr);
  }
}

// Two watchers share one label, so two lines mean one reward reaching both subscriptions. Three
// presses give one showing: the first two fall inside the load, and neither is remembered.
TEST_F(AdComponents, TwoPressesBeforeTheLoadOnlyLoadAndTheRewardReachesEachSubscription) {
  BuyingAd* shop = addBuyingAd();
  watcher("decor");
  shop->ShowAd();
  watcher("decor");
  shop->ShowAd();
  EXPECT_EQ(card(), nullptr);
  run(0.5);
  EXPECT_EQ(card(), nullptr);
  shop->ShowAd();
  run(1.1);
  EXPECT_THAT(watched(), ::testing::ElementsAre("decor.watched", "decor.watched"));
}

TEST_F(AdComponents, ALoadThatFailsTakesTheLoadingNoteAway) {
  setHouseAds([](HouseAdSettings& s) { s.failLoads = true; });
  BuyingAd* shop = addBuyingAd();
  GameObject* note = world->create("Loading");
  shop->loadingNote = note;
  shop->ShowAd();
  EXPECT_TRUE(note->activeSelf());
  run(0.5);
  EXPECT_FALSE(note->activeSelf());
}

TEST_F(AdComponents, RewardedAdvertisementClosedEarlyCommitsNothing) {
  BuyingAd* shop = addBuyingAd();
  run(0.5);
  watcher("decor");
  shop->ShowAd();
  run(0.5);
  ASSERT_TRUE(pressClose());
  // Runs past the moment the reward would have come, so a countdown still going after the close
  // would be caught.
  run(2.0);
  EXPECT_TRUE(watched().empty());
  EXPECT_FALSE(BuyingAd::ad.get()->isLoaded());
}

// Both subscribe before the showing and one is destroyed during it: the reward must pass over the
// dead owner and still reach the other.
TEST_F(AdComponents, PendingSubscriptionsNeverReachDestroyedComponents) {
  BuyingAd* shop = addBuyingAd();
  run(0.5);
  Recorder* gone = watcher("gone");
  watcher("kept");
  shop->ShowAd();
  world->destroy(gone);
  world->step();
  run(1.1);
  EXPECT_THAT(watched(), ::testing::ElementsAre("kept.watched"));
}

TEST_F(AdComponents, ADestroyedBuyingAdLeavesNoHandlerOnTheAdvertisement) {
  BuyingAd* shop = addBuyingAd();
  run(0.5);
  // Shows that the handlers were there, without which the empty lists below would prove nothing.
  ASSERT_FALSE(BuyingAd::ad.get()->rewardEarned.empty());
  shop->ShowAd();
  world->destroy(&shop->gameObject());
  world->step();
  EXPECT_TRUE(BuyingAd::ad.get()->rewardEarned.empty());
  EXPECT_TRUE(BuyingAd::ad.get()->adClosed.empty());
  watcher("decor");
  // The card outlives its shop and runs to its reward, but with the handlers gone nothing passes
  // it on to AdIsWatched.
  run(1.1);
  ASSERT_TRUE(pressClose());
  world->step();
  EXPECT_TRUE(watched().empty());
  // Nothing moved the handlers on: the shown object stays and the next shop loads it again.
  addBuyingAd();
  run(0.5);
  EXPECT_TRUE(BuyingAd::ad.get()->isLoaded());
}

// currentQueue goes 1, 0, 1, 0 over four presses, and the return to 0 is what asks for a showing.
// The second press finds a loaded advertisement and shows it at once; the fourth has to load
// first.
TEST_F(AdComponents, EverySecondNextLevelPressShowsTheInterstitial) {
  addQueueAd();
  run(0.5);
  nextLevel(1);
  EXPECT_EQ(card(), nullptr);
  EXPECT_EQ(QueueAd::currentQueue, 1);
  nextLevel(1);
  ASSERT_NE(card(), nullptr);
  EXPECT_EQ(QueueAd::currentQueue, 0);
  run(0.7);
  ASSERT_TRUE(pressClose());
  world->step();
  nextLevel(1);
  run(1.0);
  EXPECT_EQ(card(), nullptr) << "the third press shows nothing";
  nextLevel(1);  // the fourth: not reloaded since the showing, so it loads and shows on completion
  EXPECT_EQ(card(), nullptr);
  EXPECT_EQ(QueueAd::currentQueue, 0);
  run(0.5);
  EXPECT_NE(card(), nullptr);
}

TEST_F(AdComponents, APendingInterstitialIsShownOnceAfterTheGateIsGone) {
  QueueAd* gate = addQueueAd();
  nextLevel(4);  // two requests before the load completes
  world->destroy(&gate->gameObject());
  world->step();
  // The press subscription ends with the gate, but the pending show does not: presses two and four
  // both wait on the one load, and a single card must come of them.
  EXPECT_TRUE(NextLevelButton::NextLevel.empty());
  run(0.5);
  ASSERT_NE(card(), nullptr);
  run(0.7);
  ASSERT_TRUE(pressClose());
  world->step();
  // A later load (the gate visited again) shows nothing by itself.
  addQueueAd();
  run(1.0);
  EXPECT_EQ(card(), nullptr);
  EXPECT_EQ(QueueAd::ad.get()->adLoaded.size(), 0u);
}

TEST_F(AdComponents, AnInterstitialThatNeverLoadsIsNeverShownAndKeepsItsRequest) {
  setHouseAds([](HouseAdSettings& s) { s.neverCompleteLoads = true; });
  addQueueAd();
  nextLevel(2);
  run(5.0);
  EXPECT_EQ(card(), nullptr);
  EXPECT_EQ(QueueAd::ad.get()->adLoaded.size(), 1u);
  // The counter returns to 0 with the request, not with the showing.
  EXPECT_EQ(QueueAd::currentQueue, 0);
}

// Without the reset, the count of 1 would carry over and the next run's first press would already
// ask for an advertisement.
TEST_F(AdComponents, ANewRunCountsPressesFromZero) {
  addQueueAd();
  nextLevel(1);
  EXPECT_EQ(QueueAd::currentQueue, 1);
  StaticState::resetAll();
  EXPECT_EQ(QueueAd::currentQueue, 0);
  EXPECT_EQ(QueueAd::ad.get(), nullptr);
}

}  // namespace
}  // namespace sg::testing
