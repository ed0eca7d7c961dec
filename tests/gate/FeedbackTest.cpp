// Verdict feedback: the shines slide in and stay while verdicts keep coming, Satan comes up for wrong ones.
#include "gate/Satan.h"
#include "gate/ShineAnimation.h"
#include "gate/Shines.h"
#include "platform/EngineFixture.h"
#include "registry/LinkManager.h"

namespace {

// Loads two shines on opposite sides of a canvas together with Satan, then calls View or Leave and
// moves the clock on to see who is showing. The set-up step has to come first, because heaven()
// and hell() reach the shines through LinkManager, where they register as they start. Tests that
// use runTo() first store the current time in `start`. Positions tell where a shine has slid to,
// while anotherOneShowed tells whether its time is still running.
class FeedbackTest : public sg::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto t = parse(R"({"objects": [{"name": "Canvas", "components": [{"component": "Canvas"}], "children": [
        {"name": "Heaven", "components": [{"component": "UiRect", "anchoredPosition": [300, 0]},
          {"component": "Shines", "isHeaven": true, "speed": 1000, "hidden": [1000, 0]}]},
        {"name": "Hell", "components": [{"component": "UiRect", "anchoredPosition": [-300, 0]},
          {"component": "Shines", "isHeaven": false, "speed": 1000, "hidden": [-1000, 0]}]}]},
      {"name": "Satan", "components": [{"component": "Animator", "parameters": {"View": false}}, {"component": "Satan"}]}]})");
    world->instantiate(*t);
    // Short frames of 0.05 s keep the time checks below accurate to about one frame.
    world->setFrameSeconds(0.05);
    world->step();
  }
  // Runs the clock forward to `seconds` after the start of the test's verdicts.
  void runTo(double seconds) { run(start + seconds - world->time()); }
  Shines& heaven() { return *LinkManager::heavenShine->get(); }
  Shines& hell() { return *LinkManager::hellShine->get(); }
  glm::vec2 at(const char* path) {
    return world->findByPath(path)->getComponent<sg::UiRect>()->anchoredPosition;
  }
  bool satanShown() { return world->findByPath("Satan")->getComponent<sg::Animator>()->getBool("View"); }

  double start = 0.0;
};

TEST_F(FeedbackTest, ShinesRegisterAndStartParkedOutOfView) {
  EXPECT_EQ(heaven().viewed(), glm::vec2(300, 0));
  // The hidden place in the scene is an offset from the viewed one: 300 + 1000 = 1300, and -300 -
  // 1000 = -1300 for the other side.
  EXPECT_EQ(heaven().hidden, glm::vec2(1300, 0));
  EXPECT_EQ(at("Canvas/Heaven"), glm::vec2(1300, 0));
  EXPECT_EQ(at("Canvas/Hell"), glm::vec2(-1300, 0));
}

TEST_F(FeedbackTest, EachSideShowsForItsOwnTwoSeconds) {
  start = world->time();
  heaven().View();
  runTo(1.0);
  // Heaven runs from 0 to 2 s and hell from 1 to 3 s, so both are on at 1.5 and each goes off by
  // its own clock.
  hell().View();
  EXPECT_EQ(at("Canvas/Heaven"), glm::vec2(300, 0)) << "slid in within a second at 1000 units per second";
  runTo(1.5);
  EXPECT_TRUE(heaven().anotherOneShowed);
  EXPECT_TRUE(hell().anotherOneShowed);
  runTo(2.3);
  EXPECT_FALSE(heaven().anotherOneShowed);
  EXPECT_TRUE(hell().anotherOneShowed);
  runTo(3.3);
  EXPECT_FALSE(hell().anotherOneShowed);
}

TEST_F(FeedbackTest, VerdictsOnOneSideAddUpWithoutABreak) {
  start = world->time();
  // Verdicts at 0, 1 and 2 s are worth two seconds each, so the shine stays until 6 s, not 4 s as
  // it would if the last one restarted the time.
  for (int i = 0; i < 3; ++i) {
    runTo(i * 1.0);
    heaven().View();
  }
  for (double t = 2.0; t < 5.8; t += 0.25) {
    runTo(t);
    ASSERT_TRUE(heaven().anotherOneShowed) << "at " << t;
    ASSERT_EQ(at("Canvas/Heaven"), glm::vec2(300, 0)) << "at " << t;
  }
  runTo(6.3);
  EXPECT_FALSE(heaven().anotherOneShowed);
}

TEST_F(FeedbackTest, AVerdictWhileSlidingOutSlidesBackFromWhereItIs) {
  start = world->time();
  heaven().View();
  runTo(2.3);  // the routine ended; sliding out
  const float outward = at("Canvas/Heaven").x;
  ASSERT_GT(outward, 300.0f);
  ASSERT_LT(outward, 1300.0f);
  heaven().View();
  // One frame is enough to see the direction: the shine must move back towards 300 without first
  // jumping to its hidden place.
  world->step();
  EXPECT_LT(at("Canvas/Heaven").x, outward);
}

TEST_F(FeedbackTest, AShineLeavesWhenTheNextCardOpensWhateverItWasOwed) {
  start = world->time();
  heaven().View();
  heaven().View();
  runTo(1.0);
  // Two verdicts would hold it until 4 s. Leave() drops the rest, and the slide of 1000 units out
  // then takes one second.
  heaven().Leave();
  runTo(1.15);
  EXPECT_FALSE(heaven().anotherOneShowed);
  runTo(2.3);
  EXPECT_EQ(at("Canvas/Heaven"), glm::vec2(1300, 0)) << "slid back out of view";
}

TEST_F(FeedbackTest, SatanComesUpForASecondPerWrongVerdict) {
  start = world->time();
  Satan::View();
  EXPECT_TRUE(satanShown());
  runTo(0.5);
  // The second call adds its second to the first, so Satan stays until 2 s. Had it only restarted
  // the time, he would be gone at 1.5 s.
  Satan::View();
  runTo(1.9);
  EXPECT_TRUE(satanShown());
  runTo(2.3);
  EXPECT_FALSE(satanShown());
  EXPECT_FALSE(Satan::anotherOneShowed);
}

TEST_F(FeedbackTest, RaysTurnAtTheirSpeed) {
  sg::GameObject* rays = world->create("Rays");
  rays->addComponent<ShineAnimation>()->directSpeed = 0.25f;  // a quarter turn a second
  // 20 frames of 0.05 s make one second, and a quarter of 360 degrees is 90.
  for (int i = 0; i < 20; ++i) world->step();                 // the first also runs it
  EXPECT_NEAR(glm::degrees(glm::eulerAngles(rays->localRotation()).z), 90.0f, 0.5f);
}

}  // namespace
