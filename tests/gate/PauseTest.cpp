// The gate's pause: the header's button, Escape or the window going away stop the gate's clock under a
// panel; Resume goes on where it stopped, Home leaves with everything earned kept.
#include "GateFixture.h"
#include "gate/PauseMenu.h"
#include "platform/ui/Text.h"
#include "sound/MusicButton.h"

namespace {

using gate_testing::GateTest;

class PauseTest : public GateTest {
 protected:
  void SetUp() override {
    GateTest::SetUp();
    openGate();
    playIntro();
  }
  PauseMenu& menu() { return component<PauseMenu>("Pause"); }
  bool panelShown() { return object("Pause/Panel").activeInHierarchy(); }
  void pressPause() { tapOn("UI/Canvas/Header/Pause"); }
  void pressResume() { tapOn("Pause/Panel/Box/Resume"); }
  std::string shown(const std::string& path) { return component<sg::Text>(path).text; }
};

TEST_F(PauseTest, ThePauseButtonStopsTheClockUnderThePanelAndResumeStartsIt) {
  pressPause();
  EXPECT_TRUE(panelShown());
  EXPECT_TRUE(world->clockStopped());
  const double stoppedAt = world->time();
  run(3.0);
  EXPECT_EQ(world->time(), stoppedAt);
  pressResume();
  EXPECT_FALSE(panelShown());
  EXPECT_FALSE(world->clockStopped());
  run(0.5);
  EXPECT_GT(world->time(), stoppedAt);
}

// A verdict's pause before the next card, Satan and the shine all wait by the clock: paused for a long
// while in the middle of it, they take up again where they stood.
TEST_F(PauseTest, ResumeGoesOnWhereThePauseStopped) {
  tapScene();
  const size_t before = turn().passers.size();
  swipe(headMayEnter() ? -1 : 1);  // a wrong verdict: Satan comes up; the swipe's last frames take 0.23 s
  ASSERT_EQ(turn().passers.size(), before - 1);
  ASSERT_TRUE(satanUp());
  pressPause();  // 0.07 s more, the button clicking as the finger lifts
  run(10.0);
  EXPECT_TRUE(satanUp()) << "Satan waits with the clock";
  EXPECT_FALSE(cardOpen()) << "the next card waits with the clock";
  EXPECT_FALSE(turn().next);
  pressResume();
  run(0.5);
  EXPECT_FALSE(turn().next) << "0.8 of the second between souls has passed";
  EXPECT_TRUE(satanUp());
  run(0.4);
  EXPECT_TRUE(turn().next);
  EXPECT_TRUE(cardOpen());
  run(1.0);
  EXPECT_FALSE(satanUp());
}

TEST_F(PauseTest, ThePanelKeepsTheGameFromFingersAndKeys) {
  pressPause();
  const size_t before = turn().passers.size();
  tapScene();
  swipe(1);
  pressKey(sg::Key::Right);
  pressKey(sg::Key::Space);
  EXPECT_FALSE(cardOpen());
  EXPECT_EQ(turn().passers.size(), before);
  EXPECT_TRUE(panelShown());
}

TEST_F(PauseTest, EscapeOpensAndClosesThePanel) {
  pressKey(sg::Key::Escape);
  EXPECT_TRUE(panelShown());
  EXPECT_TRUE(world->clockStopped());
  pressKey(sg::Key::Escape);
  EXPECT_FALSE(panelShown());
  EXPECT_FALSE(world->clockStopped());
  EXPECT_FALSE(cardOpen()) << "Escape is no tap on the scene";
}

TEST_F(PauseTest, TheWindowGoingAwayPausesOnlyOncePlayHasStarted) {
  openGate();
  PauseMenu::AppAway();
  EXPECT_FALSE(panelShown()) << "the intro has no pause";
  playIntro();
  PauseMenu::AppAway();
  EXPECT_TRUE(panelShown());
  EXPECT_TRUE(world->clockStopped());
}

// The stage is never stored: the level starts again at its first queue. The first queue's reward was
// saved when it was paid, and stays.
TEST_F(PauseTest, HomeLeavesWithTheWalletAndTheLevelStartsAgainAtItsFirstQueue) {
  openGate({{"Level", 2}});  // past level 1, home is where Home leads (not the start-up shortcut)
  playIntro();
  playQueue();
  pressNext();
  ASSERT_EQ(shown("UI/Canvas/Header/Queue"), "QUEUE 2/3");
  judge(true);
  pressPause();
  tapOn("Pause/Panel/Box/Home");
  world->step();
  EXPECT_EQ(world->sceneIndex(), kHomeScene);
  EXPECT_FALSE(world->clockStopped()) << "home's clock runs";
  EXPECT_EQ(saved("Cash"), 30);
  EXPECT_EQ(saved("Stars"), 3);
  EXPECT_EQ(saved("Level"), 2);
  world->loadSceneNow(kGateScene);
  world->step();
  EXPECT_EQ(shown("UI/Canvas/Header/Queue"), "QUEUE 1/3");
  EXPECT_EQ(sg::Prefs::getInt("Cash"), 30);
}

TEST_F(PauseTest, ThePanelsMusicSwitchIsHeardAtOnce) {
  tapScene();
  ASSERT_FLOAT_EQ(music(), 0.6f);
  pressPause();
  tapOn("Pause/Panel/Box/MusicSwitch/Icon");
  EXPECT_EQ(sg::Prefs::getInt("Music"), 0);
  EXPECT_FLOAT_EQ(music(), 0.0f);
  tapOn("Pause/Panel/Box/MusicSwitch/Icon");
  EXPECT_FLOAT_EQ(music(), 0.6f);
  tapOn("Pause/Panel/Box/SoundSwitch/Icon");
  EXPECT_EQ(sg::Prefs::getInt("Sound"), 0);
}

}  // namespace
