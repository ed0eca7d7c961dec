/*
 * Taps stars, runs the clock, then reads the animators, the popup's state and the log. Four stars
 * lead to the store page and the prompt's removal; two or three lead to a thank-you and a prompt
 * that is closed but stays in the world. buildPrompt comes before star() and lit(), which read
 * what it fills in, and FirstBuy must be set before it for the prompt to show.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/RatePopUpShower.h"
#include "ads/Star.h"
#include "ads/Stars.h"
#include "gate/CloseButton.h"
#include "platform/EngineFixture.h"
#include "platform/render/Animator.h"
#include "platform/store/Prefs.h"
#include "platform/store/Settings.h"

namespace {

constexpr float kDelay = 0.25f;
constexpr float kThanks = 1.0f;
constexpr const char* kStore = "https://example.com/soulgate";

// The home scene's rating prompt: a hidden popup with a close control, a row of five stars and a
// thank-you part, shown by RatePopUpShower when the scene is created.
class RatingTest : public sg::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    useFreshPrefs();
    world->setFrameSeconds(0.05);
    sg::Settings settings;
    settings.storePageUrl = kStore;
    sg::Settings::set(settings);
  }

  // Each call adds another prompt and moves `prompt` and `thanks` to it, but appends to
  // `animators`: without a clear in between, lit() would count over ten stars.
  void buildPrompt() {
    prompt = world->create("RatePopUp");
    prompt->setActive(false);
    prompt->addComponent<CloseButton>([&](CloseButton& close) { close.active = prompt; });

    sg::GameObject* row = world->create("Stars", prompt);
    row->addComponent<Stars>([&](Stars& stars) {
      stars.delay = kDelay;
      stars.delayThanks = kThanks;
      for (int i = 0; i < 5; ++i) {
        sg::GameObject* o = world->create("Star" + std::to_string(i), row);
        animators.push_back(world->create("Glow", o)->addComponent<sg::Animator>());
        stars.starsHolding.push_back(o->addComponent<Star>());
      }
      thanks = world->create("Thanks", prompt)->addComponent<sg::Animator>();
      stars.thankYou.push_back(thanks);
    });

    world->create("RateShower")->addComponent<RatePopUpShower>([&](RatePopUpShower& shower) {
      shower.popUp = prompt;
    });
    world->step();
  }

  Star* star(int i) { return prompt->find("Stars/Star" + std::to_string(i))->getComponent<Star>(); }
  int lit() const {
    int n = 0;
    for (sg::Animator* a : animators) n += a->getBool("Active") ? 1 : 0;
    return n;
  }
  bool storeOpened() const { return logs.has(sg::log::Level::Info, {"Would open", kStore}); }

  sg::GameObject* prompt = nullptr;
  std::vector<sg::Animator*> animators;
  sg::Animator* thanks = nullptr;
};

// Showing the prompt uses up the FirstBuy key, which is why the third scene stays quiet.
TEST_F(RatingTest, PromptShowsOnceAfterTheFirstPurchase) {
  buildPrompt();
  EXPECT_FALSE(prompt->activeSelf());  // no marker, no prompt

  sg::Prefs::setInt("FirstBuy", 1);
  animators.clear();
  buildPrompt();
  EXPECT_TRUE(prompt->activeSelf());
  EXPECT_FALSE(sg::Prefs::hasKey("FirstBuy"));

  animators.clear();
  buildPrompt();  // the scene opened again
  EXPECT_FALSE(prompt->activeSelf());
}

TEST_F(RatingTest, HighRatingLightsFourStarsOpensTheStoreAndRemovesThePrompt) {
  sg::Prefs::setInt("FirstBuy", 1);
  buildPrompt();
  // Index 3 is the fourth star: one lights with the tap and one more every 0.25 seconds, so four
  // are lit after 0.75.
  star(3)->OnClickStar();
  star(0)->OnClickStar();  // a second tap is ignored
  EXPECT_EQ(lit(), 1);
  run(3 * kDelay);
  EXPECT_EQ(lit(), 4);
  EXPECT_FALSE(storeOpened());
  EXPECT_FALSE(thanks->getBool("Active"));
  // A handle, since the prompt's removal destroys the animator and leaves the raw pointer
  // dangling.
  sg::Handle<sg::Animator> thankYou = thanks;
  run(kDelay + Stars::WAIT_STAR + 0.1);
  EXPECT_TRUE(storeOpened());
  EXPECT_EQ(world->findByPath("RatePopUp"), nullptr);
  EXPECT_FALSE(thankYou);  // gone with the prompt, never played
}

TEST_F(RatingTest, LowerRatingThanksAndClosesWithoutTheStore) {
  sg::Prefs::setInt("FirstBuy", 1);
  buildPrompt();
  star(2)->OnClickStar();
  // With a half-second wait this stops at 1.65 seconds, 0.1 before the thank-you is due at 0.75 +
  // 0.5 + 0.5 = 1.75. The later runs reach 1.85 and then 2.85, past the close at 2.75.
  run(3 * kDelay + Stars::WAIT_STAR + kThanks * 0.5 - 0.1);
  EXPECT_EQ(lit(), 3);
  EXPECT_FALSE(thanks->getBool("Active"));
  run(0.2);
  EXPECT_TRUE(thanks->getBool("Active"));
  EXPECT_TRUE(prompt->activeSelf());
  run(kThanks);
  EXPECT_FALSE(prompt->activeSelf());
  EXPECT_NE(world->findByPath("RatePopUp"), nullptr);
  EXPECT_FALSE(storeOpened());
  EXPECT_EQ(lit(), 3);
}

// Each step of the prompt comes when it is due, counted from the tap: not a little before, but a little
// after. After the last lit star the prompt waits half a second.
TEST_F(RatingTest, EachStepOfThePromptComesWhenItIsDue) {
  // Written out instead of taken from Stars::WAIT_STAR, so a change to that constant fails this
  // test.
  constexpr double kWaitStar = 0.5;
  struct Case {
    const char* name;
    int star;
    double due;
    std::function<bool()> happened;
  };
  // Declared ahead of the cases because their lambdas capture them by reference and so see the
  // prompt each round assigns.
  sg::Handle<sg::Animator> thankYou;
  sg::Handle<sg::GameObject> shown;
  const double fourLit = 4 * kDelay + kWaitStar, threeLit = 3 * kDelay + kWaitStar;
  const std::vector<Case> cases = {
      {"the fourth star opens the store", 3, fourLit, [&] { return storeOpened(); }},
      {"the third star thanks", 2, threeLit + kThanks * 0.5,
       [&] { return thankYou && thankYou->getBool("Active"); }},
      {"the third star closes the prompt", 2, threeLit + kThanks * 1.5,
       [&] { return shown && !shown->activeSelf(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // storeOpened searches the whole log, so a line left by an earlier case would count as too
    // early.
    logs.lines.clear();
    animators.clear();
    sg::Prefs::setInt("FirstBuy", 1);
    buildPrompt();
    thankYou = thanks;
    shown = prompt;
    star(c.star)->OnClickStar();
    // For the fourth star, due at 4 * 0.25 + 0.5 = 1.5, the checks fall at 1.4 and 1.6 seconds.
    run(c.due - 0.1);
    EXPECT_FALSE(c.happened()) << "too early";
    run(0.2);
    EXPECT_TRUE(c.happened());
  }
}

TEST_F(RatingTest, ATapWhileTheStarsLightIsIgnoredEvenOnAHighStar) {
  sg::Prefs::setInt("FirstBuy", 1);
  buildPrompt();
  const sg::Handle<sg::Animator> thankYou = thanks;
  star(1)->OnClickStar();
  run(kDelay);
  star(4)->OnClickStar();
  // Ends 3.25 seconds after the first tap, past the two-star close at 2.5. Had the tap on the
  // fifth star counted, the store would have opened by then.
  run(2 * kDelay + 0.5 + kThanks * 2);
  EXPECT_FALSE(storeOpened());
  ASSERT_TRUE(thankYou) << "the prompt was removed";
  EXPECT_TRUE(thankYou->getBool("Active"));
  EXPECT_EQ(lit(), 2);
}

}  // namespace
