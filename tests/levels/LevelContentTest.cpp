// Level content: the rule sets, queues and cards each (level, stage) plays, and the factories behind them.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "levels/IdCardsLevel1Stage1.h"
#include "levels/IdCardsLevel1Stage2.h"
#include "levels/IdCardsLevel1Stage3.h"
#include "levels/IdCardsRandom.h"
#include "levels/JudgeFactoryRandom.h"
#include "levels/LevelContent.h"
#include "levels/QueueLevel1Stage1.h"
#include "levels/QueueRandomLong.h"
#include "levels/QueueRandomShort.h"
#include "rules/CardTesting.h"
#include "rules/GameError.h"
#include "souls/ColorsBase.h"
#include "souls/SoulFixture.h"

namespace soul_testing {
namespace {

using rules_testing::brokenLabels;
using rules_testing::isBadDeed;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Labels = std::vector<std::string>;

// Checks what each level and stage plays: its rule set, its queue of souls and their identity
// cards. The LevelSelection tests look only at which rules or factories are chosen, while the
// LevelContentTest ones build real souls through play(). There the judge is filled first, then the
// queue is made, and the cards come last because they are written onto the souls to suit the
// rules. badPositions() puts the finished cards to that same judge, and the tests compare the
// souls that fail with the scripted or expected ones.
Labels labelsOf(const BigJudge& judge) {
  Labels out;
  for (const JudgePtr& rule : judge.GetJudges()) out.push_back(rule->ToString());
  return out;
}

// Starts without a rule set, so it suits only a level and stage that make one; level 1 stage 4,
// for example, throws GameError before the dereference.
BigJudge judgeOf(int level, int stage) {
  std::optional<BigJudge> judge;
  LevelContent::ConstructJugde(judge, level, stage);
  return *judge;
}

class LevelContentTest : public SoulTest {
 protected:
  // Builds a queue the way the controller does: rule set, souls, cards.
  SoulList play(int level, int stage) {
    // Replaces the rule set of an earlier play() in the same test, so souls have to be judged
    // before the next call.
    LevelContent::ConstructJugde(judge, level, stage);
    SoulList souls = LevelContent::CounstructQueue(builder(), level, stage);
    return LevelContent::ConstructIdCards(souls, *judge, level, stage);
  }
  std::vector<IdCard> cards(const SoulList& souls) {
    std::vector<IdCard> out;
    for (const auto& s : souls) out.push_back(s->GetIdCard());
    return out;
  }
  // Positions count from 0 in queue order. A soul is bad when MakeJugde returns false for its
  // card.
  std::vector<size_t> badPositions(const SoulList& souls) {
    std::vector<size_t> out;
    for (size_t i = 0; i < souls.size(); ++i)
      if (!judge->MakeJugde(souls[i]->GetIdCard())) out.push_back(i);
    return out;
  }

