/*
 * Checks the card type and the five judges, mostly through one table. A judge is made from its
 * label, a card is built from five marks, and the verdict or the healed card is compared with what
 * the table row predicts. Taking a halo away also draws a deed from the shared random generator,
 * so that judge has tests of its own, one of which reseeds the generator to replay the same draws.
 * Static state is reset before each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/StaticState.h"
#include "rules/CardTesting.h"
#include "rules/HaloJudge.h"

namespace {

using rules_testing::isBadDeed;
using rules_testing::judgeFor;

// The five marks of a card, in constructor order.
struct Marks {
  // The order is part of the contract: marksOf and the brace lists below fill this struct by
  // position. All five are bool, so a swapped pair would still compile and only show up as a wrong
  // verdict.
  bool horns, tail, devilEyes, crimes, halo;
};

Marks marksOf(const IdCard& c) { return {c.horns(), c.tail(), c.devilEyes(), c.crimes(), c.halo()}; }

IdCard cardWith(const Marks& m) {
  return IdCard("Ann Lee", 42, Gender::Female, m.horns, m.tail, m.devilEyes, m.crimes, m.halo);
}

// What sets each judge apart: its label (which makes it, with judgeFor), the mark it governs, and the
// mark's value that complies.
struct JudgeCase {
  std::string label;
  // A pointer to member lets one loop read or flip whichever mark the row names, as in m.*c.mark.
  bool Marks::*mark;
  // False for the four rules that forbid something and true for "Halos", which demands its mark.
  bool complyingValue;
};

const std::vector<JudgeCase>& judgeCases() {
  static const std::vector<JudgeCase> cases = {
      {"No Horns", &Marks::horns, false},
      {"No Tails", &Marks::tail, false},
      {"No Devil Eyes", &Marks::devilEyes, false},
      {"No Crimes", &Marks::crimes, false},
      {"Halos", &Marks::halo, true},
  };
  return cases;
}

class JudgeTest : public ::testing::Test {
 protected:
  void SetUp() override { sg::StaticState::resetAll(); }
};

// The marks alternate true and false, so two neighbouring constructor arguments taken in the wrong
// order would fail here.
TEST_F(JudgeTest, NewCardHasNoDeedAndShowsTheDeedLine) {
  const IdCard card("Barry Sims", 30, Gender::Female, true, false, true, false, true);
  EXPECT_EQ(card.name(), "Barry Sims");
  EXPECT_EQ(card.age(), 30);
  EXPECT_EQ(card.gender(), Gender::Female);
  EXPECT_TRUE(card.horns());
  EXPECT_FALSE(card.tail());
  EXPECT_TRUE(card.devilEyes());
  EXPECT_FALSE(card.crimes());
  EXPECT_TRUE(card.halo());
  EXPECT_EQ(card.customCriminal(), "");
  EXPECT_TRUE(card.showCriminal());
  EXPECT_EQ(IdCard(), IdCard("", 0, Gender::Male, false, false, false, false, false));
}

// The copy is taken before the setters run, so a card that shared its text or flag with its copies
// would be caught.
TEST_F(JudgeTest, MutatorsChangeOnlyTheirOwnCopy) {
  IdCard card("A B", 1, Gender::Male, false, false, false, false, false);
  const IdCard copy = card;
  card.SetName("C D");
  card.SetCrime("Racist");
  card.ShowCriminal(false);
  EXPECT_EQ(card.name(), "C D");
  EXPECT_EQ(card.customCriminal(), "Racist");
  EXPECT_FALSE(card.showCriminal());
  EXPECT_EQ(copy.name(), "A B");
  EXPECT_EQ(copy.customCriminal(), "");
  EXPECT_TRUE(copy.showCriminal());
}

TEST_F(JudgeTest, EachJudgeHasItsLabelAndJudgesOnlyItsMark) {
  for (const JudgeCase& c : judgeCases()) {
    SCOPED_TRACE(c.label);
    const JudgePtr judge = judgeFor(c.label);
    EXPECT_EQ(judge->ToString(), c.label);
    // Two backgrounds are needed. For "No Tails", a card with the other four marks set must still
    // pass without a tail, and a card with nothing but a tail must fail. A judge that also looked
    // at another mark would go wrong in one of the rounds.
    for (bool others : {false, true}) {
      Marks m{others, others, others, others, others};
      m.*c.mark = c.complyingValue;
      EXPECT_TRUE(judge->Judgement(cardWith(m)));
      m.*c.mark = !c.complyingValue;
      EXPECT_FALSE(judge->Judgement(cardWith(m)));
    }
  }
}

// Healing towards a verdict the card does not give rebuilds it with only the governed mark flipped: name,
// age, gender and the other marks survive, the deed text is dropped and the deed line shown again.
TEST_F(JudgeTest, HealingRebuildsTheCardWithOnlyTheGovernedMarkFlipped) {
  for (const JudgeCase& c : judgeCases()) {
    for (bool good : {true, false}) {
      SCOPED_TRACE(c.label + (good ? " healed good" : " healed bad"));
      const JudgePtr judge = judgeFor(c.label);
      Marks m{true, false, true, false, true};
      // Sets the mark so that the present verdict is the opposite of the one asked for. For "No
      // Tails" healed good, the complying value is false, so the card starts with a tail and must
      // come back without one.
      m.*c.mark = good ? !c.complyingValue : c.complyingValue;
      IdCard card = cardWith(m);
      card.SetCrime("Loves cats");
      card.ShowCriminal(false);

      const IdCard healed = judge->HealSoul(card, good);
      EXPECT_EQ(judge->Judgement(healed), good);
      Marks expected = m;
      expected.*c.mark = !(m.*c.mark);
      const Marks got = marksOf(healed);
      EXPECT_EQ(got.horns, expected.horns);
      EXPECT_EQ(got.tail, expected.tail);
      EXPECT_EQ(got.devilEyes, expected.devilEyes);
      EXPECT_EQ(got.crimes, expected.crimes);
      EXPECT_EQ(got.halo, expected.halo);
      EXPECT_EQ(healed.name(), "Ann Lee");
      EXPECT_EQ(healed.age(), 42);
      EXPECT_EQ(healed.gender(), Gender::Female);
      EXPECT_TRUE(healed.showCriminal());
      // Losing a halo is the one rebuild that writes a new deed, so here the text must come from
      // the bad list instead of being empty.
      if (c.label == "Halos" && !good) {
        EXPECT_TRUE(isBadDeed(healed.customCriminal())) << healed.customCriminal();
      } else {
        EXPECT_EQ(healed.customCriminal(), "");
      }
    }
  }
}

TEST_F(JudgeTest, HealingTowardsTheCurrentVerdictKeepsTheCardWhole) {
  for (const JudgeCase& c : judgeCases()) {
    for (bool good : {true, false}) {
      if (c.label == "Halos" && !good) continue;  // draws a new deed; see the halo tests
      SCOPED_TRACE(c.label + (good ? " healed good" : " healed bad"));
      Marks m{false, true, false, true, false};
      // The reverse of the rebuilding test: the mark already gives the wanted verdict, so "No
      // Tails" healed good starts without a tail and there is nothing to flip.
      m.*c.mark = good ? c.complyingValue : !c.complyingValue;
      IdCard card = cardWith(m);
      card.SetCrime("Racist");
      card.ShowCriminal(false);
      EXPECT_EQ(judgeFor(c.label)->HealSoul(card, good), card);
    }
  }
}

TEST_F(JudgeTest, HaloTakenAwayBringsABadDeedAndKeepsTheDeedLineAsItWas) {
  const HaloJudge halo;

  // With a halo the card is rebuilt, which turns the deed line on before the bad deed is written.
  const IdCard withHalo("A B", 0, Gender::Male, false, false, false, false, true);
  const IdCard taken = halo.HealSoul(withHalo, false);
  EXPECT_FALSE(taken.halo());
  EXPECT_TRUE(taken.showCriminal());
  EXPECT_TRUE(isBadDeed(taken.customCriminal())) << taken.customCriminal();

  // Already without a halo: not rebuilt, so the hidden deed line stays hidden, but the deed is replaced.
  IdCard without("A B", 0, Gender::Male, true, false, false, false, false);
  without.SetCrime("Loves cats");
  without.ShowCriminal(false);
  const IdCard kept = halo.HealSoul(without, false);
  EXPECT_FALSE(kept.halo());
  EXPECT_TRUE(kept.horns());
  EXPECT_FALSE(kept.showCriminal());
  EXPECT_TRUE(isBadDeed(kept.customCriminal())) << kept.customCriminal();
}

TEST_F(JudgeTest, HaloDeedIsDrawnFromTheSharedGeneratorEachTime) {
  const HaloJudge halo;
  const IdCard blank;
  sg::Random::seed(7);
  // These two draws predict the deeds. badActs has six entries, so the bounds 0 and 6 must exclude
  // the upper end for the indexes to stay inside it. After the reseed each healing has to use
  // exactly one draw, or the second deed would no longer match.
  const int first = sg::Random::range(0, 6);
  const int second = sg::Random::range(0, 6);
  sg::Random::seed(7);
  EXPECT_EQ(halo.HealSoul(blank, false).customCriminal(), TextHandler::badActs[first]);
  EXPECT_EQ(halo.HealSoul(blank, false).customCriminal(), TextHandler::badActs[second]);
}

TEST_F(JudgeTest, HaloGrantedNeverSetsADeed) {
  const HaloJudge halo;
  IdCard plain;
  plain.SetCrime("Racist");
  // The plain card has no halo, so granting one rebuilds it and its old deed text is lost.
  const IdCard granted = halo.HealSoul(plain, true);
  EXPECT_TRUE(granted.halo());
  EXPECT_EQ(granted.customCriminal(), "");

  // A card that has its halo already takes the other path and comes back equal, deed included.
  IdCard already("A B", 0, Gender::Male, false, false, false, false, true);
  already.SetCrime("Likes math");
  EXPECT_EQ(halo.HealSoul(already, true), already);
}

}  // namespace
