/*
 * Checks the fixed name and deed lists and the random picks made from them. The first test pins
 * down sizes, repeats and positions; the later ones rely on these when they split a name at its
 * space or turn a drawn number into an index. Tests that draw set a fixed seed first, so their
 * counts and samples come out the same on every run.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <span>
#include <string>

#include "platform/core/Random.h"
#include "platform/core/StaticState.h"
#include "rules/CardTesting.h"
#include "rules/TextHandler.h"

namespace {

using rules_testing::isBadDeed;
using rules_testing::isGoodDeed;

// Compares by content, so it serves the arrays and the spans alike. A temporary such as
// name.substr(0, space) may be passed, because it lives until the whole call has finished.
template <class List>
bool contains(const List& list, std::string_view entry) {
  return std::find(list.begin(), list.end(), entry) != list.end();
}

// The gap between size() and this count is the number of surplus entries: 25 male names with 23
// distinct ones leave two repeats.
template <class List>
size_t distinct(const List& list) {
  return std::set<std::string_view>(list.begin(), list.end()).size();
}

class TextHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override { sg::StaticState::resetAll(); }
};

// The repeats are part of the data: they make those entries come up twice as often.
TEST_F(TextHandlerTest, ListsKeepTheirEntriesAndRepeats) {
  EXPECT_EQ(TextHandler::maleName.size(), 25u);
  EXPECT_EQ(distinct(TextHandler::maleName), 23u);
  EXPECT_EQ(TextHandler::maleName[2], "Anthony");
  EXPECT_EQ(TextHandler::maleName[10], "Anthony");
  EXPECT_EQ(TextHandler::maleName[18], "Eric");
  EXPECT_EQ(TextHandler::maleName[24], "Eric");
  EXPECT_EQ(TextHandler::maleName.front(), "Barry");

  EXPECT_EQ(TextHandler::femaleName.size(), 24u);
  EXPECT_EQ(distinct(TextHandler::femaleName), 24u);
  EXPECT_EQ(TextHandler::femaleName.front(), "Emily");
  EXPECT_EQ(TextHandler::femaleName.back(), "Letitia");

  EXPECT_EQ(TextHandler::furnames.size(), 50u);
  EXPECT_EQ(distinct(TextHandler::furnames), 44u);
  // 50 surnames less 44 distinct ones leave six surplus entries, and six pairs are listed, so
  // these surnames occur exactly twice and no other is repeated.
  const std::vector<std::pair<std::string_view, std::pair<int, int>>> repeats = {
      {"Atcheson", {5, 41}}, {"Backer", {7, 20}},   {"Enderson", {10, 17}},
      {"Daniels", {16, 30}}, {"Andrews", {22, 36}}, {"Gate", {28, 39}}};
  for (const auto& [surname, at] : repeats) {
    EXPECT_EQ(TextHandler::furnames[at.first], surname);
    EXPECT_EQ(TextHandler::furnames[at.second], surname);
  }
  EXPECT_EQ(TextHandler::furnames.back(), "Miller");

  EXPECT_EQ(TextHandler::goodActs.size(), 17u);
  EXPECT_EQ(distinct(TextHandler::goodActs), 17u);
  EXPECT_EQ(TextHandler::goodActs[1], "Stole an icecream from a kid once");
  // The order is compared too, because the halo test uses a drawn number as an index into this
  // list.
  EXPECT_EQ(TextHandler::badActs,
            (std::array<std::string_view, 6>{"Worships Satan", "Was a criminal", "Crazy feminist", "Racist",
                                             "Hates Asian", "Hates USA"}));
  // The lists must not overlap: isBadDeed and isGoodDeed tell a deed's kind from its text alone.
  for (std::string_view bad : TextHandler::badActs) EXPECT_FALSE(contains(TextHandler::goodActs, bad));
}

TEST_F(TextHandlerTest, NamesAreFirstNameSpaceSurname) {
  sg::Random::seed(3);
  // The value 2 is cast to Gender as well, and the test expects it to draw from the female list,
  // just as 1 does.
  for (int gender : {0, 1, 2}) {
    const auto firsts = gender == 0 ? std::span<const std::string_view>(TextHandler::maleName)
                                    : std::span<const std::string_view>(TextHandler::femaleName);
    for (int i = 0; i < 300; ++i) {
      const std::string name = TextHandler::GetName(Gender(gender));
      const size_t space = name.find(' ');
      ASSERT_NE(space, std::string::npos) << name;
      // A second space would mean that a list entry contains one, and then the split into first
      // name and surname below would be wrong.
      EXPECT_EQ(name.find(' ', space + 1), std::string::npos) << name;
      EXPECT_TRUE(contains(firsts, name.substr(0, space))) << gender << ": " << name;
      EXPECT_TRUE(contains(TextHandler::furnames, name.substr(space + 1))) << name;
    }
  }
}

TEST_F(TextHandlerTest, FirstNameIsDrawnBeforeSurname) {
  sg::Random::seed(11);
  // The bounds repeat the list sizes, 25 and 50. After the reseed GetName must make the same two
  // draws in this order; drawing the surname first would pair other entries.
  const int first = sg::Random::range(0, 25);
  const int last = sg::Random::range(0, 50);
  sg::Random::seed(11);
  EXPECT_EQ(TextHandler::GetName(Gender::Male),
            std::string(TextHandler::maleName[first]) + " " + std::string(TextHandler::furnames[last]));
}

TEST_F(TextHandlerTest, RepeatedMaleNamesComeUpTwiceAsOften) {
  sg::Random::seed(5);
  // Spread over 25 slots this gives 800 draws a slot, and a name that fills two slots gets both
  // shares.
  constexpr int kNames = 20000;
  std::map<std::string, int> firsts;
  for (int i = 0; i < kNames; ++i) {
    const std::string name = TextHandler::GetName(Gender::Male);
    ++firsts[name.substr(0, name.find(' '))];
  }
  // Needed besides the loop below: a name that was never drawn has no entry in the map, so the
  // loop would pass over it.
  EXPECT_EQ(firsts.size(), 23u);
  // Expected 1600 for the doubled names and 800 for the others; the bounds leave room for chance.
  for (const auto& [first, count] : firsts) {
    const bool doubled = first == "Eric" || first == "Anthony";
    EXPECT_GT(count, doubled ? 1400 : 650) << first;
    EXPECT_LT(count, doubled ? 1800 : 950) << first;
  }
}

TEST_F(TextHandlerTest, DeedsComeFromTheAskedList) {
  sg::Random::seed(9);
  std::set<std::string> bad, good;
  // Enough draws to meet every deed. If the draws are even, the chance of missing a given one of
  // the 17 good deeds is (16/17)^400, about 3 in 100 billion.
  for (int i = 0; i < 400; ++i) {
    bad.insert(TextHandler::GetActs(true));
    good.insert(TextHandler::GetActs(false));
  }
  // The sizes show that each whole list was reached, and the loops after them that nothing came
  // from the other list. True asks for a bad deed.
  EXPECT_EQ(bad.size(), 6u);
  EXPECT_EQ(good.size(), 17u);
  for (const auto& deed : bad) EXPECT_TRUE(isBadDeed(deed)) << deed;
  for (const auto& deed : good) EXPECT_TRUE(isGoodDeed(deed)) << deed;
}

}  // namespace
