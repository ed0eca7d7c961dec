// The keyboard at the gate and at home: the arrows judge as swipes do, Space and Enter open the card as a
// tap does, Enter plays and goes on to the next queue; a key is the interface's while it holds a button.
#include "GateFixture.h"
#include "gate/AcceptList.h"
#include "gate/Swipe.h"

namespace {

using gate_testing::GateTest;
using sg::Key;

class KeysTest : public GateTest {
 protected:
  void SetUp() override {
    GateTest::SetUp();
    openGate();
    playIntro();
  }
  // Opens the card of the head soul with a tap, as a player reading it before judging does.
  void readCard() {
    tapScene();
    ASSERT_TRUE(cardOpen());
  }
};

TEST_F(KeysTest, TheArrowsJudgeTheHeadSoulAsSwipesDo) {
  struct Case {
    const char* name;
    Key key;
    bool right;  // the verdict the key gives agrees with the rules
  };
  readCard();
  for (const Case& c : {Case{"left", Key::Left, true}, Case{"right", Key::Right, true}}) {
    SCOPED_TRACE(c.name);
    const size_t before = turn().passers.size();
    const int mistakes = game().mistakes;
    const bool mayEnter = headMayEnter();
    pressKey(c.key);
    EXPECT_EQ(turn().passers.size(), before - 1) << "one soul judged";
    const bool agrees = (c.key == Key::Right) == mayEnter;
    EXPECT_EQ(game().mistakes, mistakes + (agrees ? 0 : 1));
    EXPECT_EQ(satanUp(), !agrees);
    waitForNextCard();
    run(1.2);  // Satan gone
  }
}

TEST_F(KeysTest, AHeldArrowJudgesOnceAndTheNextPressWaitsForTheNextSoul) {
  readCard();
  const size_t before = turn().passers.size();
  sg::InputFrame held;
  held.anyKeyHeld = true;
  held.keysHeld = held.keysPressed = sg::InputFrame::keyBit(Key::Left);
  stepWith(held);
  held.keysPressed = 0;
  for (int i = 0; i < 20; ++i) stepWith(held);
  stepWith({});
  EXPECT_EQ(turn().passers.size(), before - 1) << "held down, the key judged once";
  pressKey(Key::Right);
  EXPECT_EQ(turn().passers.size(), before - 1) << "between two souls a verdict is ignored, as a swipe is";
}

TEST_F(KeysTest, SpaceEnterAndAnyOtherKeyOpenTheCardTheArrowsAndEscapeDoNot) {
  struct Case {
    const char* name;
    Key key;
    bool opens;
  };
  for (const Case& c : {Case{"space", Key::Space, true}, Case{"enter", Key::Enter, true},
                        Case{"another key", Key::None, true}, Case{"escape", Key::Escape, false}}) {
    SCOPED_TRACE(c.name);
    openGate();
    playIntro();
    ASSERT_FALSE(cardOpen());
    pressKey(c.key);
    EXPECT_EQ(cardOpen(), c.opens);
  }
}

TEST_F(KeysTest, KeysDoNothingDuringTheIntro) {
  openGate();
  const size_t before = turn().passers.size();
  for (Key key : {Key::Left, Key::Right, Key::Space, Key::Enter, Key::Escape}) pressKey(key);
  EXPECT_EQ(turn().passers.size(), before);
  EXPECT_FALSE(cardOpen());
}

// NEXT answers Enter only while the popup shows it: during play the popup is scaled to nothing, and Enter
// opens the card. The Enter that presses NEXT does not also open the next queue's card.
TEST_F(KeysTest, EnterGoesOnToTheNextQueueOnlyFromTheResultPopup) {
  pressKey(Key::Enter);
  EXPECT_TRUE(cardOpen());
  EXPECT_EQ(component<sg::Button>("UI/Canvas/Result/Next").clickCount(), 0);
  playQueue();
  ASSERT_TRUE(popupUp());
  sg::InputFrame enter;
  enter.anyKeyHeld = true;
  enter.keysHeld = enter.keysPressed = sg::InputFrame::keyBit(Key::Enter);
  stepWith(enter);
  enter.keysPressed = 0;
  for (int i = 0; i < 10; ++i) stepWith(enter);  // still held while the next queue comes
  stepWith({});
  EXPECT_FALSE(popupUp());
  EXPECT_FALSE(cardOpen()) << "the next queue's rules stay open";
  EXPECT_FALSE(rulesTucked());
}

class HomeKeysTest : public GateTest {};

TEST_F(HomeKeysTest, EnterPlaysFromHomeUnlessThePopupOverItTakesIt) {
  struct Case {
    const char* name;
    gate_testing::Store store;
    int scene;  // after Enter
  };
  for (const Case& c : {Case{"nothing over home", {{"Level", 2}, {"Stuff0", 0}}, kGateScene},
                        Case{"the main tutorial up", {{"Level", 2}}, kHomeScene}}) {
    SCOPED_TRACE(c.name);
    openScene(kHomeScene, c.store);
    world->step();
    pressKey(Key::Enter);
    world->step();
    EXPECT_EQ(world->sceneIndex(), c.scene);
  }
}

}  // namespace
