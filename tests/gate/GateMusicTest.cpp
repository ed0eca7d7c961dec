// The gate's music, ducked and restored at each moment of play: full during the intro and between souls,
// low under the open rules, half-way under an open card; the result popup leaves it as it was.
#include <functional>
#include <vector>

#include "gate/GateFixture.h"

namespace {

using GateMusicTest = gate_testing::GateTest;

TEST_F(GateMusicTest, TheMusicFollowsEachMomentOfTheGate) {
  openGate({{"Level", 2}});
  const double intro = component<OpenPlay>("Intro").intro.length;
  struct Moment {
    const char* name;
    std::function<void()> reach;
    float music;
  };
  const std::vector<Moment> moments = {
      {"the intro begins", [] {}, 1.0f},
      {"the intro ends soon", [&] { run(intro - 0.3); }, 1.0f},
      {"play starts with the rules open", [&] { run(0.5); }, 0.25f},
      {"a tap opens the card", [&] { tapScene(); }, 0.6f},
      {"between souls", [&] { swipe(headMayEnter() ? 1 : -1); }, 1.0f},
      {"the next soul's card", [&] { waitForNextCard(); }, 0.6f},
      {"the rules brought back by ?", [&] { tapOn("UI/Canvas/RulesButton"); }, 0.25f},
      {"a tap brings the card back", [&] { tapScene(); }, 0.6f},
      {"the result popup, over the last card",
       [&] {
         playQueue();
         ASSERT_TRUE(popupUp());
       },
       0.6f},
      {"the next queue opens its rules", [&] { pressNext(); }, 0.25f},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.name);
    m.reach();
    EXPECT_FLOAT_EQ(music(), m.music);
  }
}

}  // namespace
