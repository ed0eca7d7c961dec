// The advertising layer over the built-in provider: loads after the configured latency, failures and
// loads that never complete, notifications delivered at frame boundaries in order, and the card.
#include "AdsFixture.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardedAd.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiRect.h"

namespace sg::testing {
namespace {

using ::testing::ElementsAre;

// What a rewarded advertisement reported, in order.
struct Watch {
  // Filled in the order the callbacks run, so ElementsAre checks the order as well as the count.
  std::vector<std::string> seen;
  // The callbacks hold this Watch's address, so it must not move and must outlive any notification
  // still to be delivered.
  void on(RewardedAd& ad) {
    ad.rewardEarned.addCallback([this] { seen.push_back("reward"); });
    ad.adClosed.addCallback([this] { seen.push_back("closed"); });
  }
};

// Keeps the watch in the fixture rather than in the test body, so it is still there if a
// notification arrives after the test has let go of its advertisement.
class RewardedTest : public AdsTest {
 protected:
  // A watched rewarded advertisement, loaded through the built-in provider and then shown.
  std::shared_ptr<RewardedAd> showWatched() {
    auto ad = RewardedAd::create("r");
    watch.on(*ad);
    ad->load(AdRequest{});
    // The load takes 0.35 s and arrives with the 0.4 s frame, so 0.5 s leaves one frame to spare.
    run(0.5);
    EXPECT_TRUE(ad->isLoaded());
    ad->show();
    return ad;
  }
  Watch watch;
};

TEST_F(AdsTest, InitialisationCompletesOnTheMainThreadAfterItsLatency) {
  bool done = false;
  MobileAds::initialize([&] { done = true; });
  // One frame of 0.1 s is short of the 0.2 s latency; the two frames that follow bring the total
  // to 0.3 s.
  run(0.1);
  EXPECT_FALSE(done);
  run(0.2);
  EXPECT_TRUE(done);
}

TEST_F(AdsTest, ALoadCompletesAfterTheConfiguredLatencyAndOnlyAtAFrameBoundary) {
  auto ad = InterstitialAd::create("unit");
  int loaded = 0;
  ad->adLoaded.addCallback([&] { ++loaded; });
  ad->load(AdRequest{});
  // At 0.3 s the 0.35 s load is still under way; the next 0.2 s passes the 0.4 s frame that
  // delivers it.
  run(0.3);
  EXPECT_FALSE(ad->isLoaded());
  EXPECT_EQ(loaded, 0);
  run(0.2);
  EXPECT_TRUE(ad->isLoaded());
  EXPECT_EQ(loaded, 1);
  ad->load(AdRequest{});  // already loaded: nothing new
  // Long enough for a second load to have arrived, so a count still at 1 shows that none was
  // started.
  run(1.0);
  EXPECT_EQ(loaded, 1);
}

TEST_F(AdsTest, FailedAndNeverCompletingLoadsLeaveTheAdvertisementUnloaded) {
  struct Case {
    const char* name;
    // A plain function pointer, as setHouseAds takes, so the lambdas in the table cannot capture
    // anything.
    void (*settings)(HouseAdSettings&);
  };
  for (const Case& c : {Case{"fail", [](HouseAdSettings& s) { s.failLoads = true; }},
                        Case{"never", [](HouseAdSettings& s) { s.neverCompleteLoads = true; }}}) {
    SCOPED_TRACE(c.name);
    setHouseAds(c.settings);
    auto interstitial = InterstitialAd::create("i");
    auto rewarded = RewardedAd::create("r");
    int loaded = 0;
    interstitial->adLoaded.addCallback([&] { ++loaded; });
    interstitial->load(AdRequest{});
    rewarded->load(AdRequest{});
    // Many times the 0.35 s latency, so a load that is merely slow cannot pass for one that
    // failed.
    run(3.0);
    EXPECT_FALSE(interstitial->isLoaded());
    EXPECT_FALSE(rewarded->isLoaded());
    EXPECT_EQ(loaded, 0);
    interstitial->show();  // not loaded: no card
    EXPECT_EQ(card(), nullptr);
    // Once loads work again, a new load succeeds (a failed one did not wedge the object).
    setHouseAds([](HouseAdSettings& s) { s.failLoads = s.neverCompleteLoads = false; });
    // In the "fail" round the earlier load has ended and this one starts afresh. In the "never"
    // round the earlier one is still pending, so this call starts nothing, even with the settings
    // back to normal.
    interstitial->load(AdRequest{});
    rewarded->load(AdRequest{});
    run(0.5);
    EXPECT_EQ(rewarded->isLoaded(), std::string(c.name) == "fail")
        << "a load that never completes stays under way; another is not started";
    // The counter is new in each round: the failed load added nothing, so the retry alone makes it
    // 1.
    EXPECT_EQ(loaded, std::string(c.name) == "fail" ? 1 : 0);
  }
}

TEST_F(RewardedTest, CountdownEarnsTheRewardOnlyAtItsEndThenCloses) {
  auto ad = showWatched();
  ASSERT_NE(card(), nullptr);
  // Showing uses up the load: the advertisement stops being loaded while its card is still up.
  EXPECT_FALSE(ad->isLoaded());
  // 0.8 s of the 1.0 s countdown leaves about 0.2 s, which the text rounds up to "1". The next 0.3
  // s carries it past the end.
  run(0.8);
  EXPECT_TRUE(watch.seen.empty());
  EXPECT_EQ(card()->countdownText()->text, "Reward in 1");
  run(0.3);
  EXPECT_THAT(watch.seen, ElementsAre("reward"));
  EXPECT_EQ(card()->countdownText()->text, "Reward earned!");
  ASSERT_TRUE(pressClose());
  EXPECT_EQ(card(), nullptr);
  EXPECT_THAT(watch.seen, ElementsAre("reward")) << "the close is delivered at the next frame boundary";
  world->step();
  EXPECT_THAT(watch.seen, ElementsAre("reward", "closed"));
  // More frames must not repeat either notification.
  run(2.0);
  EXPECT_THAT(watch.seen, ElementsAre("reward", "closed"));
}

TEST_F(RewardedTest, ClosedEarlyEarnsNothingAndCanBeLoadedAgain) {
  auto ad = showWatched();
  // Halfway through the 1.0 s countdown: a rewarded card, unlike an interstitial, lets the player
  // close it before its time is up.
  run(0.5);
  ASSERT_TRUE(pressClose());
  // Runs past the moment the countdown would have ended, to show that closing the card cancelled
  // the reward.
  run(2.0);
  EXPECT_THAT(watch.seen, ElementsAre("closed"));
  ad->load(AdRequest{});
  run(0.5);
  EXPECT_TRUE(ad->isLoaded());
}

TEST_F(AdsTest, InterstitialCanBeClosedOnlyAfterItsWait) {
  auto ad = InterstitialAd::create("i");
  loadAndShow(*ad);
  // Half of the 0.6 s wait; the later 0.4 s brings the total to 0.7 s.
  run(0.3);
  EXPECT_FALSE(pressClose());
  card()->close();  // even a direct call is refused during the wait
  EXPECT_NE(card(), nullptr);
  run(0.4);
  EXPECT_TRUE(pressClose());
  EXPECT_EQ(card(), nullptr);
  // The close is delivered at this frame boundary, and the advertisement is loaded again after
  // that.
  world->step();
  ad->load(AdRequest{});  // a shown advertisement loads again
  run(0.5);
  EXPECT_TRUE(ad->isLoaded());
}

TEST_F(AdsTest, TheCardCoversTheGameAndCatchesEveryPressButItsCloseButton) {
  GameObject* game = world->create("GameCanvas");
  game->addComponent<Canvas>();
  GameObject* play = world->create("Play", game);
  auto* rect = play->addComponent<UiRect>();
  // Anchors at opposite corners with no extra size stretch the button over its whole canvas, so
  // any point of the screen would reach it if the card let a press through.
  rect->anchorMin = {0.0f, 0.0f};
  rect->anchorMax = {1.0f, 1.0f};
  rect->size = {0.0f, 0.0f};
  play->addComponent<Image>();
  Button* gameButton = play->addComponent<Button>();
  const glm::vec2 centre{world->screenWidth() / 2.0f, world->screenHeight() / 2.0f};
  // Establishes that the button can be reached without the card; otherwise the null result below
  // would prove nothing.
  ASSERT_EQ(UiInput::of(*world).buttonAt(centre), gameButton);

  auto ad = InterstitialAd::create("i");
  loadAndShow(*ad);
  world->step();
  EXPECT_EQ(UiInput::of(*world).buttonAt(centre), nullptr);
  // No button is found, yet the pointer counts as over UI: the card absorbs the press instead of
  // leaving it to the game.
  EXPECT_TRUE(UiInput::of(*world).pointerOverUi(centre));
  const glm::vec2 corner{2.0f, 2.0f};
  EXPECT_EQ(UiInput::of(*world).buttonAt(corner), nullptr);
  run(1.0);
  const glm::vec4 r =
      card()->closeButton()->getComponent<UiRect>()->screenRect(world->screenWidth(), world->screenHeight());
  // The rectangle is x, y, width, height, so adding half of z and w gives the middle of the close
  // button.
  EXPECT_EQ(UiInput::of(*world).buttonAt({r.x + r.z / 2, r.y + r.w / 2}), card()->closeButton());
  ASSERT_TRUE(pressClose());
  EXPECT_EQ(UiInput::of(*world).buttonAt(centre), gameButton);
}

TEST_F(AdsTest, TheCardIsDrawnOverTheWholeWindowAboveEveryGameCanvas) {
  GameObject* game = world->create("GameCanvas");
  // A high order, so the card has to sort above a canvas that already asks to be near the top.
  game->addComponent<Canvas>()->sortOrder = 500;
  GameObject* panel = world->create("Panel", game);
  panel->addComponent<UiRect>();
  panel->addComponent<Image>()->color = {1.0f, 0.0f, 0.0f, 1.0f};
  auto ad = InterstitialAd::create("i");
  loadAndShow(*ad);
  world->step();
  const DrawList list = buildDrawList(*world);
  // The backdrop is recognised by its exact colour, so a change to that colour in the card must be
  // made here too.
  auto backdrop = std::find_if(list.ui.begin(), list.ui.end(), [](const UiItem& i) {
    return i.kind == UiItem::Kind::Image && i.color == glm::vec4(0.09f, 0.06f, 0.16f, 1.0f);
  });
  ASSERT_NE(backdrop, list.ui.end());
  EXPECT_EQ(backdrop->rect, glm::vec4(0.0f, 0.0f, float(world->screenWidth()), float(world->screenHeight())));
  EXPECT_TRUE(backdrop->onWindow) << "over the side art of a wide window too";
  // Later entries are drawn on top, so the search starts at the backdrop and looks for the panel's
  // red.
  const bool gameAfter = std::any_of(
      backdrop, list.ui.end(), [](const UiItem& i) { return i.color == glm::vec4(1.0f, 0.0f, 0.0f, 1.0f); });
  EXPECT_FALSE(gameAfter) << "the game's panel is drawn under the card";
  // One frame into the 0.6 s wait about 0.5 s remains, which rounds up to 1.
  EXPECT_TRUE(std::any_of(backdrop, list.ui.end(), [](const UiItem& i) { return i.text == "Close in 1"; }));
  run(1.0);
  EXPECT_EQ(card()->countdownText()->text, "Thanks for watching!")
      << "the wait is over; no empty line is left";
}

TEST_F(AdsTest, TheCardSurvivesASceneSwitchAndIsReusedForTheNextShowing) {
  auto ad = InterstitialAd::create("i");
  loadAndShow(*ad);
  GameObject* first = house().overlay();
  world->loadSceneNow(0);
  ASSERT_NE(card(), nullptr);
  run(1.0);
  ASSERT_TRUE(pressClose());
  // Lets the close be delivered before the same advertisement is loaded again.
  world->step();
  loadAndShow(*ad);
  EXPECT_EQ(house().overlay(), first);
  // Counts across the world, so a second card left behind by the scene switch would be noticed
  // too.
  EXPECT_EQ(world->findComponents<HouseAdOverlay>().size(), 1u);
}

TEST_F(AdsTest, AShowAskedForWhileACardIsUpFollowsWhenItCloses) {
  auto rewarded = RewardedAd::create("r");
  auto interstitial = InterstitialAd::create("i");
  Watch watch;
  watch.on(*rewarded);
  rewarded->load(AdRequest{});
  interstitial->load(AdRequest{});
  run(0.5);
  rewarded->show();
  interstitial->show();
  EXPECT_TRUE(card()->isRewarded());
  run(1.1);
  ASSERT_TRUE(pressClose());
  // No frame passes between the press and this check: closing the first card brings up the waiting
  // one at once.
  ASSERT_NE(card(), nullptr);
  EXPECT_FALSE(card()->isRewarded());
  run(1.0);
  // The watch listens to the rewarded advertisement alone, so the interstitial's showing adds
  // nothing here.
  EXPECT_THAT(watch.seen, ElementsAre("reward", "closed"));
}

// A provider that answers at once, inside the call, in an order of the test's choosing.
class EagerProvider : public AdProvider {
 public:
  bool closeBeforeReward = false;
  void initialize(std::function<void()> done) override { done(); }
  void load(AdFormat, const std::string&, std::function<void(bool)> done) override { done(true); }
  void show(AdFormat, const std::string&, std::function<void()> rewarded,
            std::function<void()> closed) override {
    if (closeBeforeReward) {
      closed();
      rewarded();
    } else {
      // Reports the reward twice on purpose, to check that a showing passes on just one.
      rewarded();
      rewarded();
      closed();
    }
  }
};

TEST_F(AdsTest, AnAnswerGivenInsideTheCallStillWaitsForTheFrameBoundary) {
  // This provider is not a HouseAdProvider, so house() and card() are of no use once it is set:
  // the reference cast in house() would throw.
  MobileAds::setProvider(std::make_unique<EagerProvider>());
  auto ad = RewardedAd::create("r");
  Watch watch;
  watch.on(*ad);
  ad->load(AdRequest{});
  // The provider has already answered inside load(), but the state changes with the next step, not
  // within the call.
  EXPECT_FALSE(ad->isLoaded());
  world->step();
  ASSERT_TRUE(ad->isLoaded());
  ad->show();
  EXPECT_TRUE(watch.seen.empty());
  world->step();
  EXPECT_THAT(watch.seen, ElementsAre("reward", "closed")) << "one reward per showing";
}

TEST_F(AdsTest, ARewardReportedAfterTheCloseNeverReachesTheGame) {
  auto eager = std::make_unique<EagerProvider>();
  // Set before the provider is handed over, since the move leaves this pointer empty.
  eager->closeBeforeReward = true;
  MobileAds::setProvider(std::move(eager));
  auto ad = RewardedAd::create("r");
  Watch watch;
  watch.on(*ad);
  ad->load(AdRequest{});
  world->step();
  ad->show();
  world->step();
  EXPECT_THAT(watch.seen, ElementsAre("closed"));
}

TEST_F(RewardedTest, AnAdvertisementDroppedByTheGameStillDeliversItsShowingSafely) {
  auto ad = showWatched();
  // Observes the object without owning it, so the last check can tell whether the showing released
  // it.
  std::weak_ptr<RewardedAd> weak = ad;
  ad.reset();  // the showing keeps it alive until its close is delivered
  run(1.1);
  ASSERT_TRUE(pressClose());
  world->step();
  EXPECT_THAT(watch.seen, ElementsAre("reward", "closed"));
  EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace sg::testing
