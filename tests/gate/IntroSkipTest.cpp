// The gate's intro plays to its end on the first launch; once seen, a tap skips it on every later one.
#include "GateFixture.h"
#include "gate/AcceptList.h"
#include "gate/SettingSwitch.h"

namespace {

using gate_testing::GateTest;

// AcceptList::listening serves here as the sign that play has begun: false while the intro runs,
// true once it has ended or been skipped.
class IntroSkipTest : public GateTest {
 protected:
  bool playing() { return AcceptList::listening; }
  void tapIntro() { tapOn("IntroCanvas/Title"); }
};

TEST_F(IntroSkipTest, TheFirstIntroPlaysToItsEndWhateverIsTappedAndIsThenSeen) {
  openGate();
  run(1.0);
  tapIntro();
  EXPECT_FALSE(playing());
  // The ignored tap must not count as having seen the intro; the mark is written only when it
  // ends.
  EXPECT_EQ(saved(SettingSwitch::INTRO_SEEN), std::nullopt);
  playIntro();
  EXPECT_TRUE(playing());
  EXPECT_EQ(saved(SettingSwitch::INTRO_SEEN), 1) << "saved as the intro ends";
}

TEST_F(IntroSkipTest, OnceSeenATapSkipsTheRestAndOpensNothingElse) {
  openGate({{SettingSwitch::INTRO_SEEN, 1}});
  run(1.0);
  ASSERT_FALSE(playing());
  tapIntro();
  EXPECT_TRUE(playing());
  EXPECT_EQ(component<sg::AudioSource>("Main Camera").clip.name, component<OpenPlay>("Intro").loop.name)
      << "the music loops on as after the whole intro";
  EXPECT_FALSE(rulesTucked()) << "the rules open over the first queue";
  EXPECT_FALSE(cardOpen()) << "the tap was the intro's, not the scene's";
  // The title is looked up after one more frame, by which time it must be gone from the world.
  world->step();
  EXPECT_EQ(world->findByPath("IntroCanvas/Title"), nullptr);
}

}  // namespace
