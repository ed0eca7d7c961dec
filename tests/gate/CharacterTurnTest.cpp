// The queue controller on the shipped gate: what each kind of verdict brings, and the tutorial hand.
#include <string>
#include <vector>

#include "gate/GateFixture.h"
#include "gate/Shines.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/Prefs.h"
#include "registry/LinkManager.h"
#include "souls/EyesWink.h"
#include "souls/SoulShade.h"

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

bool dimmed(const CharacterProperties& soul) { return soul.getComponent<SoulShade>()->dimmed(); }
// Whether the soul's hair (as every part of it) is drawn otherwise than painted.
bool drawnShaded(const CharacterProperties& soul) {
  return soul.hair->getComponent<sg::MeshRenderer>()->shade != sg::Shade{};
}

// The head soul alone is in full colour: the souls behind it are drawn dimmed from the moment the queue
// stands, the next one comes to full colour as it steps up, and the judged soul leaves in its own colours.
TEST_F(CharacterTurnTest, TheHeadSoulAloneIsInFullColour) {
  openGate({{"Level", 3}});
  const auto expectOnlyTheHeadBright = [this] {
    const SoulList& souls = turn().passers;
    ASSERT_GE(souls.size(), 2u);
    for (size_t i = 0; i < souls.size(); ++i) {
      SCOPED_TRACE("soul " + std::to_string(i));
      ASSERT_TRUE(souls[i].get());
      EXPECT_EQ(dimmed(*souls[i].get()), i > 0);
      if (i > 0) {
        EXPECT_TRUE(drawnShaded(*souls[i].get()));
      }
    }
  };
  expectOnlyTheHeadBright();
  EXPECT_FALSE(drawnShaded(head()));
  playIntro();
  tapScene();
  sg::Handle<CharacterProperties> judged(&head());
  swipe(1);
  expectOnlyTheHeadBright();
  waitForNextCard();
  expectOnlyTheHeadBright();
  EXPECT_FALSE(drawnShaded(head()));
  if (CharacterProperties* leaving = judged.get()) {
    EXPECT_FALSE(drawnShaded(*leaving));
  }
}

// The head soul does not blink while its card is open, from the frame it opens to the verdict that closes
// it; the next head is held once its own card opens.
TEST_F(CharacterTurnTest, TheHeadSoulKeepsItsEyesOpenWhileItsCardIsOpen) {
  openGate({{"Level", 3}});
  playIntro();
  const auto held = [](const CharacterProperties& soul) { return soul.getComponent<EyesWink>()->heldOpen(); };
  ASSERT_FALSE(cardOpen());
  EXPECT_FALSE(held(head()));
  tapScene();
  ASSERT_TRUE(cardOpen());
  EXPECT_TRUE(held(head()));
  const EyesWink& eyes = *head().getComponent<EyesWink>();
  bool blinked = false;
  for (int frame = 0; frame < 8 * 60; ++frame) {  // longer than the first wait and a whole cycle
    world->step();
    blinked |= !eyes.opened;
  }
  EXPECT_FALSE(blinked);
  sg::Handle<CharacterProperties> judged(&head());
  swipe(1);
  run(0.1);
  if (CharacterProperties* leaving = judged.get()) {
    EXPECT_FALSE(held(*leaving)) << "its card closed with the verdict";
  }
  waitForNextCard();
  ASSERT_TRUE(cardOpen());
  EXPECT_TRUE(held(head()));
}

}  // namespace
