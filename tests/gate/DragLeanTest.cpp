// A drag that follows the finger: the head soul leans and slides toward the drag, the side's glow grows,
// a short drag springs back, and the swipe still fires where and when it always did.
#include <glm/gtc/quaternion.hpp>

#include "GateFixture.h"
#include "gate/DragLean.h"

namespace {

using gate_testing::GateTest;

class DragLeanTest : public GateTest {
 protected:
  void SetUp() override {
    GateTest::SetUp();
    openGate();
    playIntro();
    tapScene();
    from = {world->screenWidth() / 2.0f, world->screenHeight() / 2.0f};
  }
  DragLean& lean() { return component<DragLean>("Swipe"); }
  sg::Image& glow(const char* side) {
    return component<sg::Image>(std::string("UI/Canvas/") + side + "Glow");
  }
  bool lit(const char* side) { return glow(side).isActiveAndEnabled() && glow(side).color.a > 0.0f; }
  // The finger down at the middle of the screen and moved `dx` sideways in steps of at most 30 pixels.
  void dragTo(float dx) {
    finger(sg::TouchPhase::Began, from);
    const int steps = int(std::ceil(std::abs(dx) / 30.0f));
    for (int i = 1; i <= steps; ++i)
      finger(sg::TouchPhase::Moved, from + glm::vec2(dx * float(i) / float(steps), 0));
  }
  void lift(float dx) {
    finger(sg::TouchPhase::Ended, from + glm::vec2(dx, 0));
    sg::Input::setFrame({});
  }

  glm::vec2 from{0.0f};
};

TEST_F(DragLeanTest, TheHeadSoulLeansAndSlidesTowardTheDragAndThatSideGlows) {
  struct Case {
    const char* name;
    float dx;
    const char* litSide;
    const char* darkSide;
  };
  for (const Case& c :
       {Case{"toward heaven", 60.0f, "Heaven", "Hell"}, Case{"toward hell", -45.0f, "Hell", "Heaven"}}) {
    SCOPED_TRACE(c.name);
    sg::GameObject& soul = head().gameObject();
    const glm::vec3 at = soul.position();
    dragTo(c.dx);
    const float amount = c.dx / 90.0f;
    EXPECT_NEAR(lean().amount(), amount, 1e-4f);
    EXPECT_NEAR(soul.position().x - at.x, amount * lean().slide, 1e-4f);
    EXPECT_GT(soul.up().x * c.dx, 0.0f) << "the head goes the drag's way";
    EXPECT_TRUE(lit(c.litSide));
    EXPECT_NEAR(glow(c.litSide).color.a, std::abs(amount) * lean().glow, 1e-4f);
    EXPECT_FALSE(lit(c.darkSide));
    lift(c.dx);
    run(1.0);
  }
}

TEST_F(DragLeanTest, LetGoShortOfTheThresholdTheSoulSpringsBackAndNothingIsJudged) {
  sg::GameObject& soul = head().gameObject();
  const glm::vec3 at = soul.position();
  const glm::quat facing = soul.rotation();
  const size_t before = turn().passers.size();
  dragTo(85.0f);
  lift(85.0f);
  run(0.1);
  EXPECT_GT(lean().amount(), 0.0f) << "on its way back";
  EXPECT_LT(lean().amount(), 0.5f);
  run(0.5);
  EXPECT_EQ(lean().amount(), 0.0f);
  EXPECT_NEAR(glm::distance(soul.position(), at), 0.0f, 1e-4f);
  EXPECT_NEAR(std::abs(glm::dot(soul.rotation(), facing)), 1.0f, 1e-5f);
  EXPECT_FALSE(lit("Heaven"));
  EXPECT_EQ(turn().passers.size(), before);
  EXPECT_TRUE(cardOpen());
}

// 30 pixels a frame: 90 is not past the threshold, 120 is; the verdict falls in that frame, as without the
// lean, and the soul leaves from where the drag took it while the next one starts upright.
TEST_F(DragLeanTest, PastTheThresholdTheVerdictFallsInTheSameFrameAsEver) {
  const size_t before = turn().passers.size();
  finger(sg::TouchPhase::Began, from);
  for (int i = 1; i <= 3; ++i) finger(sg::TouchPhase::Moved, from + glm::vec2(30.0f * float(i), 0));
  EXPECT_EQ(turn().passers.size(), before);
  finger(sg::TouchPhase::Moved, from + glm::vec2(120.0f, 0));
  EXPECT_EQ(turn().passers.size(), before - 1);
  lift(120.0f);
  EXPECT_EQ(lean().amount(), 0.0f) << "the next soul starts upright";
}

TEST_F(DragLeanTest, UnderThePausePanelADragMovesNothing) {
  tapOn("UI/Canvas/Header/Pause");
  sg::GameObject& soul = head().gameObject();
  const glm::vec3 at = soul.position();
  dragTo(60.0f);
  EXPECT_EQ(lean().amount(), 0.0f);
  EXPECT_EQ(soul.position(), at);
  lift(60.0f);
}

}  // namespace
