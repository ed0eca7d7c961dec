// The queue controller on the shipped gate: what each kind of verdict brings, and the tutorial hand.
#include <string>
#include <vector>

#include "gate/GateFixture.h"
#include "gate/Shines.h"
#include "platform/store/Prefs.h"
#include "registry/LinkManager.h"

namespace {

using CharacterTurnTest = gate_testing::GateTest;

TEST_F(CharacterTurnTest, EachKindOfVerdictBringsItsOwnFeedback) {
  struct Case {
    const char* name;
    bool goodSoul;  // the rules let it into heaven
    int dir;        // the swipe: -1 hell, 1 heaven
    bool satan;
    int mistakes;
    int hintCounted;  // right verdicts the hint line has counted towards leaving
  };
  const Case cases[] = {
      {"bad soul to heaven", false, 1, true, 1, 0},
      {"bad soul to hell", false, -1, false, 0, 1},
      {"good soul to heaven", true, 1, false, 0, 1},
      {"good soul to hell", true, -1, true, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openGate();
    playIntro();
    head().SetIdCard(turn().judge->Sample(c.goodSoul));
    ASSERT_EQ(headMayEnter(), c.goodSoul);
    const size_t waiting = turn().passers.size();
    tapScene();
    swipe(c.dir);
    EXPECT_EQ(satanUp(), c.satan);
    EXPECT_EQ(game().mistakes, c.mistakes);
    EXPECT_EQ(sg::Prefs::getInt("Hint"), c.hintCounted);
    EXPECT_EQ(LinkManager::heavenShine->get()->anotherOneShowed, c.dir > 0) << "the chosen side shines";
    EXPECT_EQ(LinkManager::hellShine->get()->anotherOneShowed, c.dir < 0);
    ASSERT_EQ(turn().passers.size(), waiting - 1);

    // A swipe during the pause, and a wrong one at that, judges nobody.
    head().SetIdCard(turn().judge->Sample(true));
    swipe(-1);
    EXPECT_EQ(game().mistakes, c.mistakes);
    EXPECT_EQ(turn().passers.size(), waiting - 1);
  }
}

// The hand shows for every soul of level 1's first two queues, pointing the way the rules send the
// soul; a swipe hides it, and later queues and levels have none.
TEST_F(CharacterTurnTest, TheTutorialHandShowsOnLevelOnesFirstTwoQueuesOnly) {
  struct Case {
    int level;
    std::vector<bool> handByStage;
  };
  for (const Case& c : {Case{1, {true, true, false}}, Case{2, {false, false, false}}, Case{4, {false}}}) {
    openGate({{"Level", c.level}});
    playIntro();
    for (size_t stage = 1; stage <= c.handByStage.size(); ++stage) {
      SCOPED_TRACE("level " + std::to_string(c.level) + " stage " + std::to_string(stage));
      ASSERT_EQ(game().stage, int(stage));
      const bool hand = c.handByStage[stage - 1];
      for (int soul = 1; !turn().passers.empty(); ++soul) {
        ASSERT_EQ(handShown(), hand) << "soul " << soul;
        if (hand) {
          EXPECT_EQ(handPointsLeft(), !headMayEnter()) << "soul " << soul;
        }
        swipe(headMayEnter() ? 1 : -1);
        EXPECT_FALSE(handShown()) << "a swipe hides it at once";
        waitForNextCard();
      }
      pressNext();
      if (advertisement()) closeAdvertisement();
    }
  }
}

}  // namespace
