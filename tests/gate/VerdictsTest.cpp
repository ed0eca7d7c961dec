// What a verdict tells the player on the shipped gate: the line naming the rule a wrong verdict broke
// (or that the soul was innocent), gone before the next card opens and never over it; the tick of a right
// verdict; the souls left in the header; the mistakes on the result popup; the NEW tags of the rules a
// stage adds; the card's font for a name too wide for its line.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gate/AcceptIcons.h"
#include "gate/GateFixture.h"
#include "gate/IdCardViewer.h"
#include "gate/PopUpWon.h"
#include "gate/RightSign.h"
#include "gate/TextWidth.h"
#include "gate/VerdictLine.h"
#include "levels/LevelContent.h"
#include "platform/ui/Text.h"
#include "rules/HaloJudge.h"
#include "rules/NoCrimeJudge.h"
#include "rules/NoDevilEyesJudge.h"
#include "rules/NoHornsJudge.h"
#include "rules/NoTailJudge.h"
#include "rules/TextHandler.h"

namespace {

class VerdictsTest : public gate_testing::GateTest {
 protected:
  VerdictLine& line() { return component<VerdictLine>("UI/Canvas/Verdict"); }
  std::string lineText() { return component<sg::Text>("UI/Canvas/Verdict/Pill/Text").text; }
  bool tickShown() { return component<RightSign>("UI/Canvas/RightSign").Shown(); }
  bool tagShown(const std::string& label) {
    return object("UI/Canvas/Rules/Icons/" + label + "/Tag").activeInHierarchy();
  }
  std::vector<std::string> tagged() {
    std::vector<std::string> out;
    for (const char* label : {"No Horns", "No Tails", "No Devil Eyes", "No Crimes", "Halos"})
      if (tagShown(label)) out.push_back(label);
    return out;
  }
  // NEXT on the result popup, and the interstitial that every second press brings closed.
  void next() {
    pressNext();
    if (advertisement()) closeAdvertisement();
  }
  // Steps through the pause after a verdict until the next card opens, failing in any frame that shows
  // both; returns how long before the card opened the line was last up, in seconds.
  double lineGoneBeforeTheCard() {
    double lastUp = world->time();
    for (int frame = 0; frame < 200 && !cardOpen(); ++frame) {
      world->step();
      if (line().Shown()) lastUp = world->time();
      EXPECT_FALSE(cardOpen() && line().Shown()) << "the line is up over the next card";
    }
    EXPECT_TRUE(cardOpen()) << "the next card opened";
    return world->time() - lastUp;
  }
};

// All five rules in the rule panel's order: a card breaking several is told the first of them.
BigJudge allRules() {
  BigJudge rules;
  rules.AddJudge(std::make_shared<NoHornsJudge>());
  rules.AddJudge(std::make_shared<NoTailJudge>());
  rules.AddJudge(std::make_shared<NoDevilEyesJudge>());
  rules.AddJudge(std::make_shared<NoCrimeJudge>());
  rules.AddJudge(std::make_shared<HaloJudge>());
  return rules;
}

TEST_F(VerdictsTest, EachKindOfWrongVerdictNamesTheRuleItBrokeUntilTheNextCardOpens) {
  struct Case {
    const char* name;
    bool horns, tail, devilEyes, crimes, halo;
    int dir;  // -1 hell, 1 heaven
    const char* line;
  };
  const Case cases[] = {
      {"horns to heaven", true, false, false, false, true, 1, "No Horns"},
      {"a tail to heaven", false, true, false, false, true, 1, "No Tails"},
      {"devil eyes to heaven", false, false, true, false, true, 1, "No Devil Eyes"},
      {"a criminal to heaven", false, false, false, true, true, 1, "No Crimes"},
      {"no halo to heaven", false, false, false, false, false, 1, "Halos"},
      {"horns, a tail and no halo to heaven", true, true, false, false, false, 1, "No Horns"},
      {"devil eyes and crimes to heaven", false, false, true, true, true, 1, "No Devil Eyes"},
      {"a good soul to hell", false, false, false, false, true, -1, "Innocent!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openGate({{"Level", 4}});
    playIntro();
    turn().judge = allRules();
    head().SetIdCard(IdCard("Anna Cole", 0, Gender::Female, c.horns, c.tail, c.devilEyes, c.crimes, c.halo));
    tapScene();
    ASSERT_TRUE(cardOpen());
    EXPECT_FALSE(line().Shown()) << "no line before any verdict";
    swipe(c.dir);
    ASSERT_TRUE(satanUp()) << "a wrong verdict";
    EXPECT_TRUE(line().Shown());
    EXPECT_EQ(lineText(), c.line);
    EXPECT_FALSE(tickShown());
    EXPECT_LE(lineGoneBeforeTheCard(), 1.5 * world->frameSeconds()) << "the line stays until the card opens";
    EXPECT_FALSE(line().Shown());
  }
}

TEST_F(VerdictsTest, ARightVerdictShowsTheTickAndNoLine) {
  for (const bool goodSoul : {true, false}) {
    SCOPED_TRACE(goodSoul ? "a good soul to heaven" : "a bad soul to hell");
    openGate();
    playIntro();
    head().SetIdCard(turn().judge->Sample(goodSoul));
    tapScene();
    swipe(goodSoul ? 1 : -1);
    EXPECT_TRUE(tickShown());
    EXPECT_FALSE(line().Shown());
    for (int frame = 0; frame < 100 && tickShown(); ++frame) world->step();
    EXPECT_FALSE(tickShown()) << "gone after its moment";
    EXPECT_FALSE(cardOpen()) << "before the next card opens";
  }
}

// The last soul's line goes before the result popup comes up.
TEST_F(VerdictsTest, TheLastSoulsLineIsGoneWhenTheResultComesUp) {
  openGate();
  playIntro();
  tapScene();
  while (turn().passers.size() > 1) judge(true);
  judge(false);
  ASSERT_TRUE(popupUp());
  EXPECT_FALSE(line().Shown());
}

// The card opens at the bottom of the stage and the line stands over Satan's head: apart at every size.
TEST_F(VerdictsTest, TheLineNeverLiesOverTheCard) {
  for (const auto& [width, height] :
       {std::pair{540, 960}, {540, 720}, {1080, 2400}, {1536, 2048}, {1080, 1920}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    openGate();
    world->setScreenSize(width, height);
    playIntro();
    tapScene();
    run(0.5);  // the card has slid all the way up
    const glm::vec4 card = component<sg::UiRect>("UI/Canvas/Card").screenRect(width, height);
    const glm::vec4 verdict = component<sg::UiRect>("UI/Canvas/Verdict").screenRect(width, height);
    EXPECT_GT(verdict.y, card.y + card.w) << "the line stands above the open card";
    EXPECT_LE(verdict.y + verdict.w, float(height));
  }
}

TEST_F(VerdictsTest, TheHeaderCountsTheSoulsLeft) {
  openGate();
  playIntro();
  const auto left = [&] { return component<sg::Text>("UI/Canvas/SoulsLeft").text; };
  EXPECT_EQ(left(), "6 LEFT");
  tapScene();
  judge(true);
  EXPECT_EQ(left(), "5 LEFT");
  while (turn().passers.size() > 1) judge(true);
  EXPECT_EQ(left(), "1 LEFT");
  next();
}

TEST(PopUpWonText, MistakesAreCountedInWords) {
  EXPECT_EQ(PopUpWon::MistakesText(0), "No mistakes");
  EXPECT_EQ(PopUpWon::MistakesText(1), "1 mistake");
  EXPECT_EQ(PopUpWon::MistakesText(2), "2 mistakes");
  EXPECT_EQ(PopUpWon::MistakesText(10), "10 mistakes");
}

TEST_F(VerdictsTest, TheResultPopupShowsTheQueuesMistakesNextToItsStars) {
  openGate({{"Level", 4}});
  playIntro();
  tapScene();
  playQueue(2);
  ASSERT_TRUE(popupUp());
  EXPECT_EQ(starsLit(), 2);
  EXPECT_EQ(component<sg::Text>("UI/Canvas/Result/Mistakes").text, "2 mistakes");
  next();
  playQueue(1);
  EXPECT_EQ(component<sg::Text>("UI/Canvas/Result/Mistakes").text, "1 mistake");
}

// What a stage adds to the rules of the level's stage before it, for the levels of fixed rules.
TEST(NewRules, AStageTagsTheRulesTheLevelsPreviousStageLacked) {
  struct Case {
    int level, stage;
    std::vector<std::string> fresh;
  };
  const Case cases[] = {
      {1, 1, {}},
      {1, 2, {"No Crimes"}},
      {1, 3, {"Halos"}},
      {2, 1, {}},
      {2, 2, {"No Horns"}},
      {2, 3, {"No Crimes"}},
      {3, 1, {}},
      {3, 2, {}},
      {3, 3, {"No Horns", "No Tails", "No Crimes"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " stage " + std::to_string(c.stage));
    std::optional<BigJudge> before, now;
    if (c.stage > 1) LevelContent::ConstructJugde(before, c.level, c.stage - 1);
    LevelContent::ConstructJugde(now, c.level, c.stage);
    EXPECT_EQ(AcceptIcons::NewRules(*now, before), c.fresh);
  }
}

// On the gate: a level's first queue tags nothing, even after the last queue of the level before; each
// later one tags what it adds, in the order of the rule list, random levels included.
TEST_F(VerdictsTest, TheRulePanelTagsTheRulesNewAtThisStage) {
  openGate();
  playIntro();
  EXPECT_TRUE(tagged().empty());
  for (const std::vector<std::string>& fresh : {std::vector<std::string>{"No Crimes"}, {"Halos"}}) {
    tapScene();
    playQueue();
    next();
    EXPECT_EQ(tagged(), fresh);
  }

  openGate({{"Level", 3}});
  playIntro();
  for (int stage = 1; stage < 3; ++stage) {
    tapScene();
    playQueue();
    next();
  }
  EXPECT_EQ(tagged(), (std::vector<std::string>{"No Horns", "No Tails", "No Crimes"}));
  tapScene();
  playQueue();
  next();  // home: level 4 starts in a new gate
  openGate({{"Level", 7}});
  playIntro();
  EXPECT_TRUE(tagged().empty()) << "a level's first queue";
  std::optional<BigJudge> before = turn().judge;
  tapScene();
  playQueue();
  next();
  std::vector<std::string> fresh;
  for (const JudgePtr& rule : turn().judge->GetJudges())
    if (!BigJudge::HasJudge(*before, *rule)) fresh.push_back(rule->ToString());
  std::vector<std::string> shownInListOrder;
  for (const std::string& label : fresh)
    if (tagShown(label)) shownInListOrder.push_back(label);
  EXPECT_EQ(shownInListOrder, fresh);
  EXPECT_EQ(tagged().size(), fresh.size());
}

// The icons stand in a row in the order the rules are listed, whatever order the scene gives them.
TEST_F(VerdictsTest, TheIconsStandInTheOrderOfTheRuleList) {
  openGate({{"Level", 3}});
  playIntro();
  const auto x = [&](const char* label) {
    return component<sg::UiRect>(std::string("UI/Canvas/Rules/Icons/") + label).anchoredPosition.x;
  };
  ASSERT_EQ(component<sg::Text>("UI/Canvas/Rules/List").text, "\u2022 No Devil Eyes\n\u2022 Halos\n");
  EXPECT_LT(x("No Devil Eyes"), x("Halos"));
  for (int stage = 1; stage < 3; ++stage) {
    tapScene();
    playQueue();
    next();
  }
  ASSERT_EQ(component<sg::Text>("UI/Canvas/Rules/List").text,
            "\u2022 No Horns\n\u2022 No Tails\n\u2022 No Crimes\n");
  EXPECT_LT(x("No Horns"), x("No Tails"));
  EXPECT_LT(x("No Tails"), x("No Crimes"));
}

// The widest name the lists can make, and the longest deed.
const std::string kWidestName = "Dominique Hamphrey";
const std::string kLongestDeed = "Helped a granny cross the road once";

TEST(CardFont, TheWidestNameAndDeedAreTheListsOwn) {
  std::vector<std::string_view> firsts(TextHandler::maleName.begin(), TextHandler::maleName.end());
  firsts.insert(firsts.end(), TextHandler::femaleName.begin(), TextHandler::femaleName.end());
  std::vector<std::string_view> acts(TextHandler::goodActs.begin(), TextHandler::goodActs.end());
  acts.insert(acts.end(), TextHandler::badActs.begin(), TextHandler::badActs.end());
  std::string widest, longest;
  for (std::string_view first : firsts)
    for (std::string_view last : TextHandler::furnames) {
      const std::string name = std::string(first) + " " + std::string(last);
      if (TextWidthEm(name) > TextWidthEm(widest)) widest = name;
    }
  for (std::string_view act : acts)
    if (TextWidthEm(act) > TextWidthEm(longest)) longest = std::string(act);
  EXPECT_EQ(widest, kWidestName);
  EXPECT_EQ(longest, kLongestDeed);
}

TEST_F(VerdictsTest, ANameTooWideForTheCardsLineMakesThatCardsFontSmaller) {
  openGate();
  playIntro();
  IdCardViewer& card = component<IdCardViewer>("UI/Canvas/Card");
  sg::Text& text = component<sg::Text>("UI/Canvas/Card/Text");
  const float base = text.fontSize;
  ASSERT_GT(card.lineWidth, 0.0f);
  head().SetName("Barry Stewart");
  card.SetTexts(head());
  EXPECT_EQ(text.fontSize, base) << "a short name keeps the card's size";
  head().SetName(kWidestName);
  card.SetTexts(head());
  EXPECT_LT(text.fontSize, base);
  EXPECT_LE(TextWidthEm("\u2022 " + kWidestName) * text.fontSize, card.lineWidth * 0.95f) << "with a margin";
  EXPECT_GE(text.fontSize * 0.375f, 14.0f) << "at least 14 pixels on a 1280x720 window";
  head().SetName("Ed Sims");
  card.SetTexts(head());
  EXPECT_EQ(text.fontSize, base) << "the next card is back at its size";
}

}  // namespace