  // Empty until play() fills it; badPositions() dereferences it, so play() has to come first.
  std::optional<BigJudge> judge;
};

TEST(LevelSelection, RuleSetsByLevelAndStage) {
  const Labels horns{"No Horns"}, crimes{"No Crimes"}, halos{"Halos"}, tails{"No Tails"};
  const Labels last{"No Horns", "No Tails", "No Crimes"};
  // Labels are compared as lists, so the order of the rules within a set matters as well as their
  // presence.
  const std::map<std::pair<int, int>, Labels> fixed{
      {{1, 1}, horns},
      {{1, 2}, crimes},
      {{1, 3}, halos},
      {{2, 1}, tails},
      {{2, 2}, {"No Horns", "No Tails"}},
      {{2, 3}, last},
      {{3, 1}, {"No Devil Eyes", "Halos"}},
      {{3, 2}, halos},
      {{3, 3}, last},
  };
  for (const auto& [key, labels] : fixed) {
    SCOPED_TRACE("level " + std::to_string(key.first) + " stage " + std::to_string(key.second));
    EXPECT_EQ(labelsOf(judgeOf(key.first, key.second)), labels);
  }
  // Levels outside 1 to 3, 0 included, get the random factory whatever the stage; even stage 9 is
  // accepted here, though levels 1 to 3 have no rule set for stage 4.
  for (int level : {0, 4, 7, 100})
    for (int stage : {1, 2, 3, 9}) {
      EXPECT_NE(dynamic_cast<JudgeFactoryRandom*>(LevelContent::JudgeFactoryFor(level, stage).get()),
                nullptr);
    }
}

TEST(LevelSelection, QueueAndCardFactoriesByLevelAndStage) {
  struct Case {
    int level, stage;
    // typeid refers to objects that last for the whole program, so keeping references to them in
    // the table is fine.
    const std::type_info& queue;
    const std::type_info& cards;
  };
  // Level 1 stage 4 has no rule set of its own, yet the queue and card choices still fall back to
  // the short queue and random cards.
  for (const Case& c : std::vector<Case>{{1, 1, typeid(QueueLevel1Stage1), typeid(IdCardsLevel1Stage1)},
                                         {1, 2, typeid(QueueRandomShort), typeid(IdCardsLevel1Stage2)},
                                         {1, 3, typeid(QueueRandomShort), typeid(IdCardsLevel1Stage3)},
                                         {1, 4, typeid(QueueRandomShort), typeid(IdCardsRandom)},
                                         {2, 1, typeid(QueueRandomLong), typeid(IdCardsRandom)},
                                         {3, 3, typeid(QueueRandomLong), typeid(IdCardsRandom)},
                                         {7, 2, typeid(QueueRandomLong), typeid(IdCardsRandom)}}) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " stage " + std::to_string(c.stage));
    const auto queue = LevelContent::QueueFactoryFor(c.level, c.stage);
    const auto cards = LevelContent::IdCardFactoryFor(c.level, c.stage);
    // typeid on the dereferenced pointer gives the exact run-time type, so a class derived from
    // the expected one would not pass.
    EXPECT_EQ(typeid(*queue), c.queue);
    EXPECT_EQ(typeid(*cards), c.cards);
  }
}

TEST(LevelSelection, AStageOutsideOneToThreeKeepsTheRuleSetOrFailsWithoutOne) {
  std::optional<BigJudge> judge;
  for (int level : {1, 2, 3}) {
    SCOPED_TRACE(level);
    // The previous level left a rule set behind; without the reset the call below would keep it
    // instead of throwing.
    judge.reset();
    EXPECT_THROW(LevelContent::ConstructJugde(judge, level, 4), GameError);
    EXPECT_FALSE(judge);
    LevelContent::ConstructJugde(judge, level, 2);
    const Labels before = labelsOf(*judge);
    // Stage 0 is out of range too, but a rule set exists by now, so the call leaves it as it was.
    LevelContent::ConstructJugde(judge, level, 0);
    EXPECT_EQ(labelsOf(*judge), before);
  }
}

TEST(LevelSelection, RandomRuleSetsHoldThreeRulesInOrderAndEveryChoiceComesUp) {
  // The order in which drawn rules must appear. "No Crimes", "No Horns", "Halos" gives positions
  // 0, 2, 4, which is sorted; the same three in another order would fail.
  const Labels order{"No Crimes", "No Devil Eyes", "No Horns", "No Tails", "Halos"};
  std::set<Labels> seen;
  // There are 10 possible sets. If they are about equally likely, the chance that 300 draws miss a
  // given one is 0.9 to the power 300, which is close to nothing.
  for (int i = 0; i < 300; ++i) {
    const Labels labels = labelsOf(JudgeFactoryRandom().MakeJudge());
    ASSERT_EQ(labels.size(), 3u);
    std::vector<size_t> positions;
    for (const auto& l : labels)
      positions.push_back(size_t(std::find(order.begin(), order.end(), l) - order.begin()));
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    // is_sorted accepts equal neighbours, so this separate check is what rules out the same rule
    // drawn twice.
    EXPECT_EQ(std::set<size_t>(positions.begin(), positions.end()).size(), 3u);
    seen.insert(labels);
  }
  EXPECT_EQ(seen.size(), 10u);  // every 3-of-5 choice
}

