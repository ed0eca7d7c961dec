// Reduced motion: off by default; turned on in the pause panel, nothing bobs or shakes and what slid into
// view fades there instead, ending where and as it always did.
#include "GateFixture.h"
#include "gate/SettingSwitch.h"
#include "gate/Shines.h"
#include "platform/core/Motion.h"

namespace {

using gate_testing::GateTest;

class ReducedMotionTest : public GateTest {
 protected:
  void SetUp() override {
    GateTest::SetUp();
    openGate();
    playIntro();
  }
  void turnOn() {
    tapOn("UI/Canvas/Header/Pause");
    tapOn("Pause/Panel/Box/MotionSetting");
    tapOn("Pause/Panel/Box/Resume");
  }
  glm::vec2 at(const std::string& path) { return component<sg::UiRect>(path).anchoredPosition; }
  float alpha(const std::string& path) { return component<sg::Image>(path).color.a; }
};

TEST_F(ReducedMotionTest, OffByDefaultAndTurnedOnInThePausePanel) {
  EXPECT_FALSE(SettingSwitch::IsOn(SettingSwitch::REDUCED_MOTION));
  EXPECT_FALSE(sg::Motion::reduced);
  turnOn();
  EXPECT_TRUE(sg::Motion::reduced);
  EXPECT_EQ(saved(SettingSwitch::REDUCED_MOTION), 1);
}

TEST_F(ReducedMotionTest, APlatformThatAsksForLessMotionStartsWithItUntilThePlayerChooses) {
  SettingSwitch::reducedMotionByDefault = true;
  SettingSwitch::ApplyMotion();
  EXPECT_TRUE(sg::Motion::reduced);
  tapOn("UI/Canvas/Header/Pause");
  tapOn("Pause/Panel/Box/MotionSetting");
  SettingSwitch::reducedMotionByDefault = false;
  EXPECT_FALSE(sg::Motion::reduced) << "the player's choice";
  EXPECT_EQ(saved(SettingSwitch::REDUCED_MOTION), 0);
}

// The card slides up from below in 0.35 s; with reduced motion it fades out below and in at its place.
TEST_F(ReducedMotionTest, TheCardFadesInAtItsPlaceInsteadOfSliding) {
  turnOn();
  const glm::vec2 below = at("UI/Canvas/Card");
  const float opaque = alpha("UI/Canvas/Card");
  tapScene();
  run(0.1);
  EXPECT_EQ(at("UI/Canvas/Card"), below) << "no step on the way";
  EXPECT_LT(alpha("UI/Canvas/Card"), opaque);
  run(0.15);
  EXPECT_EQ(at("UI/Canvas/Card"), glm::vec2(0, 36));
  EXPECT_LT(alpha("UI/Canvas/Card"), opaque);
  EXPECT_LT(component<sg::Text>("UI/Canvas/Card/Text").color.a, 1.0f) << "what is on the card fades with it";
  run(0.2);
  EXPECT_EQ(at("UI/Canvas/Card"), glm::vec2(0, 36));
  EXPECT_EQ(alpha("UI/Canvas/Card"), opaque);
  EXPECT_EQ(component<sg::Text>("UI/Canvas/Card/Text").color.a, 1.0f);
}

TEST_F(ReducedMotionTest, TheTutorialHandPointsWithoutMoving) {
  ASSERT_TRUE(handShown());
  turnOn();
  const glm::vec2 first = at("UI/Canvas/Hand");
  for (int i = 0; i < 6; ++i) {
    run(0.15);
    EXPECT_EQ(at("UI/Canvas/Hand"), first);
  }
}

TEST_F(ReducedMotionTest, TheShineFadesInWhereItIsSeenAndOutAgain) {
  turnOn();
  tapScene();
  Shines& heaven = component<Shines>("UI/Canvas/HeavenShine");
  const glm::vec2 parked = at("UI/Canvas/HeavenShine");
  pressKey(sg::Key::Right);
  EXPECT_EQ(at("UI/Canvas/HeavenShine"), heaven.viewed());
  EXPECT_GT(alpha("UI/Canvas/HeavenShine"), 0.0f);
  EXPECT_LT(alpha("UI/Canvas/HeavenShine"), 1.0f);
  run(0.5);
  EXPECT_EQ(alpha("UI/Canvas/HeavenShine"), 1.0f);
  run(1.0);  // the next card sends it away
  EXPECT_EQ(at("UI/Canvas/HeavenShine"), parked) << "faded out, it is parked again";
}

TEST_F(ReducedMotionTest, SatanFadesUpInsteadOfRising) {
  turnOn();
  tapScene();
  pressKey(headMayEnter() ? sg::Key::Left : sg::Key::Right);  // the verdict falls in the first frame
  EXPECT_EQ(at("UI/Canvas/Satan"), glm::vec2(0, -800)) << "the first half fades out below";
  run(0.1);
  EXPECT_EQ(at("UI/Canvas/Satan"), glm::vec2(0, 0));
  EXPECT_LT(alpha("UI/Canvas/Satan"), 1.0f);
  run(0.2);
  EXPECT_EQ(alpha("UI/Canvas/Satan"), 1.0f);
}

class HomeMotionTest : public GateTest {};

// Not enough cash: the decorate button refuses without shaking, and its pointer does not bob.
TEST_F(HomeMotionTest, AtHomeNothingShakesOrBobs) {
  openScene(kHomeScene, {{"Level", 2}, {"Stuff0", 0}, {SettingSwitch::REDUCED_MOTION, 1}});
  SettingSwitch::ApplyMotion();
  world->setFrameSeconds(1.0 / 30.0);
  world->step();
  const glm::vec2 decorate = component<sg::UiRect>("Canvas/Decorate").anchoredPosition;
  const glm::vec2 pointer = component<sg::UiRect>("Canvas/Decorate/Pointer").anchoredPosition;
  tapOn("Canvas/Decorate");
  for (int i = 0; i < 8; ++i) {
    run(0.05);
    EXPECT_EQ(component<sg::UiRect>("Canvas/Decorate").anchoredPosition, decorate);
    EXPECT_EQ(component<sg::UiRect>("Canvas/Decorate/Pointer").anchoredPosition, pointer);
  }
}

}  // namespace
