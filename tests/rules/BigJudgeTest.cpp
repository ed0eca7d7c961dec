/*
 * Tests how a BigJudge judges cards by an ordered list of rules and how it samples cards that pass
 * or break them. Most tests build a set from labels, sample cards from it, and then ask the rules
 * themselves which of them each card breaks. The order of the list matters, because a chosen sin
 * is a position in it and the verdict asks the rules from first to last. Random sins come from the
 * shared sg::Random, so tests that depend on particular draws seed it first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/StaticState.h"
#include "rules/BigJudge.h"
#include "rules/CardTesting.h"
#include "rules/HaloJudge.h"
#include "rules/NoHornsJudge.h"
#include "rules/NoTailJudge.h"

namespace {

using rules_testing::brokenLabels;
using rules_testing::isBadDeed;
using rules_testing::judgeFor;
using Labels = std::set<std::string>;
using ::testing::Return;

// These must equal what each rule's ToString returns, since judgeFor, brokenLabels and HasJudge
// all work with labels.
const std::string kHorns = "No Horns", kTails = "No Tails", kEyes = "No Devil Eyes", kCrimes = "No Crimes",
                  kHalo = "Halos";

// Keeps the order of the labels, so index i in a test's list is also the position to pass to
// Sample.
BigJudge setOf(const std::vector<std::string>& labels) {
  BigJudge set;
  for (const auto& label : labels) set.AddJudge(judgeFor(label));
  return set;
}

// Marks that no rule of the set governs must stay off on every sampled card.
void expectUngovernedMarksOff(const BigJudge& set, const IdCard& card) {
  // Each check below reads as "if the mark is on, its rule is in the set": it fails only when a
  // mark appears without its rule.
  const auto has = [&set](const std::string& label) { return BigJudge::HasJudge(set, *judgeFor(label)); };
  EXPECT_TRUE(has(kHorns) || !card.horns());
  EXPECT_TRUE(has(kTails) || !card.tail());
  EXPECT_TRUE(has(kEyes) || !card.devilEyes());
  EXPECT_TRUE(has(kCrimes) || !card.crimes());
  EXPECT_TRUE(has(kHalo) || !card.halo());
}

class BigJudgeTest : public ::testing::Test {
 protected:
  void SetUp() override { sg::StaticState::resetAll(); }
};

// A bad card by rule-set shape and sampling form: which rules it breaks and what deed it carries.
struct BadCardCase {
  std::string name;
  std::vector<std::string> rules;
  std::optional<int> id;              // the chosen sin; none for Sample(false)
  std::vector<Labels> brokenOptions;  // the card breaks exactly one of these sets; all come up
  bool badDeed;                       // a bad deed, else no deed text
};

TEST_F(BigJudgeTest, BadCardsByRuleSetShape) {
  // With the halo rule and two plain ones, a random bad card breaks the halo rule and exactly one
  // plain rule, never both plain ones.
  const std::vector<Labels> haloAndOnePlain = {{kHalo, kHorns}, {kHalo, kTails}};
  // The position counts over the whole list, halo included: 2 in {kHalo, kHorns, kTails} is
  // kTails. Choosing a plain rule beside the halo rule breaks both and adds a deed; choosing the
  // halo rule adds one only when it stands alone. For a random sin over the halo and one plain
  // rule the order decides: {kEyes, kHalo} gives a deed, {kHalo, kEyes} gives none.
  const std::vector<BadCardCase> cases = {
      {"one plain, random", {kHorns}, {}, {{kHorns}}, false},
      {"one plain, chosen", {kHorns}, 0, {{kHorns}}, false},
      {"three plain, random", {kHorns, kTails, kCrimes}, {}, {{kHorns}, {kTails}, {kCrimes}}, false},
      {"three plain, chosen middle", {kCrimes, kHorns, kTails}, 1, {{kHorns}}, false},
      {"three plain, chosen last", {kCrimes, kHorns, kTails}, 2, {{kTails}}, false},
      {"halo alone, random", {kHalo}, {}, {{kHalo}}, true},
      {"halo alone, chosen", {kHalo}, 0, {{kHalo}}, true},
      {"plain then halo, random", {kEyes, kHalo}, {}, {{kEyes, kHalo}}, true},
      {"halo then plain, random", {kHalo, kEyes}, {}, {{kEyes, kHalo}}, false},
      {"plain then halo, chosen plain", {kEyes, kHalo}, 0, {{kEyes, kHalo}}, true},
      {"plain then halo, chosen halo", {kEyes, kHalo}, 1, {{kHalo}}, false},
      {"halo then plain, chosen plain", {kHalo, kEyes}, 1, {{kEyes, kHalo}}, true},
      {"halo then plain, chosen halo", {kHalo, kEyes}, 0, {{kHalo}}, false},
      {"halo first and two plain, random", {kHalo, kHorns, kTails}, {}, haloAndOnePlain, false},
      {"halo between two plain, random", {kHorns, kHalo, kTails}, {}, haloAndOnePlain, false},
      {"halo last and two plain, random", {kHorns, kTails, kHalo}, {}, haloAndOnePlain, false},
      {"halo first and two plain, chosen halo", {kHalo, kHorns, kTails}, 0, {{kHalo}}, false},
      {"halo first and two plain, chosen plain", {kHalo, kHorns, kTails}, 2, {{kTails, kHalo}}, true},
      {"halo last and two plain, chosen plain", {kHorns, kTails, kHalo}, 0, {{kHorns, kHalo}}, true},
      {"halo last and two plain, chosen halo", {kHorns, kTails, kHalo}, 2, {{kHalo}}, false},
  };
  for (const BadCardCase& c : cases) {
    SCOPED_TRACE(c.name);
    const BigJudge set = setOf(c.rules);
    std::set<Labels> seen;
    // Sixty cards are enough to see every option. With three equally likely ones, the chance of
    // missing any is about 3 * (2/3)^60, below one in a billion.
    for (int i = 0; i < 60; ++i) {
      // This tests whether a position is present, not its value, so position 0 still counts as
      // chosen.
      const IdCard card = c.id ? set.Sample(false, *c.id) : set.Sample(false);
      const Labels broken = brokenLabels(set.GetJudges(), card);
      EXPECT_THAT(c.brokenOptions, ::testing::Contains(broken));
      seen.insert(broken);
      EXPECT_FALSE(set.MakeJugde(card));
      // The flag is on for every bad card, even where the deed text is empty.
      EXPECT_TRUE(card.showCriminal());
      EXPECT_EQ(card.name(), "");
      EXPECT_EQ(card.age(), 0);
      EXPECT_EQ(card.gender(), Gender::Male);
      if (c.badDeed) {
        EXPECT_TRUE(isBadDeed(card.customCriminal())) << card.customCriminal();
      } else {
        EXPECT_EQ(card.customCriminal(), "");
      }
      expectUngovernedMarksOff(set, card);
    }
    // Each card's broken set was already found among the options, so equal counts mean that every
    // option came up.
    EXPECT_EQ(seen.size(), c.brokenOptions.size());
    EXPECT_EQ(set.GetJudges().size(), c.rules.size());  // sampling never changes the set
  }
}

TEST_F(BigJudgeTest, GoodCardsPassEveryRuleWithOnlyTheHaloSet) {
  const std::vector<std::vector<std::string>> shapes = {
      {kHorns}, {kHorns, kTails, kCrimes}, {kHalo}, {kEyes, kHalo}, {kHalo, kHorns, kTails}};
  for (const auto& shape : shapes) {
    const BigJudge set = setOf(shape);
    const bool hasHalo = BigJudge::HasJudge(set, HaloJudge());
    // The chosen position plays no part in a good card, even one outside the set.
    for (const IdCard& card : {set.Sample(true), set.Sample(true, 0), set.Sample(true, 99)}) {
      EXPECT_TRUE(set.MakeJugde(card));
      // The last argument is the halo, on exactly when its rule is in the set. Every other mark
      // stays off, governed or not.
      EXPECT_EQ(card, IdCard("", 0, Gender::Male, false, false, false, false, hasHalo));
    }
  }
}

TEST_F(BigJudgeTest, ChosenSinOutsideTheSetFails) {
  const BigJudge set = setOf({kHorns, kTails, kHalo});
  // Three rules give positions 0 to 2, so 3 is the first one past the end. The halo rule takes up
  // a position like any other.
  EXPECT_THROW(set.Sample(false, 3), std::out_of_range);
  EXPECT_THROW(set.Sample(false, -1), std::out_of_range);
}

TEST_F(BigJudgeTest, EmptySetAdmitsEveryoneAndSamplesTheBlankCard) {
  const BigJudge empty;
  // With no rule to refuse it, even a card with all four bad marks gets in.
  EXPECT_TRUE(empty.MakeJugde(IdCard("A B", 1, Gender::Female, true, true, true, true, false)));
  // An empty set has no sin to commit, so asking for a bad card gives the blank card, which still
  // passes. Positions 3 and -5 don't throw here, unlike in a set that has rules.
  for (const IdCard& card :
       {empty.Sample(true), empty.Sample(false), empty.Sample(false, 3), empty.Sample(false, -5)}) {
    EXPECT_EQ(card, IdCard());
    EXPECT_TRUE(empty.MakeJugde(card));
  }
  EXPECT_FALSE(BigJudge::HasJudge(empty, NoHornsJudge()));
}

// Two plain rules: every bad card breaks exactly one, each about half the time, whatever the seed.
TEST_F(BigJudgeTest, RandomSinIsSpreadEvenlyOverTwoPlainRules) {
  const BigJudge set = setOf({kHorns, kTails});
  for (int seed : {1, 42, 20240}) {
    SCOPED_TRACE(seed);
    sg::Random::seed(seed);
    constexpr int kCards = 2000;
    int horns = 0;
    for (int i = 0; i < kCards; ++i) {
      const IdCard card = set.Sample(false);
      // The two marks must differ, so exactly one of the two rules is broken.
      ASSERT_NE(card.horns(), card.tail());
      ASSERT_FALSE(card.devilEyes() || card.crimes() || card.halo());
      horns += card.horns() ? 1 : 0;
    }
    // Of 2000 cards about 1000 should have horns, with a standard deviation near 22. The limits of
    // 840 and 1160 lie about seven deviations away, wide enough for any fair seed yet narrow
    // enough to catch a lopsided draw.
    EXPECT_GT(horns, kCards * 0.42);
    EXPECT_LT(horns, kCards * 0.58);
  }
}

// On the shared generator: first the halo rule's deed, drawn while every rule is broken, then the sin,
// one draw in [0, number of plain rules) with the halo rule left out.
TEST_F(BigJudgeTest, RandomSinIsDrawnAfterTheHaloDeedOverThePlainRules) {
  const BigJudge set = setOf({kHorns, kHalo, kTails, kCrimes});
  // The drawn number indexes this list and not the set: 1 means kTails here, while position 1 of
  // the set is the halo rule.
  const std::vector<std::string> plain = {kHorns, kTails, kCrimes};
  for (int seed = 0; seed < 8; ++seed) {
    sg::Random::seed(seed);
    // Replays the deed's draw only to move the generator on; its value isn't needed. Without it
    // the next draw would be the wrong one in the sequence.
    sg::Random::range(0, 6);
    const int drawn = sg::Random::range(0, 3);
    // Seeding again makes Sample see the same sequence from its start. An extra draw in Sample, or
    // another order of draws, would therefore break this test.
    sg::Random::seed(seed);
    EXPECT_EQ(brokenLabels(set.GetJudges(), set.Sample(false)), (Labels{kHalo, plain[drawn]}));
  }
}

TEST_F(BigJudgeTest, HasJudgeComparesLabelsNotObjects) {
  BigJudge set;
  // The rule in the set and the one asked about below are separate objects, so comparing pointers
  // would not find it.
  set.AddJudge(std::make_shared<NoTailJudge>());
  EXPECT_TRUE(BigJudge::HasJudge(set, NoTailJudge()));
  EXPECT_FALSE(BigJudge::HasJudge(set, HaloJudge()));

  // Another kind of rule under the same label counts as the same rule.
  class Imitation : public NoHornsJudge {
   public:
    std::string ToString() const override { return "Halos"; }
  };
  set.AddJudge(std::make_shared<Imitation>());
  EXPECT_TRUE(BigJudge::HasJudge(set, HaloJudge()));
  // The imitation derives from NoHornsJudge, but its label says otherwise, and the label decides.
  EXPECT_FALSE(BigJudge::HasJudge(set, NoHornsJudge()));
}

TEST_F(BigJudgeTest, GetJudgesIsTheListItselfInAddingOrder) {
  BigJudge set;
  const auto horns = std::make_shared<NoHornsJudge>();
  // The reference is taken while the list is empty and must show the rules added later. A copy
  // would stay at size 0.
  const auto& list = set.GetJudges();
  EXPECT_EQ(&list, &set.GetJudges());
  set.AddJudge(horns);
  set.AddJudge(std::make_shared<HaloJudge>());
  set.AddJudge(horns);  // the same rule twice is allowed
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0], horns);
  EXPECT_EQ(list[1]->ToString(), kHalo);
  EXPECT_EQ(list[2], horns);
  // A null rule is refused before the list changes, so the size checked next is still 3.
  EXPECT_THROW(set.AddJudge(nullptr), std::invalid_argument);
  EXPECT_EQ(list.size(), 3u);
}

// Stands in for a rule so that a test can script its verdict and see whether it was asked at all.
class MockJudge : public IJudge {
 public:
  MOCK_METHOD(bool, Judgement, (const IdCard&), (const, override));
  MOCK_METHOD(IdCard, HealSoul, (const IdCard&, bool), (const, override));
  MOCK_METHOD(std::string, ToString, (), (const, override));
};

// The verdict asks the rules in order and stops at the first that refuses.
TEST_F(BigJudgeTest, VerdictStopsAtTheFirstRefusingRule) {
  // A strict mock fails on any call that wasn't announced. The third rule has no expectation, so
  // merely asking it fails the test.
  auto first = std::make_shared<::testing::StrictMock<MockJudge>>();
  auto second = std::make_shared<::testing::StrictMock<MockJudge>>();
  auto third = std::make_shared<::testing::StrictMock<MockJudge>>();
  BigJudge set;
  // Nothing is expected of the mocks yet, so adding a rule may not call any of its methods, not
  // even ToString.
  set.AddJudge(first);
  set.AddJudge(second);
  set.AddJudge(third);
  ::testing::InSequence order;
  // The sequence object above ties these expectations together: the second rule may be asked only
  // after the first has agreed, and each exactly once.
  EXPECT_CALL(*first, Judgement).WillOnce(Return(true));
  EXPECT_CALL(*second, Judgement).WillOnce(Return(false));
  EXPECT_FALSE(set.MakeJugde(IdCard()));
}

}  // namespace