TEST_F(LevelContentTest, FirstQueueIsScriptedBodiesNamesAndHornedSouls) {
  using C = ColorsBase;
  struct Body {
    Gender gender;
    Race race;
    std::string hair;
    // Order: hair, shirt, pants, boots, outfit. The checks below index it that way.
    std::vector<glm::vec4> colors;
    bool jacket;
  };
  const std::vector<Body> bodies{
      {Gender::Male, Race::Euro, "HairM0", {C::purple, C::red, C::white, C::white, C::white}, true},
      {Gender::Female, Race::Euro, "HairF0", {C::yellow, C::orange, C::yellow, C::orange, C::black}, false},
      {Gender::Female, Race::Euro, "HairF1", {C::brown, C::white, C::blue, C::purple, C::blue}, true},
      {Gender::Male, Race::Asian, "HairM0", {C::white, C::blue, C::white, C::gray, C::purple}, true},
      {Gender::Male, Race::Afro, "HairM2", {C::black, C::red, C::black, C::red, C::black}, false},
      {Gender::Female,
       Race::Euro,
       "HairF2",
       {C::lightYellow, C::yellow, C::gray, C::white, C::white},
       false}};
  SoulShape shape;
  // The script goes up to HairM2 and HairF2, so the test soul needs three hair styles, numbered 0
  // to 2.
  shape.hairs = 3;
  useShape(shape);
  // The second round shows that the script repeats exactly and does not depend on a draw or on
  // what the first round left.
  for (int round = 0; round < 2; ++round) {
    const SoulList souls = play(1, 1);
    // Stops the test on a wrong size, since the loop uses the same index into the six bodies.
    ASSERT_EQ(souls.size(), 6u);
    EXPECT_EQ(labelsOf(*judge), Labels{"No Horns"});
    std::vector<std::string> names;
    for (size_t i = 0; i < souls.size(); ++i) {
      SCOPED_TRACE(i);
      CharacterProperties& soul = *souls[i].get();
      const Body& b = bodies[i];
      EXPECT_EQ(soul.gender, b.gender);
      EXPECT_EQ(soul.race, b.race);
      EXPECT_EQ(soul.hair->name(), b.hair);
      EXPECT_EQ(colorOf(soul.hair), b.colors[0]);
      EXPECT_EQ(colorOf(soul.shirt), b.colors[1]);
      EXPECT_EQ(colorOf(soul.pants), b.colors[2]);
      EXPECT_EQ(colorOf(soul.boots), b.colors[3]);
      EXPECT_EQ(colorOf(soul.outfit), b.colors[4]);
      // A hidden jacket still has its colour set, which is why the colour is checked for every
      // soul and visibility on its own.
      EXPECT_EQ(soul.outfit->activeSelf(), b.jacket);
      const IdCard card = soul.GetIdCard();
      names.push_back(card.name());
      EXPECT_EQ(card.horns(), i == 1 || i == 3);
      // misc[1] is the horns object on the body. What the player sees has to agree with the card,
      // or the soul could not be judged by looking.
      EXPECT_EQ(soul.misc[1]->activeSelf(), i == 1 || i == 3);
      EXPECT_FALSE(card.showCriminal());
    }
    EXPECT_THAT(names, ElementsAre("Barry Stewart", "Emily Hamphrey", "Doris Dutton", "Julian Sims",
                                   "Anthony Mathew", "Candice Cramer"));
    EXPECT_THAT(badPositions(souls), ElementsAre(1u, 3u));
    for (const auto& s : souls) sg::destroy(&s->gameObject());
    // Lets the destroyed souls go before the next round builds its own.
    world->step();
  }
}

