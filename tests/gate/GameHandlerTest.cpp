// The level progression on the shipped gate: the stars a queue's mistakes give and what they pay, the
// stages of a level, the level saved with the last stage's payout, and where NEXT leads.
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gate/GateFixture.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Text.h"

namespace {

using GameHandlerTest = gate_testing::GateTest;

TEST_F(GameHandlerTest, MistakesGiveStarsThatPayTenCashEach) {
  struct Case {
    int mistakes, stars;
  };
  const Case cases[] = {{0, 3}, {1, 3}, {2, 2}, {3, 2}, {4, 2}, {5, 1}, {6, 1}, {7, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mistakes) + " mistakes");
    openGate({{"Level", 4}});  // ten souls a queue
    playIntro();
    tapScene();
    EXPECT_EQ(playQueue(c.mistakes), 10) << "every soul comes before the gate";
    ASSERT_TRUE(popupUp());
    EXPECT_EQ(starsLit(), c.stars);
    EXPECT_EQ(component<sg::Text>("UI/Canvas/Result/Money/Amount").text, std::to_string(c.stars * 10));
    EXPECT_EQ(saved("Cash"), c.stars * 10);
    EXPECT_EQ(saved("Stars"), c.stars);

    pressNext();
    playQueue();
    EXPECT_EQ(starsLit(), 3) << "the next queue starts without mistakes";
    EXPECT_EQ(saved("Cash"), c.stars * 10 + 30);
    EXPECT_EQ(saved("Stars"), c.stars + 3);
  }
}

// What a save left on disk.
struct Saved {
  std::optional<int> level, cash, stars;
  bool operator==(const Saved&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Saved& s) {
  for (const auto& [key, value] : {std::pair{"Level", s.level}, {"Cash", s.cash}, {"Stars", s.stars}})
    out << key << " " << (value ? std::to_string(*value) : "none") << "; ";
  return out;
}

// A level's three queues: each pays as its popup comes up; the third's payout saves the next level in
// the same write, so leaving the game at the popup keeps both. NEXT starts the next queue, and after
// the third leads home. The second press of the run brings an interstitial.
TEST_F(GameHandlerTest, ALevelsThirdQueueSavesTheNextLevelWithItsPayoutAndNextLeadsHome) {
  struct Case {
    int stage;
    Saved payout;  // what is on disk after the one save of the payout
    bool advertisement;
  };
  const Case cases[] = {
      {1, {2, 30, 3}, false},
      {2, {2, 60, 6}, true},
      {3, {3, 90, 9}, false},
  };
  openGate({{"Level", 2}});
  playIntro();
  tapScene();
  for (const Case& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    ASSERT_EQ(game().stage, c.stage);
    EXPECT_EQ(component<sg::Text>("UI/Canvas/Header/Queue").text, "QUEUE " + std::to_string(c.stage) + "/3");
    while (turn().passers.size() > 1) judge(true);
    std::vector<Saved> saves;
    sg::prefs_testing::setSaveStepHook([&](std::string_view step) {
      if (step == "after-rename") saves.push_back({saved("Level"), saved("Cash"), saved("Stars")});
    });
    judge(true);
    sg::prefs_testing::setSaveStepHook(nullptr);
    ASSERT_TRUE(popupUp());
    EXPECT_EQ(saves, std::vector<Saved>{c.payout}) << "one save, holding the level and both balances";
    EXPECT_EQ(component<sg::Text>("UI/Canvas/Result/Level").text, "LEVEL 2") << "the queue just played";
    EXPECT_EQ(component<sg::Text>("UI/Canvas/Result/Queue").text, "QUEUE " + std::to_string(c.stage) + "/3");
    EXPECT_FALSE(cardOpen()) << "the popup closes the card";
    EXPECT_EQ(game().gotoMenu, c.stage == 3);

    pressNext();
    EXPECT_EQ(advertisement() != nullptr, c.advertisement);
    if (advertisement()) closeAdvertisement();
    if (c.stage < 3) {
      EXPECT_FALSE(popupUp());
      EXPECT_EQ(component<sg::Text>("UI/Canvas/Header/Queue").text,
                "QUEUE " + std::to_string(c.stage + 1) + "/3");
    }
  }
  world->step();
  EXPECT_EQ(world->sceneIndex(), kHomeScene);
}

}  // namespace
