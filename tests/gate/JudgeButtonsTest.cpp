// The "Hell" and "Heaven" buttons under the card and the player's settings: off by default, turned on in
// the pause panel or at home, judging as swipes do, and kept across a restart.
#include "GateFixture.h"
#include "gate/SettingSwitch.h"
#include "platform/ui/Text.h"

namespace {

using gate_testing::GateTest;

class JudgeButtonsTest : public GateTest {
 protected:
  bool rowShown() { return object("UI/Canvas/Judge/Row").activeInHierarchy(); }
  std::string label(const std::string& path) { return component<sg::Text>(path + "/Label").text; }
  float cardBottom() {
    const glm::vec4 r =
        component<sg::UiRect>("UI/Canvas/Card").screenRect(world->screenWidth(), world->screenHeight());
    return r.y;
  }
  // A new run of the game over the same saved file: what the settings were is what is on disk.
  void restart(int scene) {
    newWorld();
    sg::Prefs::open(prefsFile);
    world->loadSceneNow(scene);
    world->setFrameSeconds(1.0 / 30.0);
    world->step();
  }
};

TEST_F(JudgeButtonsTest, OffByDefaultAndTheCardStandsWhereItAlwaysDid) {
  openGate();
  playIntro();
  EXPECT_FALSE(rowShown());
  tapScene();
  const float bottom = cardBottom();
  openGate({{SettingSwitch::JUDGE_BUTTONS, 1}});
  playIntro();
  EXPECT_TRUE(rowShown());
  tapScene();
  EXPECT_GT(cardBottom(), bottom + 50.0f) << "the card stands higher over the buttons";
}

TEST_F(JudgeButtonsTest, EachButtonJudgesTheHeadSoulAsASwipeToItsSideDoes) {
  openGate({{SettingSwitch::JUDGE_BUTTONS, 1}});
  playIntro();
  for (const char* side : {"Hell", "Heaven", "Hell"}) {
    SCOPED_TRACE(side);
    const bool heaven = std::string(side) == "Heaven";
    const bool agrees = heaven == headMayEnter();
    const size_t before = turn().passers.size();
    const int mistakes = game().mistakes;
    tapOn(std::string("UI/Canvas/Judge/Row/") + side);
    EXPECT_EQ(turn().passers.size(), before - 1);
    EXPECT_EQ(game().mistakes, mistakes + (agrees ? 0 : 1));
    EXPECT_FALSE(handShown()) << "the tutorial hand goes, as for a swipe";
    waitForNextCard();
  }
}

// A finger that lands on a button is the button's: drawn across the screen from there it is no swipe,
// and lifted off the button it is no click either.
TEST_F(JudgeButtonsTest, AFingerOnAButtonNeverSwipes) {
  openGate({{SettingSwitch::JUDGE_BUTTONS, 1}});
  playIntro();
  const glm::vec4 r = component<sg::UiRect>("UI/Canvas/Judge/Row/Heaven")
                          .screenRect(world->screenWidth(), world->screenHeight());
  const glm::vec2 from{r.x + r.z / 2, r.y + r.w / 2};
  const size_t before = turn().passers.size();
  finger(sg::TouchPhase::Began, from);
  for (int i = 1; i <= 10; ++i) finger(sg::TouchPhase::Moved, from - glm::vec2(30.0f * float(i), 0.0f));
  finger(sg::TouchPhase::Ended, from - glm::vec2(300.0f, 0.0f));
  sg::Input::setFrame({});
  EXPECT_EQ(turn().passers.size(), before);
  EXPECT_FALSE(cardOpen());
}

TEST_F(JudgeButtonsTest, ThePausePanelTurnsTheSettingsOnAtOnceAndTheyAreKeptAcrossARestart) {
  openGate({{"Level", 2}, {"Stuff0", 0}});  // home stays home
  playIntro();
  tapOn("UI/Canvas/Header/Pause");
  const std::string judge = "Pause/Panel/Box/JudgeSetting", motion = "Pause/Panel/Box/MotionSetting";
  EXPECT_EQ(label(judge), "Hell/Heaven buttons: OFF");
  EXPECT_EQ(label(motion), "Reduced motion: OFF");
  tapOn(judge);
  tapOn(motion);
  EXPECT_EQ(label(judge), "Hell/Heaven buttons: ON");
  EXPECT_EQ(label(motion), "Reduced motion: ON");
  EXPECT_TRUE(rowShown()) << "the buttons come at once";
  EXPECT_EQ(saved(SettingSwitch::JUDGE_BUTTONS), 1) << "saved as it is chosen";
  EXPECT_EQ(saved(SettingSwitch::REDUCED_MOTION), 1);

  restart(kGateScene);
  playIntro();
  EXPECT_TRUE(rowShown());
  tapOn("UI/Canvas/Header/Pause");
  EXPECT_EQ(label(judge), "Hell/Heaven buttons: ON");
  EXPECT_EQ(label(motion), "Reduced motion: ON");
  tapOn(judge);
  EXPECT_FALSE(rowShown());

  restart(kHomeScene);
  EXPECT_EQ(label("Canvas/JudgeSetting"), "Hell/Heaven\nbuttons: OFF");
}

TEST_F(JudgeButtonsTest, TheHomeScreensSwitchTurnsTheButtonsOnForTheGate) {
  openScene(kHomeScene, {{"Level", 2}, {"Stuff0", 0}});
  world->step();
  tapOn("Canvas/JudgeSetting");
  EXPECT_EQ(label("Canvas/JudgeSetting"), "Hell/Heaven\nbuttons: ON");
  tapOn("Canvas/Play");
  world->step();
  ASSERT_EQ(world->sceneIndex(), kGateScene);
  playIntro();
  EXPECT_TRUE(rowShown());
}

}  // namespace