TEST_F(LevelContentTest, LaterFirstLevelStagesPutTheBadDeedsOnTheBadSouls) {
  struct Case {
    int stage;
    std::vector<size_t> bad;
    std::vector<std::string> deeds;
    // The card getter that the stage's rule turns on: crimes for "No Crimes", halo for "Halos".
    // markOnBad is the value it has on a bad soul, true for a crime and false for a missing halo.
    bool (IdCard::*mark)() const;
    bool markOnBad;
  };
  for (const Case& c :
       std::vector<Case>{{2,
                          {0, 4, 5},
                          {"Worships Satan", "Loves cats", "Stole an icecream from a kid once",
                           "Respects Americans", "Racist", "Was a criminal"},
                          &IdCard::crimes,
                          true},
                         {3,
                          {2, 5},
                          {"Loves birds", "Respects Chinese", "Crazy feminist", "Likes drawing", "Vegetarian",
                           "Was a criminal"},
                          &IdCard::halo,
                          false}}) {
    SCOPED_TRACE(c.stage);
    const SoulList souls = play(1, c.stage);
    ASSERT_EQ(souls.size(), 6u);
    EXPECT_THAT(badPositions(souls), ElementsAreArray(c.bad));
    for (size_t i = 0; i < souls.size(); ++i) {
      const IdCard card = souls[i]->GetIdCard();
      const bool bad = std::find(c.bad.begin(), c.bad.end(), i) != c.bad.end();
      // Stage 3 has markOnBad false: bad soul 2 gives true == false, so no halo is expected, and
      // good soul 0 gives false == false, so a halo is.
      EXPECT_EQ((card.*c.mark)(), bad == c.markOnBad) << i;
      // Deeds are scripted by position, so in stage 2 the bad souls 0, 4 and 5 hold "Worships
      // Satan", "Racist" and "Was a criminal".
      EXPECT_EQ(card.customCriminal(), c.deeds[i]);
      EXPECT_EQ(isBadDeed(card.customCriminal()), bad) << i;
      EXPECT_TRUE(card.showCriminal());
      EXPECT_FALSE(card.name().empty());
    }
  }
}

TEST_F(LevelContentTest, ScriptedCardsRefuseAWrongNumberOfSouls) {
  struct Case {
    int stage;
    int souls;
    std::string message;  // empty: the list's own out-of-range failure
  };
  // Which failure comes depends on the highest scripted bad position. Stage 1 marks souls 1 and 3,
  // so 3 souls run out of range while 5 get as far as the name count. Stages 2 and 3 mark soul 5,
  // so 5 or 4 souls run out of range while 7 or 8 reach the crimes count.
  for (const Case& c : std::vector<Case>{{1, 3, ""},
                                         {1, 5, "Name's count not equal characters count"},
                                         {1, 7, "Name's count not equal characters count"},
                                         {2, 5, ""},
                                         {2, 7, "Crimes count not equal characters count"},
                                         {3, 4, ""},
                                         {3, 8, "Crimes count not equal characters count"}}) {
    SCOPED_TRACE(std::to_string(c.stage) + " with " + std::to_string(c.souls));
    SoulList souls;
    for (int i = 0; i < c.souls; ++i) souls.push_back(soulOf(builder().CreateCharacter()));
    const BigJudge rules = judgeOf(1, c.stage);
    const auto factory = LevelContent::IdCardFactoryFor(1, c.stage);
    if (c.message.empty()) {
      EXPECT_THROW(factory->SetIdCards(souls, rules), std::out_of_range);
    } else {
      // Caught by hand rather than with EXPECT_THROW, because the message and the state of the
      // souls are checked afterwards.
      try {
        factory->SetIdCards(souls, rules);
        ADD_FAILURE() << "no failure";
      } catch (const GameError& e) {
        EXPECT_STREQ(e.what(), c.message.c_str());
      }
      // What came before the failure stays: the cards, and for the deed stages the names.
      EXPECT_EQ(souls[1]->GetIdCard().horns(), c.stage == 1);
      // Stage 1 fails on the name count before naming anyone, so the name is still empty; stages 2
      // and 3 have given names by the time the crimes count fails.
      EXPECT_EQ(souls[0]->GetIdCard().name().empty(), c.stage == 1);
    }
  }
}

TEST_F(LevelContentTest, RandomCardsNeedFourSoulsAndFailBeforeAnyCard) {
  SoulList souls;
  for (int i = 0; i < 3; ++i) souls.push_back(soulOf(builder().CreateCharacter()));
  const BigJudge rules = judgeOf(2, 2);
  try {
    // Calls the factory directly, because the queues that go with random cards are longer than
    // three souls.
    IdCardsRandom().SetIdCards(souls, rules);
    ADD_FAILURE() << "no failure";
  } catch (const GameError& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("at least 4 souls"));
  }
  // Each card still equals a default one, so the count is checked before anything is written.
  for (const auto& s : souls) EXPECT_EQ(s->GetIdCard(), IdCard());
}

// Four bad souls; while plain rules remain unused each bad soul breaks a different one.
TEST_F(LevelContentTest, RandomQueueHasFourBadSoulsSpreadOverThePlainRules) {
  // Cards are drawn at random, so several rounds are played to make a rare bad draw more likely to
  // show.
  for (int round = 0; round < 8; ++round) {
    const SoulList souls = play(2, 3);  // "No Horns", "No Tails", "No Crimes"
    ASSERT_EQ(souls.size(), 10u);
    const auto bad = badPositions(souls);
    ASSERT_EQ(bad.size(), 4u);
    std::map<std::string, int> broken;
    for (size_t position : bad) {
      const auto labels = brokenLabels(judge->GetJudges(), souls[position]->GetIdCard());
      // Exactly one broken rule per bad soul; the tally below relies on taking the first label as
      // the only one.
      ASSERT_EQ(labels.size(), 1u);
      ++broken[*labels.begin()];
    }
    // With four bad souls over three rules, one rule is broken twice, so the counts are 2, 1 and
    // 1.
    EXPECT_EQ(broken.size(), 3u);  // three of the four break all three rules between them
    for (const auto& s : souls) {
      const IdCard card = s->GetIdCard();
      EXPECT_FALSE(card.name().empty());
      // The body parts have to match the card: misc[1] is the horns, misc[2] the tail.
      EXPECT_EQ(s->misc[1]->activeSelf(), card.horns());
      EXPECT_EQ(s->misc[2]->activeSelf(), card.tail());
    }
    for (const auto& s : souls) sg::destroy(&s->gameObject());
    world->step();
  }
}

TEST_F(LevelContentTest, HaloRulesMakeEveryBadSoulLackItsHaloWithABadDeed) {
  for (int stage : {1, 2}) {  // "No Devil Eyes", "Halos"; "Halos"
    SCOPED_TRACE(stage);
    const SoulList souls = play(3, stage);
    const auto bad = badPositions(souls);
    EXPECT_EQ(bad.size(), 4u);
    for (size_t i = 0; i < souls.size(); ++i) {
      const IdCard card = souls[i]->GetIdCard();
      const bool isBad = std::find(bad.begin(), bad.end(), i) != bad.end();
      // A missing halo marks every bad soul even in stage 1, where "No Devil Eyes" could have been
      // broken instead.
      EXPECT_EQ(card.halo(), !isBad);
      EXPECT_EQ(souls[i]->misc[0]->activeSelf(), !isBad);
      if (isBad) {
        EXPECT_TRUE(isBadDeed(card.customCriminal())) << card.customCriminal();
      }
      // Only stage 1 has a rule about eyes. There each bad soul breaks both rules at once, unlike
      // the plain rule sets, where it breaks one.
      if (stage == 1) {
        EXPECT_EQ(card.devilEyes(), isBad);
      }
    }
  }
}

TEST_F(LevelContentTest, HighLevelsPlayTenRandomSoulsUnderThreeRandomRules) {
  const SoulList souls = play(7, 2);
  EXPECT_EQ(souls.size(), 10u);
  EXPECT_EQ(judge->GetJudges().size(), 3u);
  // The rules are drawn at random, so only the count can be fixed: four bad souls of ten, whether
  // or not "Halos" is among the three.
  EXPECT_EQ(badPositions(souls).size(), 4u);
}

}  // namespace
}  // namespace soul_testing
